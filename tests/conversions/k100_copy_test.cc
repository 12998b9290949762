/*
 * Checks that CopyK100 moves K100.TXT to G100.TXT unchanged, double-byte text and closing 0x1A
 * included, replacing an old output.
 */
#include <gtest/gtest.h>

#include "conversions/conversions.h"
#include "support/conversion_fixture.h"

namespace ver4conv {
namespace {

class K100Test : public testing::ConversionTest {};

TEST_F(K100Test, PassedOnByteForByte) {
  std::string bytes = "\x82\xa0,1\r\n\x1a";
  folder_.Write("OUT/K100.TXT", bytes);
  folder_.Write("OUT/G100.TXT", "old");
  ASSERT_TRUE(CopyK100(ctx_).ok());
  EXPECT_EQ(Output("G100.TXT"), bytes);
  EXPECT_FALSE(Has("K100.TXT"));

  // An empty source is still deleted, but the G100.TXT already there must survive.
  folder_.Write("OUT/K100.TXT", "");
  folder_.Write("OUT/G100.TXT", "kept");
  ASSERT_TRUE(CopyK100(ctx_).ok());
  EXPECT_FALSE(Has("K100.TXT"));
  EXPECT_EQ(Output("G100.TXT"), "kept");
}

}  // namespace
}  // namespace ver4conv
