#include "app/pattern_settings_writer.h"

#include <cstring>

#include "base/sjis.h"
#include "platform/encoding.h"
#include "platform/error_texts.h"
#include "platform/file_replacement.h"
#include "settings/pattern_folder_settings.h"

namespace ver4conv {
namespace {

struct SettingsFile {
  const char* name;
  const char* temporary;
  Status (*read)(FileSystem&, const std::string&, std::string*);
};

const SettingsFile kVer4File = {kVer4SettingsFile, "Patdat32.TMP", ReadVer4PatternFolder};
const SettingsFile kOldFile = {kOldSettingsFile, "Patdat.TMP", ReadOldPatternFolder};

// What follows the second line of `bytes`, which a rewrite keeps.
std::string LinesAfterTheSecond(const std::string& bytes) {
  size_t first = bytes.find('\n');
  size_t second = first == std::string::npos ? first : bytes.find('\n', first + 1);
  return second == std::string::npos ? "" : bytes.substr(second + 1);
}

Status WriteSettingsFile(FileSystem& fs, const std::string& system_folder, const SettingsFile& file,
                         const std::string& folder) {
  // Where start-up reads it: a file found in one of several folders is replaced there.
  const std::string target = SettingsFilePath(fs, system_folder, file.name);
  const std::string folder_of_target = target.substr(0, target.size() - std::strlen(file.name) - 1);
  std::string old;
  if (fs.FileLength(target) >= 0) {
    Status s = fs.ReadFile(target, &old);
    if (!s.ok()) return s;
  }
  const std::string bytes = "[PATDAT]\r\n" + folder + "\r\n" + LinesAfterTheSecond(old);
  FileReplacement replacement(fs, target, folder_of_target + "\\" + file.temporary);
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
  s = file.read(fs, system_folder, &setting);
  if (s.ok() && setting != folder) s = Status::Error(target, Cause(Errors().setting_not_read_back));
  return s;
}

}  // namespace

std::string WithFinalBackslash(const std::string& folder) {
  size_t last = std::string::npos;
  for (size_t pos = 0; pos < folder.size(); pos += sjis::CharLength(folder, pos)) last = pos;
  bool has = last != std::string::npos && folder.substr(last) == "\\";
  return has ? folder : folder + "\\";
}

const char* MissingOldDictionary(FileSystem& fs, const std::string& old_folder) {
  for (const char* dictionary : {"MAJIRI.TXT", "SHITU.TXT", "KISHITU.TXT"})
    if (fs.FileLength(old_folder + dictionary) < 0) return dictionary;
  return nullptr;
}

Status WritePatternSettings(FileSystem& fs, const std::string& system_folder,
                            const std::string& ver4_folder, const std::string& old_folder) {
  Status s = WriteSettingsFile(fs, system_folder, kVer4File, WithFinalBackslash(ver4_folder));
  if (s.ok()) s = WriteSettingsFile(fs, system_folder, kOldFile, WithFinalBackslash(old_folder));
  return s;
}

}  // namespace ver4conv
