#include "conversions/line_items.h"

#include <gtest/gtest.h>

#include "support/conversion_fixture.h"

namespace ver4conv {
namespace {

using testing::S;

class NumberItemTest : public testing::ConversionTest {};

// Line numbers are three characters wide: blanks in front up to 999, then only the last three
// digits.
TEST_F(NumberItemTest, LineNumbersKeepTheirLastThreeDigits) {
  struct Case {
    int counter;  // before the line
    const char* number;
  } cases[] = {{0, "  1"},    {8, "  9"},    {9, " 10"},    {98, " 99"},
               {99, "100"},   {998, "999"},  {999, "000"},  {1000, "001"},
               {1233, "234"}, {9999, "000"}, {10099, "100"}};
  for (const Case& c : cases) {
    ctx_.line_counter = c.counter;
    EXPECT_EQ(NextLineNumber(ctx_), c.number) << c.counter;
    EXPECT_EQ(ctx_.line_counter, c.counter + 1);
  }
}

// A number too long for its field keeps the old release's layout (its leftmost characters are
// lost) and is listed in the notices with the value as read; one that fits says nothing.
TEST_F(NumberItemTest, NumberLosingLeadingCharactersIsNoticed) {
  enum Kind { kField2, kPicture, kCutDecimals };
  struct Case {
    Kind kind;
    const char* field;
    int width;  // 7 for field 2
    const char* item;
    bool noticed;
  } cases[] = {
      {kCutDecimals, "123456.7", 8, "23456.70", true},
      {kCutDecimals, "-99999.99", 8, "99999.99", true},
      {kCutDecimals, "99999.99", 8, "99999.99", false},
      {kCutDecimals, "-9999.99", 8, "-9999.99", false},
      {kCutDecimals, "12.5", 7, "  12.50", false},
      {kPicture, "12345.678", 7, "2345.68", true},
      {kPicture, "9999.994", 7, "9999.99", false},
      {kPicture, "9999.995", 7, "0000.00", true},  // rounds up to 10000.00
      {kPicture, "", 7, "       ", false},
      {kField2, "12345.67", 7, "2345.67", true},
      {kField2, "1234.56", 7, "1234.56", false},
      // Widths count characters, a full-width one as one.
      {kField2, "１２３４５６７８", 7, "２３４５６７８", true},
      {kField2, "１２３４５６", 7, " １２３４５６", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    ctx_.notices.clear();
    ctx_.source_name = "L200.TXT";
    ctx_.record_number = 3;
    std::string field = S(c.field);
    std::string item = c.kind == kField2    ? Field2Item(ctx_, field)
                       : c.kind == kPicture ? PictureItem(ctx_, field, "###0.00", c.width)
                                            : CutDecimalsItem(ctx_, field, c.width);
    EXPECT_EQ(item, S(c.item));
    if (c.noticed) {
      EXPECT_EQ(ctx_.notices, std::vector<std::string>{S("L200.TXT 3件目: 数値「") + field +
                                                       S("」が") + std::to_string(c.width) +
                                                       S("桁を超えるため、先頭の文字を切り捨て"
                                                         "ました。")});
    } else {
      EXPECT_TRUE(ctx_.notices.empty());
    }
  }
}

}  // namespace
}  // namespace ver4conv
