#include "app/cli/typed_name.h"

#include "app/cli/cli_texts.h"
#include "base/sjis.h"
#include "platform/encoding.h"
#include "platform/native_path.h"

namespace ver4conv {
namespace {

// "\\server\share" of a network name (UTF-8, where no "\" is part of another character), or
// empty for any other name.
std::string NetworkShare(const std::string& arg) {
  if (arg.rfind("\\\\", 0) != 0) return "";
  size_t third = arg.find('\\', 2);
  if (third == std::string::npos || third == 2 || third + 1 == arg.size()) return "";
  // "\\?\" and "\\.\" name local paths and devices, not servers.
  if (third == 3 && (arg[2] == '?' || arg[2] == '.')) return "";
  return arg.substr(0, arg.find('\\', third + 1));
}

}  // namespace

bool TypedName(const std::string& arg, const std::string& current_folder, const DriveTable& drives,
               std::string* name, std::string* error) {
  bool blank = arg.find_first_not_of(' ') == std::string::npos;
  bool windows_form = arg.size() >= 2 && arg[1] == ':';
  std::string windows = arg;
  if (!blank && !windows_form) {
    std::string path = arg;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    std::string absolute = IsAbsoluteNativePath(path) ? path : JoinNativePath(current_folder, path);
    std::optional<std::string> named = drives.ToWindowsName(absolute);
    if (!named) {
      std::string share = NetworkShare(arg);
      *error = share.empty() ? Format(Texts().no_drive_holds, arg)
                             : Format(Texts().network_folder_needs_drive, arg, share);
      return false;
    }
    windows = *named;
  }
  // The name as typed, not its bytes read as Shift-JIS: those would show as mojibake.
  if (!Utf8ToSjis(windows, name).ok()) {
    *error = Format(Texts().name_without_sjis_form, arg);
    return false;
  }
  return true;
}

std::string WithoutFinalBackslash(const std::string& folder) {
  std::string name = folder;
  for (;;) {
    const size_t count = sjis::CharCount(name);
    if (count == 0 || sjis::CharSlice(name, count - 1, 1) != "\\") return name;
    name.pop_back();
  }
}

char UnmappedDriveLetter(const std::string& windows_name, const DriveTable& drives) {
  if (windows_name.size() < 2 || windows_name[1] != ':') return 0;
  char letter = windows_name[0];
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return 0;
  return drives.Root(letter) ? 0 : letter;
}

}  // namespace ver4conv
