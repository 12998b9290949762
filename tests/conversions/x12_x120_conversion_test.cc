/*
 * Checks how ConvertX12 and ConvertX120 break a text into quoted pieces of 30 Shift-JIS bytes, one
 * output line per piece. The line numbers count pieces, not records, and the depth stands on a
 * record's first line while its further lines leave that column blank.
 */
#include <gtest/gtest.h>

#include "conversions/conversions.h"
#include "support/conversion_fixture.h"

namespace ver4conv {
namespace {

class WrappedTextTest : public testing::ConversionTest {
 protected:
  static std::string Quoted(const std::string& piece) { return "\"" + piece + "\""; }
};

TEST_F(WrappedTextTest, EveryPieceIsANumberedLine) {
  WriteLines("X12.TXT",
             {"1,12.5,ABCDEFGHIJKLMNOPQRSTUVWXYZ012345678", "2,3,砂砂砂砂砂砂砂砂砂砂砂砂砂砂砂砂",
              "3,abc,a砂砂砂砂砂砂砂砂砂砂砂砂砂砂砂", "4,4,",
              "5,5,\"" + std::string(30, 'b') + "     \""});
  ASSERT_TRUE(ConvertX12(ctx_).ok());
  EXPECT_EQ(Output("N12.txt"), Lines({"  1,  12.50," + Quoted("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"),
                                      "  2,       ," + Quoted("45678" + std::string(25, ' ')),
                                      "  3,   3.00," + Quoted("砂砂砂砂砂砂砂砂砂砂砂砂砂砂砂"),
                                      "  4,       ," + Quoted("砂" + std::string(28, ' ')),
                                      "  5,    abc," + Quoted("a砂砂砂砂砂砂砂砂砂砂砂砂砂砂 "),
                                      "  6,       ," + Quoted("砂" + std::string(28, ' ')),
                                      "  7,   4.00," + Quoted(std::string(30, ' ')),
                                      "  8,   5.00," + Quoted(std::string(30, 'b'))}));
  EXPECT_FALSE(Has("X12.TXT"));
  EXPECT_TRUE(ctx_.notices.empty());
}

// The old release holds ten pieces of a text: the rest is cut, and the user is told.
TEST_F(WrappedTextTest, TextBeyondTenPiecesIsCutWithANotice) {
  // 320 bytes would need eleven pieces; ten hold 300, so the last 20 are cut.
  WriteLines("X120.TXT", {"1,1," + std::string(320, 'x')});
  ASSERT_TRUE(ConvertX120(ctx_).ok());
  std::vector<std::string> lines = {"  1,   1.00," + Quoted(std::string(30, 'x'))};
  for (int k = 2; k <= 10; ++k)
    lines.push_back((k < 10 ? "  " : " ") + std::to_string(k) + ",       ," +
                    Quoted(std::string(30, 'x')));
  EXPECT_EQ(Output("G101.txt"), Lines(lines));
  ASSERT_EQ(ctx_.notices.size(), 1u);
  // "X120.TXT 1" is ten bytes, so the eleventh is the first half of the two-byte 件.
  EXPECT_EQ(ctx_.notices[0].substr(0, 11), "X120.TXT 1" + testing::S("件").substr(0, 1));
}

}  // namespace
}  // namespace ver4conv
