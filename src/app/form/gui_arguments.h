// The window program's command line, the same for every view:
//   ver4conv-gui [--system-folder DIR | --system-folder=DIR] [--help]
// (the Win32 view's tests add --screenshot FILE.png).
#pragma once

#include <string>
#include <vector>

namespace ver4conv {

struct GuiArguments {
  std::string system_folder;  // UTF-8, as given; empty for the platform's
  std::string screenshot;     // UTF-8; empty in normal use
  bool help = false;
  std::string error;  // what was wrong with the line (Japanese, UTF-8); empty when nothing
};

// `args` without the program's name.
GuiArguments ParseGuiArguments(const std::vector<std::string>& args);

// The usage text (UTF-8), for --help and after a wrong line.
const char* GuiUsage();

}  // namespace ver4conv
