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
  setting->clear();
  std::string path = QPRTrim(SysDir(system_folder)) + "\\" + file;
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

Status ReadVer4PatternFolder(FileSystem& fs, const std::string& system_folder,
                             std::string* folder) {
  return ReadSetting(fs, system_folder, "Patdat32.ini", folder);
}

Status ReadOldPatternFolder(FileSystem& fs, const std::string& system_folder, std::string* folder) {
  return ReadSetting(fs, system_folder, "Patdat.ini", folder);
}

}  // namespace ver4conv
