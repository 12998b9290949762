/*
 * Checks that ConvertX14 copies the densities to MITUDO.txt as written, so 1.8 gains no digit and
 * an empty one stays empty, followed by two blank columns.
 */
#include <gtest/gtest.h>

#include "conversions/conversions.h"
#include "support/conversion_fixture.h"

namespace ver4conv {
namespace {

class X14Test : public testing::ConversionTest {};

TEST_F(X14Test, DensitiesWithTheirColumnsLeftBlank) {
  WriteLines("X14.TXT", {"1,1.00,2.65,1.80", "2,2.00,,1.8"});
  ASSERT_TRUE(ConvertX14(ctx_).ok());
  EXPECT_EQ(Output("MITUDO.txt"),
            Lines({"  1,   1.00,2.65,1.80,   ,           ", "  2,   2.00,,1.8,   ,           "}));
  EXPECT_FALSE(Has("X14.TXT"));
}

}  // namespace
}  // namespace ver4conv
