#include "platform/file_replacement.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::TestFolder;

Status Replace(FileSystem& fs, const std::string& target, const std::string& temporary) {
  FileReplacement copy(fs, target, temporary);
  Status s = copy.Open();
  if (s.ok()) s = copy.Append("new");
  if (s.ok()) s = copy.Commit();
  return s;
}

// A dictionary shared by several pattern folders through links: every one of them must see the
// addition, so the file is replaced where it lies and the links stay links.
TEST(FileReplacementTest, ALinkedTargetIsReplacedWhereItLies) {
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

TEST(FileReplacementTest, AReadOnlyTargetIsNotReplaced) {
  TestFolder folder;
  folder.Write("PAT/SHITU.TXT", "old");
  ASSERT_EQ(chmod(folder.Native("PAT/SHITU.TXT").c_str(), 0444), 0);
  Status s = Replace(folder.fs(), "C:\\PAT\\SHITU.TXT", "C:\\PAT\\SHITU.TMP");
  EXPECT_EQ(s.ToString(), "C:\\PAT\\SHITU.TXT: is read-only and is not replaced");
  EXPECT_EQ(folder.Read("PAT/SHITU.TXT"), "old");
  EXPECT_FALSE(folder.Has("PAT/SHITU.TMP"));
}

}  // namespace
}  // namespace ver4conv
