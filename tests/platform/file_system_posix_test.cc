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

}  // namespace
}  // namespace ver4conv
