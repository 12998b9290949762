/*
 * Converts a three-record X7.TXT with ConvertX7 and compares the resulting N7.txt line by line.
 */
#include <gtest/gtest.h>

#include "conversions/conversions.h"
#include "support/conversion_fixture.h"

namespace ver4conv {
namespace {

using testing::Record68;

class X7Test : public testing::ConversionTest {};

TEST_F(X7Test, LabelCodeNumbersAndTwoTexts) {
  // The quoted blank in field 49 takes no text column, so 粘土 from field 55 comes first.
  WriteLines(
      "X7.TXT",
      {Record68({{1, "1"}, {2, "B-1"}, {5, "0"}, {6, "1.5"}, {12, "35"}, {50, "ABC"}, {52, "DEF"}}),
       Record68({{2, "LONGLABEL"}, {5, "12345.678"}, {6, "abc"}, {9, "123"}, {60, "\"  X  \""}}),
       Record68({{2, "砂礫"}, {49, "\"   \""}, {55, "粘土"}})});
  ASSERT_TRUE(ConvertX7(ctx_).ok());
  // Overwide numbers keep their end, 12345.678 giving 2345.68, but LONGLABEL keeps its first six
  // characters; 砂礫 pads as two characters, hence four spaces.
  EXPECT_EQ(Output("N7.txt"), Lines({"  1,B-1   ,35,   0.00,   1.50,ABC     ,DEF     ",
                                     "  2,LONGLA,23,2345.68,    abc,X       ,        ",
                                     "  3,砂礫    ,  ,       ,       ,粘土      ,        "}));
  EXPECT_FALSE(Has("X7.TXT"));
}

}  // namespace
}  // namespace ver4conv
