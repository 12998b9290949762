// The folder lock on POSIX, with a second run played by a forked child: the lock belongs to a
// process, so a thread of this one could not be kept out.
#include "platform/folder_lock.h"

#include <errno.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/folder_lock_probe.h"
#include "support/native_files.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

class PosixFolderLockTest : public ::testing::Test {
 protected:
  PosixFolderLockTest() { folder_.MakeFolder("OLD"); }
  testing::TestFolder folder_;
};

// A child holds the lock until it is told to end, then leaves a mark and ends (normally or
// killed); the parent must be told that it waits and must get the lock only after that.
TEST_F(PosixFolderLockTest, SecondRunWaitsUntilTheFirstEndsEvenWhenKilled) {
  for (bool killed : {false, true}) {
    int held[2], release[2];
    ASSERT_EQ(pipe(held), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::unique_ptr<FolderLock> lock;
      if (!folder_.fs().LockFolder("C:\\OLD", {}, &lock).ok()) _exit(2);
      char byte = 'h';
      if (write(held[1], &byte, 1) != 1) _exit(3);
      if (read(release[0], &byte, 1) != 1) _exit(4);
      if (killed) pause();  // held until the parent kills it
      folder_.Write("ended", "");
      _exit(0);
    }
    char byte;
    ASSERT_EQ(read(held[0], &byte, 1), 1);

    int waits = 0;
    std::unique_ptr<FolderLock> lock;
    Status s = folder_.fs().LockFolder(
        "C:\\OLD\\",
        [&] {
          ++waits;
          EXPECT_EQ(write(release[1], "r", 1), 1);
          if (killed) kill(child, SIGKILL);
        },
        &lock);
    EXPECT_TRUE(s.ok()) << s.ToString();
    EXPECT_NE(lock, nullptr);
    EXPECT_EQ(waits, 1) << killed;
    // Ends the child however the lock behaved, so that a faulty lock fails the test, not hangs it.
    close(release[1]);
    if (waits == 0) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (killed) {
      EXPECT_TRUE(WIFSIGNALED(status));
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      EXPECT_TRUE(folder_.Has("ended"));  // the lock came only once the holder had ended
    }
    for (int fd : {held[0], held[1], release[0]}) close(fd);
  }
}

// Someone tidies the shared folder and deletes the lock file while a run holds it: that run is
// told it no longer keeps others out, and a run that was waiting on the deleted file, once let
// in, holds the lock on the file now at the name, so that a third run waits for it.
TEST_F(PosixFolderLockTest, ALockFileDeletedWhileHeldIsNoLongerTheLock) {
  std::unique_ptr<FolderLock> lock;
  ASSERT_TRUE(folder_.fs().LockFolder("C:\\OLD", {}, &lock).ok());
  EXPECT_TRUE(lock->CheckHeld().ok());
  int waiting[2];
  ASSERT_EQ(pipe(waiting), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::unique_ptr<FolderLock> second;
    Status s = folder_.fs().LockFolder(
        "C:\\OLD", [&] { (void)!write(waiting[1], "w", 1); }, &second);
    if (!s.ok()) _exit(2);
    if (!second->CheckHeld().ok()) _exit(3);
    _exit(testing::FolderHeldForOthers(folder_, "C:\\OLD") ? 0 : 4);
  }
  char byte;
  ASSERT_EQ(read(waiting[0], &byte, 1), 1);  // the second run waits on the file about to go
  folder_.Remove("OLD/VER4CONV.LCK");
  EXPECT_FALSE(lock->CheckHeld().ok());
  EXPECT_EQ(lock->CheckHeld().file(), "C:\\OLD\\VER4CONV.LCK");
  lock.reset();
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  for (int fd : waiting) close(fd);
}

// Where the lock file cannot be made, there is no lock and a message naming it; nothing waits.
TEST_F(PosixFolderLockTest, NoLockWhereTheLockFileCannotBeMade) {
  folder_.MakeFolder("DIR/VER4CONV.LCK");  // stands in the way, even for a superuser
  folder_.MakeFolder("RO");
  folder_.MakeFolder("TARGET");
  ASSERT_EQ(symlink(folder_.Native("TARGET/X").c_str(), folder_.Native("OLD/VER4CONV.LCK").c_str()),
            0);
  chmod(folder_.Native("RO").c_str(), 0555);
  struct Case {
    const char* folder;
    std::string message;
  } cases[] = {
      {"C:\\DIR\\", "C:\\DIR\\VER4CONV.LCK: " + testing::FolderInTheWayCause()},
      {"C:\\OLD\\",
       "C:\\OLD\\VER4CONV.LCK: " + testing::PosixCause(ELOOP, "シンボリック リンクをたどれません")},
      // A read-only folder; a superuser may write anywhere, so this case needs an ordinary user.
      {geteuid() == 0 ? nullptr : "C:\\RO",
       "C:\\RO\\VER4CONV.LCK: " + testing::PosixCause(EACCES, "アクセスが拒否されました")},
  };
  for (const Case& c : cases) {
    if (c.folder == nullptr) continue;
    std::unique_ptr<FolderLock> lock;
    Status s = folder_.fs().LockFolder(
        c.folder, [] { ADD_FAILURE() << "waited"; }, &lock);
    EXPECT_FALSE(s.ok()) << c.folder;
    EXPECT_EQ(s.ToString(), c.message);
    EXPECT_EQ(lock, nullptr);
  }
  EXPECT_FALSE(folder_.Has("TARGET/X"));  // the link was not followed
}

}  // namespace
}  // namespace ver4conv
