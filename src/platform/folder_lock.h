// Keeping the other runs out of a folder while this run changes the files it holds, such as the
// old release's dictionaries that several users extend at once over a shared folder.
//
// The lock is held by the operating system on a lock file in the folder, so a run that is killed
// or crashes leaves nothing held. The lock file is created on first use and never removed:
// removing it would let a run that has just opened the old file and a run that creates a new one
// both believe they hold the lock. It holds no data; only the lock on it counts.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/status.h"

namespace ver4conv {

// The name of the lock file in a locked folder.
inline constexpr char kFolderLockFileName[] = "VER4CONV.LCK";

// A hold on a folder; released when destroyed.
class FolderLock {
 public:
  virtual ~FolderLock() = default;
  // OK while the file at the lock file's name is still the one this hold locked. Someone tidying
  // the shared folder may delete the lock file; the next run then creates a new one and locks
  // that, so a hold whose file is gone no longer keeps anyone out.
  virtual Status CheckHeld() { return Status::Ok(); }
};

// The operating system's part of FileSystem::LockFolder: opens the lock file at `native_path`,
// creating it when missing, and takes the exclusive lock on it. When another run holds it,
// `on_wait` is called once and the call waits until the lock is free. `name` is the file's name
// as the system knows it, for the messages. A lock taken on a file that was deleted (or replaced)
// meanwhile is let go and taken again on the file now at that name.
//
// Fails, giving no lock, when the file cannot be created or opened for writing (a read-only
// folder), is not a plain file, or cannot be locked.
Status LockNativeFile(const std::string& native_path, const std::string& name,
                      const std::function<void()>& on_wait, std::unique_ptr<FolderLock>* lock);

// The operating system's part of FileSystem::TryLockFile: as LockNativeFile, but one that
// another run holds is not waited for: `*held_elsewhere` is set and `*lock` stays empty. The file
// is removed when the hold ends, by the run that holds it, so that no other run can be left
// holding a lock on a file no longer at its name.
Status TryLockNativeFile(const std::string& native_path, const std::string& name,
                         bool* held_elsewhere, std::unique_ptr<FolderLock>* lock);

}  // namespace ver4conv
