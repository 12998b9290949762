#include "app/cli/typed_name.h"

#include "platform/encoding.h"
#include "platform/native_path.h"

namespace ver4conv {

Status TypedName(const std::string& arg, const std::string& current_folder,
                 const DriveTable& drives, std::string* name) {
  bool blank = arg.find_first_not_of(' ') == std::string::npos;
  bool windows_form = arg.size() >= 2 && arg[1] == ':';
  if (blank || windows_form) return Utf8ToSjis(arg, name);
  std::string absolute = IsAbsoluteNativePath(arg) ? arg : JoinNativePath(current_folder, arg);
  std::optional<std::string> windows = drives.ToWindowsName(absolute);
  if (!windows) return Status::Error(arg, "no drive holds this folder");
  return Utf8ToSjis(*windows, name);
}

}  // namespace ver4conv
