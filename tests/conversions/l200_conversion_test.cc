/*
 * Runs ConvertL200 on two records and checks the three output files, the deletion of the source
 * and the notice for a number too wide for its column.
 */
#include <gtest/gtest.h>

#include "conversions/conversions.h"
#include "support/conversion_fixture.h"

namespace ver4conv {
namespace {

using testing::S;

class L200Test : public testing::ConversionTest {};

TEST_F(L200Test, ThreeGroupsWithoutTheirThirdNumber) {
  // Fields 4 to 15 form three groups of four, one per output, whose third member is dropped: 10,
  // 20.5, 99, 3.333 gives 10.00, 20.50, 3.33. Empty fields come out as 0.00.
  WriteLines("L200.TXT", {"1,0.00,1.00,10,20.5,99,3.333,,,,,,,,",
                          "2,1.00,2.00,1,2,3,4,5,6,7,8,9,10,11,123456.78"});
  ASSERT_TRUE(ConvertL200(ctx_).ok());
  EXPECT_EQ(Output("G9053.txt"), Lines({"  1,   0.00,   1.00,   10.00,   20.50,    3.33",
                                        "  2,   1.00,   2.00,    1.00,    2.00,    4.00"}));
  EXPECT_EQ(Output("G9054.txt"), Lines({"  1,   0.00,   1.00,    0.00,    0.00,    0.00",
                                        "  2,   1.00,   2.00,    5.00,    6.00,    8.00"}));
  EXPECT_EQ(Output("G9055.txt"), Lines({"  1,   0.00,   1.00,    0.00,    0.00,    0.00",
                                        "  2,   1.00,   2.00,    9.00,   10.00,23456.78"}));
  EXPECT_FALSE(Has("L200.TXT"));
  // The old layout stands, and the user is told which value lost its leading digit.
  EXPECT_EQ(ctx_.notices, std::vector<std::string>{S("L200.TXT 2件目: 数値「123456.78」が8桁を"
                                                     "超えるため、先頭の文字を切り捨てました。")});
}

}  // namespace
}  // namespace ver4conv
