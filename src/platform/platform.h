// What the system is given of the machine it runs on: the file system, whoever faces the user,
// and the system folder that holds the settings files.
#pragma once

#include <string>

#include "platform/file_system.h"
#include "platform/user_interface.h"

namespace ver4conv {

struct Platform {
  FileSystem& fs;
  UserInterface& ui;
  // The system folder in Windows form (Shift-JIS), without a final backslash.
  std::string system_folder;
  // How many Ver4 files of a run may be converted at once, each on a thread of its own. 1
  // converts them one after another, so that the calls on the file system come in one order
  // every time, as the tests that fail the n-th call need.
  int conversion_threads = 1;
  // True for a run of a batch beside others, whose turn at the shared dictionaries comes after
  // the runs before it: X1 converts while it waits, and its turn only confirms that work.
  bool x1_ahead_of_turn = false;
};

}  // namespace ver4conv
