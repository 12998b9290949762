// The folder operations of the staging of a run, on the machine's own file system and on the
// test double, which must agree: removing a folder with every file in it, renaming a folder to a
// free name, and moving a folder's files over their namesakes.
#include <memory>

#include <gtest/gtest.h>

#include "support/memory_file_system.h"
#include "support/native_files.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::TestFolder;

TEST(FolderMovesTest, RemoveFolderTakesEveryFileButNoFolder) {
  TestFolder folder;
  folder.Write("STAGE/N1.txt", "1");
  folder.Write("STAGE/\xF0\x9F\x98\x80.txt", "a name of no Shift-JIS form");
  folder.Write("KEEP/SUB/x.txt", "x");
  folder.Write("KEEP/a.txt", "a user's file beside the folder");
  FileSystem& fs = folder.fs();
  ASSERT_TRUE(fs.RemoveFolder("C:\\stage\\").ok());
  EXPECT_FALSE(folder.Has("STAGE"));
  // A folder inside is not a run's: it and the folder holding it stay whole, and the error
  // names it.
  Status refused = fs.RemoveFolder("C:\\KEEP");
  EXPECT_FALSE(refused.ok());
  EXPECT_NE(refused.ToString().find("SUB"), std::string::npos) << refused.ToString();
  EXPECT_TRUE(folder.Has("KEEP/SUB/x.txt"));
  EXPECT_TRUE(folder.Has("KEEP/a.txt"));
}

TEST(FolderMovesTest, RenameFolderNeedsAFreeName) {
  TestFolder folder;
  folder.Write("A.ver4conv-staging/N1.txt", "new");
  folder.MakeFolder("TAKEN");
  FileSystem& fs = folder.fs();
  EXPECT_FALSE(fs.RenameFolder("C:\\A.ver4conv-staging\\", "C:\\TAKEN\\").ok());
  ASSERT_TRUE(fs.RenameFolder("C:\\A.ver4conv-staging\\", "C:\\A\\").ok());
  EXPECT_EQ(folder.Read("A/N1.txt"), "new");
  EXPECT_FALSE(folder.Has("A.ver4conv-staging"));
}

TEST(FolderMovesTest, MoveFilesIntoReplacesNamesakesOfAnyCaseAndKeepsTheRest) {
  TestFolder folder;
  folder.Write("MOVING/N1.txt", "new N1");
  folder.Write("MOVING/N4.txt", "new N4");
  folder.Write("OUT/n1.TXT", "old N1");
  folder.Write("OUT/memo.txt", "the user's");
  FileSystem& fs = folder.fs();
  ASSERT_TRUE(fs.MoveFilesInto("C:\\MOVING\\", "C:\\OUT\\").ok());
  EXPECT_EQ(folder.Spellings("OUT"), (std::vector<std::string>{"N1.txt", "N4.txt", "memo.txt"}));
  EXPECT_EQ(folder.Read("OUT/N1.txt"), "new N1");
  EXPECT_EQ(folder.Read("OUT/memo.txt"), "the user's");
  EXPECT_TRUE(folder.Spellings("MOVING").empty());
}

// The double behaves as the disk does for the run's own use of these operations.
TEST(FolderMovesTest, TheMemoryFileSystemAgrees) {
  testing::MemoryFileSystem fs;
  fs.AddFile("C:\\MOVING\\N1.txt", "new N1");
  fs.AddFile("C:\\OUT\\n1.TXT", "old N1");
  fs.AddFile("C:\\OUT\\memo.txt", "the user's");
  ASSERT_TRUE(fs.MoveFilesInto("C:\\MOVING\\", "C:\\OUT\\").ok());
  EXPECT_EQ(fs.Snapshot("C:\\OUT"),
            (std::map<std::string, std::string>{{"N1.txt", "new N1"}, {"memo.txt", "the user's"}}));
  ASSERT_TRUE(fs.RemoveFolder("C:\\MOVING\\").ok());
  EXPECT_FALSE(fs.Exists("C:\\MOVING"));
  fs.AddFolder("C:\\S");
  EXPECT_FALSE(fs.RenameFolder("C:\\S", "C:\\OUT").ok());
  ASSERT_TRUE(fs.RenameFolder("C:\\S", "C:\\T").ok());
  EXPECT_TRUE(fs.IsFolder("C:\\T"));
  fs.AddFolder("C:\\T\\SUB");
  EXPECT_FALSE(fs.RemoveFolder("C:\\T").ok());
}

}  // namespace
}  // namespace ver4conv
