/*
 * Checks ConvertR13 on 1001 records, enough for the three-digit line number to wrap.
 */
#include <gtest/gtest.h>

#include "conversions/conversions.h"
#include "support/conversion_fixture.h"

namespace ver4conv {
namespace {

class R13Test : public testing::ConversionTest {};

TEST_F(R13Test, FullWidthTextAndLineNumbersFromOneThousand) {
  std::vector<std::string> records = {"1,4.00,ABC,x", "2,4.50,ABCDEFGH,x", "3,5.00,砂礫,x"};
  for (int i = 4; i <= 1001; ++i) records.push_back(std::to_string(i) + ",1,A,x");
  WriteLines("R13.TXT", records);
  ASSERT_TRUE(ConvertR13(ctx_).ok());
  // Text is cut or padded to six characters, a full-width one counting as one: 砂礫 gets four
  // blanks.
  std::vector<std::string> lines = {"  1,   4.00,ABC   ", "  2,   4.50,ABCDEF",
                                    "  3,   5.00,砂礫    "};
  for (int i = 4; i <= 1001; ++i) {
    std::string number = std::to_string(i % 1000);
    // From 1000 on the remainder is padded with zeros, not blanks: 1000 leaves 0, written 000.
    lines.push_back(std::string(3 - std::min<size_t>(3, number.size()), i >= 1000 ? '0' : ' ') +
                    number + ",      1,A     ");
  }
  EXPECT_EQ(lines[999].substr(0, 4), "000,");
  EXPECT_EQ(lines[1000].substr(0, 4), "001,");
  EXPECT_EQ(Output("N13.txt"), Lines(lines));
}

}  // namespace
}  // namespace ver4conv
