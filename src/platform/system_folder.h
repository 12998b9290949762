// The folder that holds the settings files Patdat32.ini and Patdat.ini. On Windows it is the
// Windows system folder; on POSIX $XDG_CONFIG_HOME/ver4conv (default ~/.config/ver4conv), which
// also holds the "drives" folder of the drive table. A caller may name another.
#pragma once

#include <string>

#include "platform/drive_table.h"

namespace ver4conv {

// Joins the folders of a system folder that is several (no Windows name holds it).
inline constexpr char kSettingsFolderSeparator = '|';

// The native path (UTF-8 on POSIX), without a final separator.
std::string DefaultNativeSystemFolder();

// What a front end needs of the system folder: the drive table it holds, and its name in the
// Windows form the settings are read through.
struct SystemFolder {
  std::string native;  // absolute, without a final separator
  DriveTable drives;
  // Shift-JIS, without a final "\"; empty when the drive table cannot name the folder, which
  // leaves the settings unreadable (start-up then reports the missing setting). On Windows, when
  // no folder was named, every folder the old 32-bit release may read a settings file from,
  // first the one that wins, joined by kSettingsFolderSeparator: the user's VirtualStore, then
  // SysWOW64, then System32. `native` is then the one that new files go to, as before.
  std::string windows_name;
};

// `requested` is a native folder named by the user (relative ones are taken from `current`), or
// empty for the default.
SystemFolder SetUpSystemFolder(const std::string& requested, const std::string& current);

}  // namespace ver4conv
