/*
 * Asks the terminal driver for the width, with 80 for a pipe or file.
 */
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/terminal_width.h"

namespace ver4conv {

int TerminalColumns(std::FILE* stream) {
  winsize size{};
  if (ioctl(fileno(stream), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

}  // namespace ver4conv
