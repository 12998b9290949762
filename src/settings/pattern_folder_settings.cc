#include "settings/pattern_folder_settings.h"

#include "platform/qpro.h"
#include "textio/text_input.h"
#include "base/trim.h"

namespace ver4conv {
namespace {

std::string ReadSetting(FileSystem& fs, const std::string& system_folder, const char* file) {
  std::string path = QPRTrim(SysDir(system_folder)) + "\\" + file;
  if (fs.FileLength(path) <= 0) return "";
  TextInput input;
  if (!TextInput::Open(fs, path, &input).ok()) return "";
  std::string line, field;
  input.ReadLine(&line);
  if (!input.ReadField(&field)) return "";
  return TrimBlanks(field);
}

}  // namespace

std::string ReadVer4PatternFolder(FileSystem& fs, const std::string& system_folder) {
  return ReadSetting(fs, system_folder, "Patdat32.ini");
}

std::string ReadOldPatternFolder(FileSystem& fs, const std::string& system_folder) {
  return ReadSetting(fs, system_folder, "Patdat.ini");
}

}  // namespace ver4conv
