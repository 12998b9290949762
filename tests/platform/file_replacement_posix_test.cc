// Replacing a dictionary reached through links, on POSIX, where a test can make links.
#include "platform/file_replacement.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::TestFolder;

// A dictionary shared by several pattern folders through links: every one of them must see the
// addition, so the file is replaced where it lies and the links stay links.
TEST(PosixFileReplacementTest, ALinkedTargetIsReplacedWhereItLies) {
  TestFolder folder;
  folder.Write("SHARED/MAJIRI.TXT", "old");
  ASSERT_EQ(chmod(folder.Native("SHARED/MAJIRI.TXT").c_str(), 0664), 0);
  for (const char* pattern_folder : {"PAT1", "PAT2"}) {
    folder.MakeFolder(pattern_folder);
    ASSERT_EQ(symlink("../SHARED/MAJIRI.TXT",
                      folder.Native(std::string(pattern_folder) + "/MAJIRI.TXT").c_str()),
              0);
  }
  {
    FileReplacement copy(folder.fs(), "C:\\PAT1\\MAJIRI.TXT", "C:\\PAT1\\MAJIRI.TMP");
    ASSERT_TRUE(copy.Open().ok());
    EXPECT_EQ(copy.target(), "C:\\SHARED\\MAJIRI.TXT");
    EXPECT_EQ(copy.temporary(), "C:\\SHARED\\MAJIRI.TMP");
    EXPECT_TRUE(folder.Has("SHARED/MAJIRI.TMP"));  // beside the target, for the rename
    ASSERT_TRUE(copy.Append("new").ok());
    ASSERT_TRUE(copy.Commit().ok());
  }
  EXPECT_EQ(folder.Read("PAT2/MAJIRI.TXT"), "new");
  struct stat st;
  ASSERT_EQ(lstat(folder.Native("PAT1/MAJIRI.TXT").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(stat(folder.Native("SHARED/MAJIRI.TXT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0664u);
  for (const char* leftover : {"PAT1/MAJIRI.TMP", "SHARED/MAJIRI.TMP"})
    EXPECT_FALSE(folder.Has(leftover)) << leftover;
}

}  // namespace
}  // namespace ver4conv
