// Our own forms of the routines of the old release's helper library qpro32.dll, with the
// results the system relies on. Texts are Shift-JIS.
#pragma once

#include <cstdint>
#include <string>

#include "platform/file_system.h"

namespace ver4conv {

// The system folder in Windows form, without a final backslash. `system_folder` is what the
// front end set up (the platform's system folder or the one named on the command line).
inline std::string SysDir(const std::string& system_folder) { return system_folder; }

// The text without its trailing padding (blanks and NUL bytes).
std::string QPRTrim(const std::string& text);

// How often the one-character text `searched` occurs in `text`, counting whole characters only:
// the trail byte of a double-byte character never counts, even where it equals "\".
int InCount(const std::string& text, const std::string& searched);

// Greater than 0 exactly when the file exists and holds at least one byte; -1 when missing.
int32_t FileSize(FileSystem& fs, const std::string& name);

}  // namespace ver4conv
