/*
 * Checks how ConvertL202 lays out fields 2 to 4 of a record.
 */
#include <gtest/gtest.h>

#include "conversions/conversions.h"
#include "support/conversion_fixture.h"

namespace ver4conv {
namespace {

class L202Test : public testing::ConversionTest {};

TEST_F(L202Test, NumbersByPicture) {
  WriteLines("L202.TXT", {"1,5.00,1.5,2.25,,,,,,,,,,,", "2,6.00,1.50,123456789,,,,,,,,,,,"});
  ASSERT_TRUE(ConvertL202(ctx_).ok());
  // Field 4 goes last, eight characters wide: 123456789 loses its leading 1 and gains no decimals.
  EXPECT_EQ(Output("G9033.txt"), Lines({"  1,   5.00,    1.5,    0.00,    0.00,    2.25",
                                        "  2,   6.00,   1.50,    0.00,    0.00,23456789"}));
}

}  // namespace
}  // namespace ver4conv
