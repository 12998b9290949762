#include <gtest/gtest.h>

#include "conversions/conversion_sequence.h"
#include "conversions/conversions.h"
#include "support/conversion_fixture.h"

namespace ver4conv {
namespace {

class R3xTest : public testing::ConversionTest {};

TEST_F(R3xTest, TwoCodeColumns) {
  WriteLines("R34.TXT", {"1,1.00,3,x,12,y", "2,2.00,123,x,\"5  \",y"});
  ASSERT_TRUE(ConvertR3x(ctx_, 34).ok());
  EXPECT_EQ(Output("G34.txt"), Lines({"  1,   1.00, 3,12", "  2,   2.00,23, 5"}));
  EXPECT_FALSE(Has("R34.TXT"));
}

TEST_F(R3xTest, OnlyTheFilesPresentAreWritten) {
  WriteLines("R32.TXT", {"1,1.00,3,x,12,y"});
  ASSERT_TRUE(RunConversionSequence(ctx_).ok());
  EXPECT_EQ(Output("G32.txt"), Lines({"  1,   1.00, 3,12"}));
  for (const char* absent : {"G30.txt", "G31.txt", "G33.txt", "G34.txt", "G35.txt"})
    EXPECT_FALSE(Has(absent)) << absent;
}

// R34 runs before R32 in the sequence; the empty lines at the end of R32.TXT once gave G32.txt a
// second line built from R34's fields.
TEST_F(R3xTest, EmptyLinesAtTheEndGiveNoLineFromAnotherFile) {
  WriteLines("R34.TXT", {"1,9.00,7,x,8,y"});
  WriteLines("R32.TXT", {"1,1.00,3,x,12,y", "", ""});
  ASSERT_TRUE(RunConversionSequence(ctx_).ok());
  EXPECT_EQ(Output("G32.txt"), Lines({"  1,   1.00, 3,12"}));
  EXPECT_EQ(Output("G34.txt"), Lines({"  1,   9.00, 7, 8"}));
}

}  // namespace
}  // namespace ver4conv
