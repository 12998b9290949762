#include "titles/title_files.h"

#include <gtest/gtest.h>

#include "support/conversion_fixture.h"

namespace ver4conv {
namespace {

using testing::S;

class TitleFilesTest : public testing::ConversionTest {
 protected:
  TitleLines titles_;
};

TEST_F(TitleFilesTest, ReadsFiftyTrimmedLinesAndDeletesTheFiles) {
  std::string sixty;
  for (int i = 1; i <= 60; ++i) sixty += "  line " + std::to_string(i) + "  \r\n";
  folder_.Write("OUT/titl01.txt", sixty);
  folder_.Write("OUT/TITL03.TXT", S("現場名\r\n   \r\n最後の行"));
  ASSERT_TRUE(ReadTitleFiles(ctx_, titles_).ok());
  EXPECT_EQ(titles_(1, 1), "line 1");
  EXPECT_EQ(titles_(1, 50), "line 50");
  EXPECT_EQ(titles_(1, 51), "");
  EXPECT_EQ(titles_(2, 1), "");  // no titl02.txt
  EXPECT_EQ(titles_(3, 1), S("現場名"));
  EXPECT_EQ(titles_(3, 2), "");
  EXPECT_EQ(titles_(3, 3), S("最後の行"));  // no CR LF after it
  EXPECT_FALSE(Has("titl01.txt"));
  EXPECT_FALSE(Has("TITL03.TXT"));
}

TEST_F(TitleFilesTest, EmptyFileIsRemovedAndAOneByteLastLineIsNotRead) {
  folder_.Write("OUT/titl01.txt", "");
  folder_.Write("OUT/titl02.txt", "A\r\nB");
  ASSERT_TRUE(ReadTitleFiles(ctx_, titles_).ok());
  EXPECT_FALSE(Has("titl01.txt"));
  EXPECT_EQ(titles_(2, 1), "A");
  EXPECT_EQ(titles_(2, 2), "");  // one byte left: the end counts as reached
}

}  // namespace
}  // namespace ver4conv
