// The folder lock on Windows with a second run played by another process, which holds the lock
// until it is told to end, then ends normally or is killed.
#include "platform/folder_lock.h"

#include <gtest/gtest.h>

#include "support/folder_lock_probe.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

TEST(Win32FolderLockTest, SecondRunWaitsUntilTheFirstEndsEvenWhenKilled) {
  for (bool killed : {false, true}) {
    testing::TestFolder folder;
    folder.MakeFolder("OLD");
    testing::LockHolder holder(folder, "C:\\OLD");
    ASSERT_TRUE(holder.WaitUntilHeld()) << killed;
    int waits = 0;
    std::unique_ptr<FolderLock> lock;
    Status s = folder.fs().LockFolder(
        "C:\\OLD\\",
        [&] {
          ++waits;
          holder.End(killed);
        },
        &lock);
    EXPECT_TRUE(s.ok()) << s.ToString();
    EXPECT_NE(lock, nullptr);
    EXPECT_EQ(waits, 1) << killed;
    // Ends the holder however the lock behaved, so that a faulty lock fails the test, not hangs.
    if (waits == 0) holder.End(true);
    int status = holder.Finish();
    if (killed) {
      EXPECT_EQ(status, 9);
      EXPECT_FALSE(folder.Has("ended"));
    } else {
      EXPECT_EQ(status, 0);
      EXPECT_TRUE(folder.Has("ended"));  // the lock came only once the holder had ended
    }
  }
}

// Someone tidying the shared folder cannot delete the lock file while a run holds it (nor rename
// it), so the lock can never be left on a file that is no longer at its name.
TEST(Win32FolderLockTest, TheLockFileCannotBeDeletedWhileHeld) {
  testing::TestFolder folder;
  folder.MakeFolder("OLD");
  std::unique_ptr<FolderLock> lock;
  ASSERT_TRUE(folder.fs().LockFolder("C:\\OLD", {}, &lock).ok());
  EXPECT_FALSE(folder.fs().DeleteFile("C:\\OLD\\VER4CONV.LCK").ok());
  EXPECT_FALSE(folder.fs().ReplaceFile("C:\\OLD\\VER4CONV.LCK", "C:\\OLD\\OTHER.LCK").ok());
  EXPECT_TRUE(folder.Has("OLD/VER4CONV.LCK"));
  EXPECT_TRUE(lock->CheckHeld().ok());
  lock.reset();
  EXPECT_TRUE(folder.fs().DeleteFile("C:\\OLD\\VER4CONV.LCK").ok());  // free once let go
}

// The lock belongs to its handle on Windows: a second hold, as another run would take it, is
// refused at once, and the file stays until the last holder lets go.
TEST(Win32FolderLockTest, ASecondHoldOfADestinationIsRefusedAtOnce) {
  testing::TestFolder folder;
  std::unique_ptr<FolderLock> first, second;
  bool held = true;
  ASSERT_TRUE(folder.fs().TryLockFile("C:\\OUT.ver4conv-lock", &held, &first).ok());
  EXPECT_FALSE(held);
  ASSERT_TRUE(folder.fs().TryLockFile("C:\\out.VER4CONV-lock", &held, &second).ok());
  EXPECT_TRUE(held);
  EXPECT_EQ(second, nullptr);
  first.reset();
  EXPECT_FALSE(folder.Has("OUT.ver4conv-lock"));
  ASSERT_TRUE(folder.fs().TryLockFile("C:\\OUT.ver4conv-lock", &held, &second).ok());
  EXPECT_FALSE(held);
}

}  // namespace
}  // namespace ver4conv
