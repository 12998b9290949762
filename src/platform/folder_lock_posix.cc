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

Status LockError(const std::string& name, int error_number) {
  return Status::Error(name, Cause(Errors().cannot_lock, {ErrnoText(error_number)}));
}

// True when the file open on `fd` is the one at `native_path` (not through a link).
bool StillAtItsName(int fd, const std::string& native_path) {
  struct stat open_file, at_name;
  return fstat(fd, &open_file) == 0 && lstat(native_path.c_str(), &at_name) == 0 &&
         open_file.st_dev == at_name.st_dev && open_file.st_ino == at_name.st_ino;
}

class PosixFolderLock : public FolderLock {
 public:
  PosixFolderLock(int fd, std::string native_path, std::string name)
      : fd_(fd), native_path_(std::move(native_path)), name_(std::move(name)) {}
  // Closing the file releases the lock.
  ~PosixFolderLock() override { close(fd_); }

  Status CheckHeld() override {
    if (StillAtItsName(fd_, native_path_)) return Status::Ok();
    return Status::Error(name_, Cause(Errors().lock_file_removed));
  }

 protected:
  int fd_;
  std::string native_path_, name_;
};

// A hold that removes its file when it ends. The file goes while the lock is still held, so a
// run that opened it meanwhile finds it no longer at its name once it has the lock, and takes
// the lock again on the file then at the name.
class RemovingPosixLock : public PosixFolderLock {
 public:
  using PosixFolderLock::PosixFolderLock;
  ~RemovingPosixLock() override {
    if (StillAtItsName(fd_, native_path_)) unlink(native_path_.c_str());
  }
};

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

// Opens the lock file at `native_path`, creating it when missing; `*fd` is -1 on failure. Never
// through a link: the lock must stand in this folder, and a link could make it create a file
// elsewhere.
Status OpenLockFile(const std::string& native_path, const std::string& name, int* fd_out) {
  *fd_out = -1;
  int fd = open(native_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return Status::Error(name, ErrnoText(errno));
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return Status::Error(name, Cause(Errors().lock_not_plain_file));
  }
  *fd_out = fd;
  return Status::Ok();
}

// One attempt: opens the file at `native_path` and locks it, waiting when another run holds it.
// `*fd` is -1 on failure.
Status OpenAndLock(const std::string& native_path, const std::string& name,
                   const std::function<void()>& on_wait, int* fd_out) {
  *fd_out = -1;
  int fd = -1;
  Status opened = OpenLockFile(native_path, name, &fd);
  if (!opened.ok()) return opened;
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
  *fd_out = fd;
  return Status::Ok();
}

}  // namespace

Status LockNativeFile(const std::string& native_path, const std::string& name,
                      const std::function<void()>& on_wait, std::unique_ptr<FolderLock>* lock) {
  lock->reset();
  // A run that waited on a file someone deleted meanwhile holds a lock that keeps no one out:
  // the next run creates a new file and locks that. So the lock counts only once the file it is
  // on is still the one at the name; otherwise it is let go and taken on that one. The user is
  // told of a wait once.
  bool told = false;
  auto tell_once = [&] {
    if (!told && on_wait) on_wait();
    told = true;
  };
  for (int attempt = 0;; ++attempt) {
    int fd = -1;
    Status s = OpenAndLock(native_path, name, tell_once, &fd);
    if (!s.ok()) return s;
    if (StillAtItsName(fd, native_path)) {
      *lock = std::make_unique<PosixFolderLock>(fd, native_path, name);
      return Status::Ok();
    }
    close(fd);
    // Deleted again and again while waiting: something keeps removing it, and no lock can hold.
    if (attempt == 100) return Status::Error(name, Cause(Errors().lock_file_removed));
  }
}

Status TryLockNativeFile(const std::string& native_path, const std::string& name,
                         bool* held_elsewhere, std::unique_ptr<FolderLock>* lock) {
  lock->reset();
  *held_elsewhere = false;
  for (int attempt = 0;; ++attempt) {
    int fd = -1;
    Status opened = OpenLockFile(native_path, name, &fd);
    if (!opened.ok()) return opened;
    if (SetLock(fd, F_SETLK) != 0) {
      int e = errno;
      close(fd);
      if (e == EACCES || e == EAGAIN) {
        *held_elsewhere = true;
        return Status::Ok();
      }
      return LockError(name, e);
    }
    if (StillAtItsName(fd, native_path)) {
      *lock = std::make_unique<RemovingPosixLock>(fd, native_path, name);
      return Status::Ok();
    }
    // The run that held it has just removed it: the lock is taken on the file now at the name.
    close(fd);
    if (attempt == 100) return Status::Error(name, Cause(Errors().lock_file_removed));
  }
}

}  // namespace ver4conv
