/*
 * Measures the visible console window, with 80 when the stream has none.
 */
#include <io.h>

#include "platform/terminal_width.h"
#include "platform/windows_api.h"

namespace ver4conv {

int TerminalColumns(std::FILE* stream) {
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (handle != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(handle, &info)) {
    // Both edges are inclusive: columns 0 to 119 make 120.
    const int columns = info.srWindow.Right - info.srWindow.Left + 1;
    if (columns > 0) return columns;
  }
  return 80;
}

}  // namespace ver4conv
