/*
 * Checks the column widths ConvertR72 gives to three codes and a comment.
 */
#include <gtest/gtest.h>

#include "conversions/conversions.h"
#include "support/conversion_fixture.h"

namespace ver4conv {
namespace {

class R72Test : public testing::ConversionTest {};

TEST_F(R72Test, CodesAndACommentOfThirtyBytes) {
  WriteLines("R72.TXT",
             {"1,3.00,12,5,x,7,y,COMMENT", "2,3.50,1234,123,x,\"  7\",y,",
              "3,4.00,1,2,x,3,y," + std::string(40, 'c'), "4,4.50,1,2,x,3,y,粘土質で硬い"});
  ASSERT_TRUE(ConvertR72(ctx_).ok());
  // Codes keep their rightmost characters, so 1234 becomes 234. The comment is measured in bytes,
  // two per full-width character: six take 12, leaving 18 blanks.
  EXPECT_EQ(Output("G72.txt"),
            Lines({"  1,   3.00, 12, 5, 7,COMMENT" + std::string(23, ' '),
                   "  2,   3.50,234,23, 7," + std::string(30, ' '),
                   "  3,   4.00,  1, 2, 3," + std::string(30, 'c'),
                   "  4,   4.50,  1, 2, 3,粘土質で硬い" + std::string(18, ' ')}));
}

}  // namespace
}  // namespace ver4conv
