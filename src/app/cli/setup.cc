/*
 * Checks the two typed pattern folders and writes a settings file for each, or prints the settings
 * found. Both ways start from the system folder, whose drive table and Windows name the later
 * steps depend on. Nothing is written until both folders and the old release's dictionaries have
 * been accepted. Inside the checks, Fail prints the message and hands back the exit status to
 * return.
 */
#include "app/cli/setup.h"

#include <memory>

#include "app/cli/cli_texts.h"
#include "app/cli/exit_code.h"
#include "app/cli/typed_name.h"
#include "app/pattern_settings_writer.h"
#include "platform/console.h"
#include "platform/encoding.h"
#include "platform/native_file_system.h"
#include "platform/native_path.h"
#include "platform/native_tree.h"
#include "platform/system_folder.h"
#include "settings/pattern_folder_settings.h"

namespace ver4conv {
namespace {

struct SettingsFile {
  const char* name;
  Status (*read)(FileSystem&, const std::string&, std::string*);
};

const SettingsFile kVer4File = {kVer4SettingsFile, ReadVer4PatternFolder};
const SettingsFile kOldFile = {kOldSettingsFile, ReadOldPatternFolder};

int Fail(const std::string& message_utf8, int status) {
  Print(stderr, "ver4conv: %s\n", message_utf8.c_str());
  return status;
}

// For a Status that names files in Windows form: DisplayText turns it into text for the terminal.
// One that is UTF-8 already goes to the overload above.
int Fail(const Status& s) { return Fail(DisplayText(s.ToString()), kExitFailed); }

// The typed pattern folder in Windows form with its final "\", after checking it is a folder.
bool PatternFolder(FileSystem& fs, const SystemFolder& system, const std::string& typed,
                   std::string* folder, int* status) {
  std::string error;
  if (!TypedName(typed, CurrentNativeFolder(), system.drives, folder, &error)) {
    *status = Fail(error, kExitRefused);
    return false;
  }
  *folder = WithFinalBackslash(*folder);
  // From here `folder` is in Shift-JIS, so the message quotes `typed`, which is still UTF-8.
  if (!fs.IsFolder(*folder)) {
    *status = Fail(Format(Texts().setup_not_a_folder, typed), kExitRefused);
    return false;
  }
  // Asked before anything is written, so a folder the file cannot hold is a refusal and not a
  // failed write.
  Status s = CheckSettingCanHold(*folder);
  if (!s.ok()) {
    *status = Fail(DisplayText(s.ToString()), kExitRefused);
    return false;
  }
  return true;
}

// A file that cannot be read shows its error in the setting's place; the listing goes on and the
// exit status stays 0.
void ShowSettings(FileSystem& fs, const SystemFolder& system) {
  const CliTexts& texts = Texts();
  const std::vector<std::string> places = SettingsFolders(system.windows_name);
  if (places.size() == 1) {
    Print(stdout, texts.setup_show_system, system.native.c_str(),
          DisplayText(system.windows_name).c_str());
  } else {
    Print(stdout, "%s", texts.setup_show_places);
    for (const std::string& place : places)
      Print(stdout, texts.settings_place, DisplayText(place).c_str());
  }
  // Spelling out std::pair once lets the list's type be deduced; the second pair takes it from the
  // first.
  for (auto [file, what] :
       {std::pair{&kVer4File, texts.ver4_patterns}, {&kOldFile, texts.old_patterns}}) {
    std::string setting;
    Status s = file->read(fs, system.windows_name, &setting);
    std::string shown = !s.ok() ? Format(texts.setup_unreadable, DisplayText(s.ToString()))
                        : setting.empty() ? texts.setup_not_set
                                          : DisplayText(setting);
    Print(stdout, texts.setup_show_setting, file->name, what, shown.c_str());
    // Of several places, which one this file came from: each is looked up on its own.
    if (places.size() > 1) {
      std::string path = SettingsFilePath(fs, system.windows_name, file->name);
      // A negative length means there is no file; an empty file, with length 0, still counts as
      // found.
      if (fs.FileLength(path) >= 0) {
        Print(stdout, texts.setup_show_read_from, DisplayText(path).c_str());
      } else {
        Print(stdout, "%s", texts.setup_show_found_nowhere);
      }
    }
  }
  for (char letter : system.drives.Letters())
    Print(stdout, texts.setup_show_drive, letter, system.drives.Root(letter).value_or("").c_str());
}

}  // namespace

int RunSetup(const SetupRequest& request) {
  const CliTexts& texts = Texts();
  SystemFolder system = SetUpSystemFolder(request.system_folder, CurrentNativeFolder());
  // The settings files are reached by their Windows names, so a system folder without one can
  // neither be shown nor written.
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
  // The first folder refused ends the run with one message; PatternFolder sets `status` each time
  // it gives false.
  if (!PatternFolder(*fs, system, request.ver4_patterns, &ver4, &status) ||
      !PatternFolder(*fs, system, request.old_patterns, &old, &status))
    return status;
  // The old release's dictionaries gain entries during every run: without them no run can work.
  if (const char* dictionary = MissingOldDictionary(*fs, old))
    return Fail(Format(texts.setup_missing_dictionary, request.old_patterns, dictionary),
                kExitRefused);

  // Comes after all the checks, so that a refused request never gets as far as creating the
  // folder.
  Status s = MakeNativeFolders(system.native);
  if (!s.ok()) return Fail(s.ToString(), kExitFailed);  // a native name, UTF-8
  s = WritePatternSettings(*fs, system.windows_name, ver4, old);
  if (!s.ok()) return Fail(s);
  for (auto [file, folder] : {std::pair{&kVer4File, &ver4}, {&kOldFile, &old}}) {
    // Of several places, the file went where start-up reads it.
    std::string written = SettingsFolders(system.windows_name).size() == 1
                              ? JoinNativePath(system.native, file->name)
                              : DisplayText(SettingsFilePath(*fs, system.windows_name, file->name));
    Print(stdout, texts.setup_written, written.c_str(), DisplayText(*folder).c_str());
  }
  return kExitConverted;
}

}  // namespace ver4conv
