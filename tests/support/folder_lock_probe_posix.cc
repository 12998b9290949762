#include "support/folder_lock_probe.h"

#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace ver4conv::testing {

bool FolderHeldForOthers(TestFolder& folder, const std::string& windows_folder) {
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // _exit, not exit: the test's objects (its temporary folder) belong to the parent.
    std::unique_ptr<FolderLock> lock;
    Status s = folder.fs().LockFolder(
        windows_folder, [] { _exit(1); }, &lock);
    _exit(s.ok() ? 0 : 2);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 2)
    throw std::runtime_error("the probe could not lock " + windows_folder);
  return WEXITSTATUS(status) == 1;
}

}  // namespace ver4conv::testing
