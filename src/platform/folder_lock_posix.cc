// The folder lock on POSIX: an fcntl write lock on the whole lock file. The system drops such a
// lock when the process ends however it ends. It belongs to the process, not to the descriptor,
// so one process takes a folder's lock once at a time (a second open and close of the same file
// in the process would drop it).
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/error_texts.h"
#include "platform/folder_lock.h"
#include "platform/system_error_text.h"

namespace ver4conv {
namespace {

class PosixFolderLock : public FolderLock {
 public:
  explicit PosixFolderLock(int fd) : fd_(fd) {}
  // Closing the file releases the lock.
  ~PosixFolderLock() override { close(fd_); }

 private:
  int fd_;
};

Status LockError(const std::string& name, int error_number) {
  return Status::Error(name, Cause(Errors().cannot_lock, {ErrnoText(error_number)}));
}

int SetLock(int fd, int command) {
  struct flock whole = {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  whole.l_start = 0;
  whole.l_len = 0;  // to the end of the file, however long it grows
  int result;
  do {
    result = fcntl(fd, command, &whole);
  } while (result != 0 && errno == EINTR);
  return result;
}

}  // namespace

Status LockNativeFile(const std::string& native_path, const std::string& name,
                      const std::function<void()>& on_wait, std::unique_ptr<FolderLock>* lock) {
  lock->reset();
  // Never through a link: the lock must stand in this folder, and a link could make it create a
  // file elsewhere.
  int fd = open(native_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return Status::Error(name, ErrnoText(errno));
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return Status::Error(name, Cause(Errors().lock_not_plain_file));
  }
  // First without waiting, so that the user is told only when another run really holds it.
  if (SetLock(fd, F_SETLK) != 0) {
    if (errno != EACCES && errno != EAGAIN) {
      Status s = LockError(name, errno);
      close(fd);
      return s;
    }
    if (on_wait) on_wait();
    if (SetLock(fd, F_SETLKW) != 0) {
      Status s = LockError(name, errno);
      close(fd);
      return s;
    }
  }
  *lock = std::make_unique<PosixFolderLock>(fd);
  return Status::Ok();
}

}  // namespace ver4conv
