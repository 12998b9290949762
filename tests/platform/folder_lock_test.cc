// The folder lock on the real file system of either system, seen from another process: the
// lock belongs to a process (POSIX) or a handle (Windows), and the other process stands for a
// second run.
#include "platform/folder_lock.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/folder_lock_probe.h"
#include "support/native_files.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

size_t EntryCount(const std::string& native_folder) {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator(testing::Path(native_folder)))
    ++count;
  return count;
}

TEST(FolderLockTest, LockIsReleasedWhenDestroyedAndTheFileStays) {
  testing::TestFolder folder;
  folder.MakeFolder("OLD");
  std::unique_ptr<FolderLock> lock;
  ASSERT_TRUE(folder.fs().LockFolder("C:\\OLD\\", {}, &lock).ok());
  EXPECT_TRUE(testing::FolderHeldForOthers(folder, "C:\\OLD\\"));
  lock.reset();
  EXPECT_FALSE(testing::FolderHeldForOthers(folder, "C:\\OLD\\"));
  // Never removed: removing it would let two runs lock two different files of one name.
  EXPECT_TRUE(folder.Has("OLD/VER4CONV.LCK"));
  // An existing lock file of another letter case is the same lock.
  std::filesystem::rename(testing::Path(folder.Native("OLD/VER4CONV.LCK")),
                          testing::Path(folder.Native("OLD/ver4conv.lck")));
  ASSERT_TRUE(folder.fs().LockFolder("C:\\OLD\\", {}, &lock).ok());
  EXPECT_TRUE(testing::FolderHeldForOthers(folder, "C:\\old"));
  EXPECT_EQ(EntryCount(folder.Native("OLD")), 1u);
}

// A folder standing where the lock file goes: no lock, a message naming it, and nothing waits.
TEST(FolderLockTest, NoLockWhereAFolderStandsInTheWay) {
  testing::TestFolder folder;
  folder.MakeFolder("DIR/VER4CONV.LCK");
  std::unique_ptr<FolderLock> lock;
  Status s = folder.fs().LockFolder(
      "C:\\DIR", [] { ADD_FAILURE() << "waited"; }, &lock);
  EXPECT_EQ(s.ToString(), "C:\\DIR\\VER4CONV.LCK: " + testing::FolderInTheWayCause());
  EXPECT_EQ(lock, nullptr);
}

// The lock a run holds on its destination: taken without waiting, and its file gone once it is
// let go, so that a run leaves nothing beside the destination. A folder in its place is no lock.
TEST(FolderLockTest, ALockThatIsNotWaitedForRemovesItsFileWhenLetGo) {
  testing::TestFolder folder;
  std::unique_ptr<FolderLock> lock;
  bool held = true;
  ASSERT_TRUE(folder.fs().TryLockFile("C:\\OUT.ver4conv-lock", &held, &lock).ok());
  EXPECT_FALSE(held);
  ASSERT_NE(lock, nullptr);
  EXPECT_TRUE(folder.Has("OUT.ver4conv-lock"));
  lock.reset();
  EXPECT_EQ(EntryCount(folder.native()), 0u);
  // A killed run's file is taken over.
  folder.Write("OUT.ver4conv-lock", "");
  ASSERT_TRUE(folder.fs().TryLockFile("C:\\OUT.ver4conv-lock", &held, &lock).ok());
  EXPECT_FALSE(held);
  lock.reset();
  EXPECT_EQ(EntryCount(folder.native()), 0u);
  folder.MakeFolder("DIR.ver4conv-lock");
  EXPECT_FALSE(folder.fs().TryLockFile("C:\\DIR.ver4conv-lock", &held, &lock).ok());
  EXPECT_EQ(lock, nullptr);
}

}  // namespace
}  // namespace ver4conv
