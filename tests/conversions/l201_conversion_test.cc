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

// A record with every number too wide lists them in the order the users' reports have always
// had: the sum, field 3, field 2, then field 6 and field 4.
TEST_F(L201Test, NoticesOfARecordComeInTheirOrder) {
  WriteLines("L201.TXT", {"1,12345678.5,987654321.25,,,123456789.1,,,,,,,,,"});
  ASSERT_TRUE(ConvertL201(ctx_).ok());
  auto notice = [](const char* number, const char* width) {
    return S("L201.TXT 1件目: 数値「") + number + S("」が") + width +
           S("桁を超えるため、先頭の文字を切り捨てました。");
  };
  EXPECT_EQ(ctx_.notices, (std::vector<std::string>{
                              notice("12345678.5+987654321.25", "7"), notice("987654321.25", "7"),
                              notice("12345678.5", "7"), notice("123456789.1", "8")}));
}

}  // namespace
}  // namespace ver4conv
