// Native paths as the command line meets them (UTF-8): the process's current folder, and
// relative names taken from it.
#pragma once

#include <string>

namespace ver4conv {

// The current folder of the process, absolute.
std::string CurrentNativeFolder();
// True when `path` does not depend on the current folder ("/a" on POSIX; "C:\a" or "\\server\a"
// on Windows).
bool IsAbsoluteNativePath(const std::string& path);
// `leaf` inside `folder`, with the system's separator between them.
std::string JoinNativePath(const std::string& folder, const std::string& leaf);

}  // namespace ver4conv
