#include <gtest/gtest.h>

#include "conversions/conversions.h"
#include "support/conversion_fixture.h"

namespace ver4conv {
namespace {

class R41Test : public testing::ConversionTest {};

TEST_F(R41Test, OptionalFilesGetLinesOnlyForFilledFields) {
  WriteLines("R41.TXT", {"1,0.50,1,2,3,,,,,,4", "2,0.60,1,2,3,,,,,,", "3,0.70,1234,,5,6,\" \",,,,",
                         "4,0.80,1,2,3,7,,,,,"});
  ASSERT_TRUE(ConvertR41(ctx_).ok());
  EXPECT_EQ(Output("G41.txt"), Lines({"  1,   0.50,  1,  2,  3", "  2,   0.60,  1,  2,  3",
                                      "  3,   0.70,234,   ,  5", "  4,   0.80,  1,  2,  3"}));
  EXPECT_EQ(Output("G41A.txt"), Lines({"  1,   0.50,   ,   ,   ,  4"}));
  // Field 6 alone is enough for a line, as is field 7 alone (only a blank, in record 3).
  EXPECT_EQ(Output("G41B.txt"), Lines({"  3,   0.70,  6,   ", "  4,   0.80,  7,   "}));
  EXPECT_FALSE(Has("R41.TXT"));
}

TEST_F(R41Test, EmptyOptionalFilesAreNotLeft) {
  WriteLines("R41.TXT", {"1,0.50,1,2,3,,,,,,"});
  ASSERT_TRUE(ConvertR41(ctx_).ok());
  EXPECT_EQ(Output("G41.txt"), Lines({"  1,   0.50,  1,  2,  3"}));
  EXPECT_FALSE(Has("G41A.txt"));
  EXPECT_FALSE(Has("G41B.txt"));

  folder_.Write("OUT/R41.TXT", "\n");  // one byte: no record, and G41.txt stays, empty
  ASSERT_TRUE(ConvertR41(ctx_).ok());
  EXPECT_EQ(Output("G41.txt"), "");
  EXPECT_FALSE(Has("G41A.txt"));
}

}  // namespace
}  // namespace ver4conv
