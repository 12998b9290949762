#include "settings/pattern_folder_settings.h"

#include "base/trim.h"
#include "platform/qpro.h"
#include "textio/text_input.h"

namespace ver4conv {
namespace {

Status ReadSetting(FileSystem& fs, const std::string& system_folder, const char* file,
                   std::string* setting) {
  setting->clear();
  std::string path = QPRTrim(SysDir(system_folder)) + "\\" + file;
  if (fs.FileLength(path) <= 0) return Status::Ok();
  TextInput input;
  Status s = TextInput::Open(fs, path, &input);
  if (!s.ok()) return s;
  std::string line, field;
  input.ReadLine(&line);
  if (input.ReadField(&field)) *setting = TrimBlanks(field);
  return Status::Ok();
}

}  // namespace

Status ReadVer4PatternFolder(FileSystem& fs, const std::string& system_folder,
                             std::string* folder) {
  return ReadSetting(fs, system_folder, "Patdat32.ini", folder);
}

Status ReadOldPatternFolder(FileSystem& fs, const std::string& system_folder, std::string* folder) {
  return ReadSetting(fs, system_folder, "Patdat.ini", folder);
}

}  // namespace ver4conv
