// Wide native paths, for the platform's Windows files only.
#pragma once

#include <string>

namespace ver4conv::win32 {

// The absolute form of `path`: "." and ".." resolved, "/" made "\", relative names taken from the
// current folder (GetFullPathNameW). `path` itself when the system cannot make it absolute.
std::wstring FullPath(const std::wstring& path);

// The form of an absolute path that the system takes at any length ("\\?\C:\..." or
// "\\?\UNC\server\share\..."), so that a deep data set is no different from a shallow one.
std::wstring LongPath(const std::wstring& full_path);

// `full_path` with each of its names spelt as on the disk: Windows keeps the current folder as it
// was typed, in whatever letter case.
std::wstring SpeltAsOnDisk(const std::wstring& full_path);

// True when `a` and `b` are the same name as the file system compares names (regardless of case).
bool SameName(const std::wstring& a, const std::wstring& b);

}  // namespace ver4conv::win32
