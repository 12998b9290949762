/*
 * Runs five small conversions, one per test, each from a file written to the OUT folder to the
 * exact content of its old-release counterpart. Four rebuild records into columns, while CopyK100
 * passes bytes on unread.
 */
#include <gtest/gtest.h>

#include "conversions/conversions.h"
#include "support/conversion_fixture.h"

namespace ver4conv {
namespace {

class SimpleConversionsTest : public testing::ConversionTest {};

TEST_F(SimpleConversionsTest, X14) {
  WriteLines("X14.TXT", {"1,1.00,2.65,1.80", "2,2.00,,1.8"});
  ASSERT_TRUE(ConvertX14(ctx_).ok());
  EXPECT_EQ(Output("MITUDO.txt"),
            Lines({"  1,   1.00,2.65,1.80,   ,           ", "  2,   2.00,,1.8,   ,           "}));
  EXPECT_FALSE(Has("X14.TXT"));
}

TEST_F(SimpleConversionsTest, R72) {
  WriteLines("R72.TXT",
             {"1,3.00,12,5,x,7,y,COMMENT", "2,3.50,1234,123,x,\"  7\",y,",
              "3,4.00,1,2,x,3,y," + std::string(40, 'c'), "4,4.50,1,2,x,3,y,粘土質で硬い"});
  ASSERT_TRUE(ConvertR72(ctx_).ok());
  // Fields 5 and 7 are dropped. A number too wide for its column loses its leading digits (1234
  // becomes 234), a comment its end. Width counts bytes here: six two-byte characters take 12 of
  // 30, leaving 18 blanks.
  EXPECT_EQ(Output("G72.txt"),
            Lines({"  1,   3.00, 12, 5, 7,COMMENT" + std::string(23, ' '),
                   "  2,   3.50,234,23, 7," + std::string(30, ' '),
                   "  3,   4.00,  1, 2, 3," + std::string(30, 'c'),
                   "  4,   4.50,  1, 2, 3,粘土質で硬い" + std::string(18, ' ')}));
}

TEST_F(SimpleConversionsTest, R13WithFullWidthTextAndLineNumbersFromOneThousand) {
  std::vector<std::string> records = {"1,4.00,ABC,x", "2,4.50,ABCDEFGH,x", "3,5.00,砂礫,x"};
  for (int i = 4; i <= 1001; ++i) records.push_back(std::to_string(i) + ",1,A,x");
  WriteLines("R13.TXT", records);
  ASSERT_TRUE(ConvertR13(ctx_).ok());
  // This column is six characters wide, not six bytes, so 砂礫 is followed by four blanks instead of
  // two.
  std::vector<std::string> lines = {"  1,   4.00,ABC   ", "  2,   4.50,ABCDEF",
                                    "  3,   5.00,砂礫    "};
  // The number column has three places: record 1000 wraps to 000 and 1001 to 001, filled with
  // zeros, while smaller numbers are filled with blanks.
  for (int i = 4; i <= 1001; ++i) {
    std::string number = std::to_string(i % 1000);
    lines.push_back(std::string(3 - std::min<size_t>(3, number.size()), i >= 1000 ? '0' : ' ') +
                    number + ",      1,A     ");
  }
  EXPECT_EQ(lines[999].substr(0, 4), "000,");
  EXPECT_EQ(lines[1000].substr(0, 4), "001,");
  EXPECT_EQ(Output("N13.txt"), Lines(lines));
}

TEST_F(SimpleConversionsTest, K100IsPassedOnByteForByte) {
  // The closing 0x1A must reach G100.TXT as well, so the copy may not stop at it as at an
  // end-of-file mark.
  std::string bytes = "\x82\xa0,1\r\n\x1a";
  folder_.Write("OUT/K100.TXT", bytes);
  folder_.Write("OUT/G100.TXT", "old");
  ASSERT_TRUE(CopyK100(ctx_).ok());
  EXPECT_EQ(Output("G100.TXT"), bytes);
  EXPECT_FALSE(Has("K100.TXT"));

  // An empty K100.TXT is deleted, but does not replace the G100.TXT already there.
  folder_.Write("OUT/K100.TXT", "");
  folder_.Write("OUT/G100.TXT", "kept");
  ASSERT_TRUE(CopyK100(ctx_).ok());
  EXPECT_FALSE(Has("K100.TXT"));
  EXPECT_EQ(Output("G100.TXT"), "kept");
}

TEST_F(SimpleConversionsTest, L202) {
  WriteLines("L202.TXT", {"1,5.00,1.5,2.25,,,,,,,,,,,", "2,6.00,1.50,123456789,,,,,,,,,,,"});
  ASSERT_TRUE(ConvertL202(ctx_).ok());
  // Field 4 lands in the last column, behind two columns of 0.00. That column has eight places, so
  // 123456789 loses its first digit.
  EXPECT_EQ(Output("G9033.txt"), Lines({"  1,   5.00,    1.5,    0.00,    0.00,    2.25",
                                        "  2,   6.00,   1.50,    0.00,    0.00,23456789"}));
}

}  // namespace
}  // namespace ver4conv
