#include "textio/byte_width.h"

#include <gtest/gtest.h>

#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::S;

TEST(LeftBytesTest, CutsAtByteCounts) {
  EXPECT_EQ(LeftBytes(S("細砂礫土"), 4), S("細砂"));
  EXPECT_EQ(LeftBytes(S("砂礫A") + std::string(20, ' '), 20), S("砂礫A") + std::string(15, ' '));
  EXPECT_EQ(LeftBytes("ABC", 10), "ABC");
  EXPECT_EQ(LeftBytes("ABC", 0), "");
}

// Half a character written into a fixed-width field would corrupt the file it is written to.
TEST(LeftBytesTest, NeverLeavesHalfACharacter) {
  EXPECT_EQ(LeftBytes(S("A細砂"), 4), S("A細 "));
  EXPECT_EQ(LeftBytes(S("細"), 1), " ");
  EXPECT_EQ(LeftBytes(S("粘土質シルト混じり細砂"), 20).size(), 20u);
}

}  // namespace
}  // namespace ver4conv
