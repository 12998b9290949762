#include <signal.h>

#include <initializer_list>

#include "platform/interrupt.h"

namespace ver4conv {
namespace {

void OnSignal(int) { RequestInterrupt(); }

}  // namespace

void InstallInterruptHandler() {
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // A read or write that the signal interrupts is carried on, not failed.
  action.sa_flags = SA_RESTART;
  for (int signal_number : {SIGINT, SIGTERM}) {
    // A signal ignored from the start (a run started in the background or under nohup) stays
    // ignored, as the shell meant.
    struct sigaction before = {};
    if (sigaction(signal_number, &action, &before) == 0 && before.sa_handler == SIG_IGN)
      sigaction(signal_number, &before, nullptr);
  }
}

}  // namespace ver4conv
