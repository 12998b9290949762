// The folder that holds the settings files Patdat32.ini and Patdat.ini. On Windows it is the
// Windows system folder; on POSIX $XDG_CONFIG_HOME/ver4conv (default ~/.config/ver4conv), which
// also holds the "drives" folder of the drive table. A caller may name another.
#pragma once

#include <string>

namespace ver4conv {

// The native path (UTF-8 on POSIX), without a final separator.
std::string DefaultNativeSystemFolder();

}  // namespace ver4conv
