#include "textio/folder_helpers.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "support/native_files.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::S;
using testing::TestFolder;

TEST(FolderHelpersTest, SplitAtSeparators) {
  EXPECT_EQ(SplitAtChars("C:\\OUT\\SUB\\", "\\"),
            (std::vector<std::string>{"C:", "OUT", "SUB", ""}));
  EXPECT_EQ(SplitAtChars("ABC", "\\"), (std::vector<std::string>{"ABC"}));
  EXPECT_EQ(SplitAtChars("", "\\"), (std::vector<std::string>{""}));
  EXPECT_EQ(SplitAtChars("a,b;c", ",;"), (std::vector<std::string>{"a", "b", "c"}));
}

// The trail bytes of 表 and ソ equal "\"; a split that took them for separators would make the
// folder walk look up one level too many.
TEST(FolderHelpersTest, DoubleByteTrailIsNoSeparator) {
  std::string path = S("C:\\表\\ソフト\\");
  std::vector<std::string> pieces = SplitAtChars(path, "\\");
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[1], S("表"));
  EXPECT_EQ(pieces[2], S("ソフト"));
}

}  // namespace
}  // namespace ver4conv
