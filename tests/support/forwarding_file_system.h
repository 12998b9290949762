// Test file systems that forward every call to another one, in the manner of LevelDB's
// EnvWrapper: a test overrides the one call it needs to change. BusyLockFileSystem is the one in
// use: the real folder lock, with the wait another run would cause. Failures are injected with the
// in-memory file system's fault plan instead.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/forwarding_file_system.h"

namespace ver4conv::testing {

using ForwardingFileSystem = ver4conv::ForwardingFileSystem;

// The real lock, taken as if another run had held the folder for a moment: the caller is told
// that it waits.
class BusyLockFileSystem : public ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  Status LockFolder(const std::string& f, const std::function<void()>& on_wait,
                    std::unique_ptr<FolderLock>* lock) override {
    if (on_wait) on_wait();
    return ForwardingFileSystem::LockFolder(f, on_wait, lock);
  }
};

}  // namespace ver4conv::testing
