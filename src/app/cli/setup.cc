#include "app/cli/setup.h"

#include <memory>

#include "app/cli/cli_texts.h"
#include "app/cli/exit_code.h"
#include "app/cli/typed_name.h"
#include "base/sjis.h"
#include "platform/console.h"
#include "platform/encoding.h"
#include "platform/error_texts.h"
#include "platform/file_replacement.h"
#include "platform/native_file_system.h"
#include "platform/native_path.h"
#include "platform/native_tree.h"
#include "platform/system_folder.h"
#include "settings/pattern_folder_settings.h"

namespace ver4conv {
namespace {

struct SettingsFile {
  const char* name;
  const char* temporary;
  Status (*read)(FileSystem&, const std::string&, std::string*);
};

const SettingsFile kVer4File = {"Patdat32.ini", "Patdat32.TMP", ReadVer4PatternFolder};
const SettingsFile kOldFile = {"Patdat.ini", "Patdat.TMP", ReadOldPatternFolder};

bool EndsWithBackslash(const std::string& sjis_text) {
  size_t last = std::string::npos;
  for (size_t pos = 0; pos < sjis_text.size(); pos += sjis::CharLength(sjis_text, pos)) last = pos;
  return last != std::string::npos && sjis_text.substr(last) == "\\";
}

int Fail(const std::string& message_utf8, int status) {
  Print(stderr, "ver4conv: %s\n", message_utf8.c_str());
  return status;
}

int Fail(const Status& s) { return Fail(DisplayText(s.ToString()), kExitFailed); }

std::string Format(const char* format, const std::string& a, const std::string& b = "") {
  std::string text(format);
  for (const std::string* arg : {&a, &b}) {
    size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, *arg);
  }
  return text;
}

// What follows the second line of `bytes`, which a rewrite keeps.
std::string LinesAfterTheSecond(const std::string& bytes) {
  size_t first = bytes.find('\n');
  size_t second = first == std::string::npos ? first : bytes.find('\n', first + 1);
  return second == std::string::npos ? "" : bytes.substr(second + 1);
}

// The typed pattern folder in Windows form with its final "\", after checking it is a folder.
bool PatternFolder(FileSystem& fs, const SystemFolder& system, const std::string& typed,
                   std::string* folder, int* status) {
  std::string error;
  if (!TypedName(typed, CurrentNativeFolder(), system.drives, folder, &error)) {
    *status = Fail(error, kExitRefused);
    return false;
  }
  if (!EndsWithBackslash(*folder)) *folder += "\\";
  if (!fs.IsFolder(*folder)) {
    *status = Fail(Format(Texts().setup_not_a_folder, typed), kExitRefused);
    return false;
  }
  return true;
}

Status WriteSettingsFile(FileSystem& fs, const SystemFolder& system, const SettingsFile& file,
                         const std::string& folder) {
  const std::string target = system.windows_name + "\\" + file.name;
  std::string old;
  if (fs.FileLength(target) >= 0) {
    Status s = fs.ReadFile(target, &old);
    if (!s.ok()) return s;
  }
  const std::string bytes = "[PATDAT]\r\n" + folder + "\r\n" + LinesAfterTheSecond(old);
  FileReplacement replacement(fs, target, system.windows_name + "\\" + file.temporary);
  Status s = replacement.Open();
  if (s.ok()) s = replacement.Append(bytes);
  if (s.ok()) {
    s = replacement.Commit([&](const std::string& temporary) {
      std::string written;
      Status read = fs.ReadFile(temporary, &written);
      if (read.ok() && written != bytes)
        return Status::Error(temporary, Cause(Errors().copy_differs));
      return read;
    });
  }
  if (!s.ok()) return s;
  // What start-up will read must be what was asked for.
  std::string setting;
  s = file.read(fs, system.windows_name, &setting);
  if (s.ok() && setting != folder) s = Status::Error(target, Cause(Errors().setting_not_read_back));
  return s;
}

void ShowSettings(FileSystem& fs, const SystemFolder& system) {
  const CliTexts& texts = Texts();
  Print(stdout, texts.setup_show_system, system.native.c_str(),
        DisplayText(system.windows_name).c_str());
  for (auto [file, what] :
       {std::pair{&kVer4File, texts.ver4_patterns}, {&kOldFile, texts.old_patterns}}) {
    std::string setting;
    Status s = file->read(fs, system.windows_name, &setting);
    std::string shown = !s.ok() ? Format(texts.setup_unreadable, DisplayText(s.ToString()))
                        : setting.empty() ? texts.setup_not_set
                                          : DisplayText(setting);
    Print(stdout, texts.setup_show_setting, file->name, what, shown.c_str());
  }
  for (char letter : system.drives.Letters())
    Print(stdout, texts.setup_show_drive, letter, system.drives.Root(letter).value_or("").c_str());
}

}  // namespace

int RunSetup(const SetupRequest& request) {
  const CliTexts& texts = Texts();
  SystemFolder system = SetUpSystemFolder(request.system_folder, CurrentNativeFolder());
  if (system.windows_name.empty()) {
    Print(stderr, texts.settings_unnameable, system.native.c_str());
    return kExitFailed;
  }
  std::unique_ptr<FileSystem> fs = NewNativeFileSystem(system.drives);
  if (request.show) {
    ShowSettings(*fs, system);
    return kExitConverted;
  }

  std::string ver4, old;
  int status = kExitConverted;
  if (!PatternFolder(*fs, system, request.ver4_patterns, &ver4, &status) ||
      !PatternFolder(*fs, system, request.old_patterns, &old, &status))
    return status;
  // The old release's dictionaries gain entries during every run: without them no run can work.
  for (const char* dictionary : {"MAJIRI.TXT", "SHITU.TXT", "KISHITU.TXT"}) {
    if (fs->FileLength(old + dictionary) < 0)
      return Fail(Format(texts.setup_missing_dictionary, request.old_patterns, dictionary),
                  kExitRefused);
  }

  Status s = MakeNativeFolders(system.native);
  if (!s.ok()) return Fail(s.ToString(), kExitFailed);  // a native name, UTF-8
  for (auto [file, folder] : {std::pair{&kVer4File, &ver4}, {&kOldFile, &old}}) {
    s = WriteSettingsFile(*fs, system, *file, *folder);
    if (!s.ok()) return Fail(s);
    Print(stdout, texts.setup_written, JoinNativePath(system.native, file->name).c_str(),
          DisplayText(*folder).c_str());
  }
  return kExitConverted;
}

}  // namespace ver4conv
