#include "platform/windows_api.h"

#include "platform/interrupt.h"

namespace ver4conv {
namespace {

// Called on a thread of its own. Closing the console or logging off cannot be refused for
// long, so only Ctrl-C and Ctrl-Break are taken over; the others end the process as before.
BOOL WINAPI OnControl(DWORD type) {
  if (type != CTRL_C_EVENT && type != CTRL_BREAK_EVENT) return FALSE;
  RequestInterrupt();
  return TRUE;
}

}  // namespace

void InstallInterruptHandler() { SetConsoleCtrlHandler(OnControl, TRUE); }

}  // namespace ver4conv
