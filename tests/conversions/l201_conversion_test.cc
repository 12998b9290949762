#include <gtest/gtest.h>

#include "conversions/conversions.h"
#include "support/conversion_fixture.h"

namespace ver4conv {
namespace {

using testing::S;

class L201Test : public testing::ConversionTest {};

TEST_F(L201Test, SumsAndCutDecimals) {
  WriteLines("L201.TXT", {"1,1.15,0.30,12,,0.5,,,,,,,,,", "2,2.05,0.3,,,1.239,,,,,,,,,",
                          "3,1.5,12344.1,,,abc,,,,,,,,,"});
  ASSERT_TRUE(ConvertL201(ctx_).ok());
  EXPECT_EQ(Output("G9051.txt"), Lines({"  1,   1.15,   0.30,   1.45,        ,    0.50",
                                        "  2,   2.05,    0.3,   2.35,        ,    1.23",
                                        "  3,    1.5,12344.1,2345.60,        ,    0.00"}));
  EXPECT_EQ(Output("G90511.txt"), Lines({"  1,   1.15,   0.30,   1.45,    0.00,   12.00",
                                         "  2,   2.05,    0.3,   2.35,    0.00,    0.00",
                                         "  3,    1.5,12344.1,2345.60,    0.00,    0.00"}));
  EXPECT_FALSE(Has("L201.TXT"));
  // The sum too long for its field is noticed once, though both files carry it.
  EXPECT_EQ(ctx_.notices, std::vector<std::string>{S("L201.TXT 3件目: 数値「1.5+12344.1」が7桁を"
                                                     "超えるため、先頭の文字を切り捨てました。")});
}

}  // namespace
}  // namespace ver4conv
