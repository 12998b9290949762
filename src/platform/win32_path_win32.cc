#include "platform/win32_path.h"

#include "platform/windows_api.h"

namespace ver4conv::win32 {

std::wstring FullPath(const std::wstring& path) {
  if (path.rfind(L"\\\\?\\", 0) == 0) return path;
  // Without a buffer the call gives the size needed, final null included; the second call gives
  // the length without it. A second result that is not below full.size() therefore means the name
  // did not fit.
  DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (n == 0) return path;
  std::wstring full(n, L'\0');
  n = GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
  if (n == 0 || n >= full.size()) return path;
  full.resize(n);
  return full;
}

std::wstring LongPath(const std::wstring& full_path) {
  if (full_path.rfind(L"\\\\?\\", 0) == 0) return full_path;
  if (full_path.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full_path.substr(2);
  return L"\\\\?\\" + full_path;
}

std::wstring SpeltAsOnDisk(const std::wstring& full_path) {
  // The root ("C:\" or "\\server\share\") is kept; each name after it is looked up.
  size_t start = full_path.size() >= 3 && full_path[1] == L':' ? 3 : std::wstring::npos;
  // Only a path with a drive letter is walked; a network path comes back as given.
  if (start == std::wstring::npos) return full_path;
  std::wstring spelt = full_path.substr(0, start);
  while (start < full_path.size()) {
    size_t end = full_path.find(L'\\', start);
    if (end == std::wstring::npos) end = full_path.size();
    std::wstring name = full_path.substr(start, end - start);
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW(LongPath(spelt + name).c_str(), &found);
    // A name that is not found keeps its typed spelling, and the walk goes on below it.
    if (find != INVALID_HANDLE_VALUE) {
      FindClose(find);
      name = found.cFileName;
    }
    spelt += name;
    if (end < full_path.size()) spelt += L'\\';
    start = end + 1;
  }
  return spelt;
}

bool SameName(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace ver4conv::win32
