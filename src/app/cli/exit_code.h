// The exit statuses of ver4conv, one for each outcome a script may need to tell apart. They are
// documented in --help and the README; keep the three in step.
#pragma once

namespace ver4conv {

enum ExitCode : int {
  kExitConverted = 0,      // converted (or: help, version, setup, demo done)
  kExitRefused = 1,        // a check refused a name or the data; nothing was converted
  kExitUsage = 2,          // the command line is wrong
  kExitFailed = 3,         // the conversion (or the demo's or setup's file work) failed
  kExitNoSettings = 4,     // Patdat32.ini is missing, unreadable or names no folder
  kExitAnsweredNo = 5,     // the question whether to create the destination was answered No
  kExitInterrupted = 130,  // stopped by Ctrl-C (128 + SIGINT, as shells report it)
};

}  // namespace ver4conv
