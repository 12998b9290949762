// Asks, from another process, whether a folder's lock is free: the folder lock belongs to a
// process (POSIX) or to a handle (Windows), and another process is what a second run is.
#pragma once

#include <memory>
#include <string>

#include "support/test_folder.h"

namespace ver4conv::testing {

// True when another process, with drive C: at `folder`, finds the lock of `windows_folder`
// held (it would have to wait); false when it takes the lock at once. It never waits.
bool FolderHeldForOthers(TestFolder& folder, const std::string& windows_folder);

// Another process that takes the lock of `windows_folder` (drive C: at `folder`) and holds it
// until told to end. For the Windows tests; the POSIX ones fork.
class LockHolder {
 public:
  LockHolder(TestFolder& folder, const std::string& windows_folder);
  ~LockHolder();
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  // True once the other process holds the lock; false when it ended or failed before that.
  bool WaitUntilHeld();
  // Tells it to end: normally, leaving the file "ended" in the folder of C: while it still holds
  // the lock, or killed on the spot.
  void End(bool killed);
  // Waits for its end; its exit status.
  int Finish();

 private:
  struct Running;
  std::unique_ptr<Running> running_;
};

}  // namespace ver4conv::testing
