/*
 * Checks that ConvertX3 splits X3.TXT in two: N3.txt takes fields 3 and 5, padded or cut to six
 * characters, and N3_1.txt takes field 7 without its outer blanks.
 */
#include <gtest/gtest.h>

#include "conversions/conversions.h"
#include "support/conversion_fixture.h"

namespace ver4conv {
namespace {

class X3Test : public testing::ConversionTest {};

TEST_F(X3Test, TwoFilesWithTheSameNumbers) {
  WriteLines("X3.TXT", {"1,3.20,AB,,CDEFGHI,,\"  text  \"", "2,4.00,,,,,"});
  ASSERT_TRUE(ConvertX3(ctx_).ok());
  EXPECT_EQ(Output("N3.txt"), Lines({"  1,   3.20,AB    ,CDEFGH", "  2,   4.00,      ,      "}));
  EXPECT_EQ(Output("N3_1.txt"), Lines({"  1,   3.20,text", "  2,   4.00,"}));
  EXPECT_FALSE(Has("X3.TXT"));
}

}  // namespace
}  // namespace ver4conv
