/*
 * Checks the fixed-width lines ConvertX11 writes to N11.txt, and that X11.TXT is gone after a
 * successful run.
 */
#include <gtest/gtest.h>

#include "conversions/conversions.h"
#include "support/conversion_fixture.h"

namespace ver4conv {
namespace {

class X11Test : public testing::ConversionTest {};

TEST_F(X11Test, PicturesAndAJustifiedName) {
  WriteLines("X11.TXT", {"1,1.5,3,,ABC", "2,abc,0,,ABCDEFGHIJKLMNOPQRSTUVWXY",
                         "3,2,12.5,,砂礫砂礫砂礫砂礫砂礫", "4,,,,"});
  ASSERT_TRUE(ConvertX11(ctx_).ok());
  // Depth 1.5 gains two decimals while abc is just right-aligned, 0 in field 3 turns blank, 12.5
  // rounds to 13, and names fill 20 characters, not bytes.
  EXPECT_EQ(Output("N11.txt"),
            Lines({"  1,   1.50,  3,ABC                 ", "  2,    abc,   ,ABCDEFGHIJKLMNOPQRST",
                   "  3,   2.00, 13,砂礫砂礫砂礫砂礫砂礫          ",
                   "  4,       ,   ,                    "}));
  EXPECT_FALSE(Has("X11.TXT"));
}

}  // namespace
}  // namespace ver4conv
