/*
 * Asks the wide Windows API for the current folder and turns it into UTF-8, and accepts both
 * slashes when testing or joining paths.
 */
#include "platform/windows_api.h"

#include "platform/native_path.h"
#include "platform/win32_text.h"

namespace ver4conv {

std::string CurrentNativeFolder() {
  // The first call counts the terminating null, the second does not, so "C:\a" gives 5, then 4.
  DWORD n = GetCurrentDirectoryW(0, nullptr);
  std::wstring wide(n, L'\0');
  n = GetCurrentDirectoryW(n, wide.data());
  wide.resize(n);
  std::string utf8;
  return n > 0 && win32::WideToUtf8(wide, &utf8) ? utf8 : "C:\\";
}

bool IsAbsoluteNativePath(const std::string& path) {
  bool drive = path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
  bool unc = path.size() >= 2 && (path[0] == '\\' || path[0] == '/') &&
             (path[1] == '\\' || path[1] == '/');
  return drive || unc;
}

std::string JoinNativePath(const std::string& folder, const std::string& leaf) {
  bool separated = folder.empty() || folder.back() == '\\' || folder.back() == '/';
  return separated ? folder + leaf : folder + "\\" + leaf;
}

}  // namespace ver4conv
