/*
 * Asks Windows for the running program's path and cuts off its file name, giving UTF-8.
 */
#include "platform/program_folder.h"
#include "platform/win32_text.h"

namespace ver4conv {

std::string ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return "";
    // A length equal to the buffer's size means the path was cut short, so the buffer doubles.
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  std::string utf8;
  size_t cut = path.find_last_of(L"\\/");
  if (cut == std::wstring::npos || !win32::WideToUtf8(path.substr(0, cut), &utf8)) return "";
  return utf8;
}

}  // namespace ver4conv
