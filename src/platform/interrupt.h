// The user's request to stop a run (Ctrl-C, Ctrl-Break, SIGINT, SIGTERM). The front end that
// owns the console installs the handler; the run asks at its safe points and stops there, so
// that a request never cuts a file, a dictionary write or the final move in two.
#pragma once

namespace ver4conv {

// From then on, Ctrl-C and the like only set the request instead of ending the process.
void InstallInterruptHandler();
// True once the user has asked the run to stop.
bool InterruptRequested();
// Sets the request as the handler does (for the test hook and the tests).
void RequestInterrupt();
// Forgets the request, before the next run.
void ClearInterruptRequest();

}  // namespace ver4conv
