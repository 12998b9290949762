/*
 * Finds a settings file among one or more system folders and takes a pattern folder name from its
 * second line. The two public readers differ only in the file name they give to ReadSetting, which
 * picks the path through SettingsFilePath and leaves the parsing to SettingOf.
 * PatternFolderSettingIn uses SettingOf too, so bytes in memory and files on disk follow one rule.
 */
#include "settings/pattern_folder_settings.h"

#include "base/trim.h"
#include "platform/qpro.h"
#include "textio/text_input.h"

namespace ver4conv {
namespace {

// The first field of the second line, without blanks at its ends.
std::string SettingOf(TextInput& input) {
  std::string line, field;
  input.ReadLine(&line);
  return input.ReadField(&field) ? TrimBlanks(field) : "";
}

Status ReadSetting(FileSystem& fs, const std::string& system_folder, const char* file,
                   std::string* setting) {
  // Cleared before any early return, so the caller's old value never passes for a setting.
  setting->clear();
  std::string path = SettingsFilePath(fs, QPRTrim(SysDir(system_folder)), file);
  // A missing or empty file is a success with an empty setting; only a failed open returns an
  // error.
  if (fs.FileLength(path) <= 0) return Status::Ok();
  TextInput input;
  Status s = TextInput::Open(fs, path, &input);
  if (!s.ok()) return s;
  *setting = SettingOf(input);
  return Status::Ok();
}

}  // namespace

std::string PatternFolderSettingIn(std::string bytes) {
  TextInput input(std::move(bytes));
  return SettingOf(input);
}

std::vector<std::string> SettingsFolders(const std::string& system_folder) {
  std::vector<std::string> folders;
  size_t begin = 0;
  for (;;) {
    size_t end = system_folder.find(kSettingsFolderSeparator, begin);
    folders.push_back(system_folder.substr(begin, end - begin));
    // The last folder has no separator after it, so substr took the rest of the text. Even an
    // empty text gives one (empty) folder, which is why folders[0] is always there for
    // SettingsFilePath.
    if (end == std::string::npos) return folders;
    begin = end + 1;
  }
}

std::string SettingsFilePath(FileSystem& fs, const std::string& system_folder,
                             const std::string& file) {
  std::vector<std::string> folders = SettingsFolders(system_folder);
  if (folders.size() == 1) return folders[0] + "\\" + file;
  // A file that exists wins even when empty, as the system's redirection decides for the old
  // release: an empty file then means "not set" to both.
  for (const std::string& folder : folders)
    if (fs.FileLength(folder + "\\" + file) >= 0) return folder + "\\" + file;
  for (const std::string& folder : folders)
    if (fs.IsFolder(folder)) return folder + "\\" + file;
  return folders[0] + "\\" + file;
}

Status ReadVer4PatternFolder(FileSystem& fs, const std::string& system_folder,
                             std::string* folder) {
  return ReadSetting(fs, system_folder, "Patdat32.ini", folder);
}

Status ReadOldPatternFolder(FileSystem& fs, const std::string& system_folder, std::string* folder) {
  return ReadSetting(fs, system_folder, "Patdat.ini", folder);
}

}  // namespace ver4conv
