#include "textio/folder_helpers.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "support/native_files.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::S;
using testing::TestFolder;

TEST(FolderHelpersTest, CountAndSplitAgreeOnSeparators) {
  EXPECT_EQ(CountChars("C:\\OUT\\SUB\\", "\\"), 3);
  EXPECT_EQ(SplitAtChars("C:\\OUT\\SUB\\", "\\"),
            (std::vector<std::string>{"C:", "OUT", "SUB", ""}));
  EXPECT_EQ(SplitAtChars("ABC", "\\"), (std::vector<std::string>{"ABC"}));
  EXPECT_EQ(SplitAtChars("", "\\"), (std::vector<std::string>{""}));
  EXPECT_EQ(CountChars("a,b;c", ",;"), 2);
  EXPECT_EQ(CountChars("abc", ""), 0);
}

// The trail bytes of 表 and ソ equal "\"; a count that took them for separators would make the
// folder walk look up one level too many.
TEST(FolderHelpersTest, DoubleByteTrailIsNoSeparator) {
  std::string path = S("C:\\表\\ソフト\\");
  std::vector<std::string> pieces = SplitAtChars(path, "\\");
  EXPECT_EQ(CountChars(path, "\\"), 3);
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[1], S("表"));
  EXPECT_EQ(pieces[2], S("ソフト"));
}

TEST(FolderHelpersTest, ListFilesListsPlainFilesOnly) {
  TestFolder folder;
  folder.Write("SITE/X1.TXT", "1");
  folder.Write("SITE/b.txt", "");
  folder.Write("SITE/.hidden", "h");
  folder.Hide("SITE/.hidden");
  folder.MakeFolder("SITE/SUB");
  // Not on Windows, where making a link needs rights a test does not have.
  testing::MakeSymlink("X1.TXT", folder.Native("SITE/link.txt"));
  std::vector<std::string> names;
  ASSERT_TRUE(ListFiles(folder.fs(), "C:\\SITE\\*.*", &names).ok());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"X1.TXT", "b.txt"}));

  folder.MakeFolder("EMPTY");
  ASSERT_TRUE(ListFiles(folder.fs(), "C:\\EMPTY\\*.*", &names).ok());
  EXPECT_TRUE(names.empty());
}

TEST(FolderHelpersTest, ListFilesFailsForAMissingFolder) {
  TestFolder folder;
  std::vector<std::string> names;
  Status s = ListFiles(folder.fs(), "C:\\NONE\\*.*", &names);
  EXPECT_FALSE(s.ok());
  EXPECT_EQ(s.file(), "C:\\NONE\\");
}

}  // namespace
}  // namespace ver4conv
