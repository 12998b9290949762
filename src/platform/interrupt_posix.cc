#include <signal.h>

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
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

}  // namespace ver4conv
