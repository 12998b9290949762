// What only a POSIX file system can hold: a backslash inside a file name.
#include <algorithm>

#include <gtest/gtest.h>

#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::TestFolder;

// "a\b.txt" given back as a name of the system would name b.txt in a folder a.
TEST(PosixFileSystemTest, NameHoldingABackslashIsNeverListedAsAName) {
  TestFolder folder;
  folder.Write("D/a\\b.txt", "x");
  folder.Write("D/c.txt", "y");
  std::vector<std::string> names;
  Status s = folder.fs().ListPlainFiles("C:\\D", &names);
  EXPECT_EQ(std::count(names.begin(), names.end(), "a\\b.txt"), 0);
  if (!s.ok()) {
    EXPECT_NE(s.ToString().find("a\\b.txt"), std::string::npos) << s.ToString();
  }
}

// Folders only POSIX can hold, that the system cannot name either: a "\" would read as a
// separator, and a byte that is not UTF-8 is shown as U+FFFD.
TEST(PosixFileSystemTest, FoldersWithABackslashOrNotUtf8AreUnnameable) {
  TestFolder folder;
  folder.MakeFolder("D/a\\b");
  folder.MakeFolder("D/bad\xFF\xC3");
  folder.MakeFolder("D/good");
  FolderNames folders;
  ASSERT_TRUE(folder.fs().ListFolderNames("C:\\D", &folders).ok());
  EXPECT_EQ(folders.names, (std::vector<std::string>{"good"}));
  EXPECT_EQ(folders.unnameable, (std::vector<std::string>{"a\\b", "bad\xEF\xBF\xBD\xEF\xBF\xBD"}));
}

}  // namespace
}  // namespace ver4conv
