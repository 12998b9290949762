/*
 * Checks cutting a Shift-JIS text at a delimiter and wrapping it into blank-filled pieces of a
 * fixed byte width. The two count differently: SplitAtFirst gives positions in characters, while
 * WrapToWidth measures bytes, two for a full-width character. The wrapping cases run through one
 * parameterized test, and separate tests cover the limit on pieces, reuse of a result and leading
 * blanks.
 */
#include "textio/split_wrap.h"

#include <gtest/gtest.h>

#include "support/test_folder.h"
#include "textio/byte_width.h"

namespace ver4conv {
namespace {

using testing::S;

TEST(SplitAtFirstTest, CutsAtTheFirstOccurrence) {
  SplitResult r = SplitAtFirst(S("砂と粘土の"), S("と"));
  // Positions count characters from 1: 砂 takes two bytes but is one character, so と stands at 2.
  EXPECT_EQ(r.position, 2);
  EXPECT_EQ(r.before, S("砂"));
  EXPECT_EQ(r.after, S("粘土の"));

  r = SplitAtFirst("ABC", "X");
  // Position 0 means not found, and then both parts are empty; the text is not handed back in
  // before.
  EXPECT_EQ(r.position, 0);
  EXPECT_EQ(r.before, "");
  EXPECT_EQ(r.after, "");

  r = SplitAtFirst("AB", "B");
  EXPECT_EQ(r.position, 2);
  EXPECT_EQ(r.before, "A");
  EXPECT_EQ(r.after, "");
}

TEST(SplitAtFirstTest, FindsOnlyWholeCharacters) {
  // The trail byte of 表 equals "\": it is no delimiter.
  SplitResult r = SplitAtFirst(S("表\\A"), "\\");
  // A byte search would stop at the second byte of 表 and cut the character in half.
  EXPECT_EQ(r.position, 2);
  EXPECT_EQ(r.before, S("表"));
  EXPECT_EQ(r.after, "A");
}

struct WrapCase {
  const char* name;
  std::string text;
  int width;
  std::vector<std::string> pieces;
};

// GoogleTest finds this by its name and signature and prints the case name when a test fails.
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class WrapToWidthTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapToWidthTest, GivesBlankFilledPieces) {
  const WrapCase& c = GetParam();
  WrappedLines lines = WrapToWidth(c.text, c.width);
  ASSERT_EQ(lines.WrappedCount(), static_cast<int>(c.pieces.size()));
  // Pieces are numbered from 1, the expected vector from 0. Going through all slots also proves
  // that those past the last piece are empty.
  for (int k = 1; k <= WrappedLines::kSlots; ++k) {
    std::string expected = k <= static_cast<int>(c.pieces.size()) ? c.pieces[k - 1] : "";
    EXPECT_EQ(lines(k), expected) << "piece " << k;
  }
}

std::string Repeat(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

// At width 30, fifteen full-width characters fill a piece. With "a" in front, fourteen of them
// reach 29 bytes; the next would need 31, so a blank fills the piece and the character moves on.
// An empty text still gives one piece, all blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapToWidthTest,
    ::testing::Values(WrapCase{"HalfWidthOverflow",
                               std::string(35, 'a'),
                               30,
                               {std::string(30, 'a'), std::string(5, 'a') + std::string(25, ' ')}},
                      WrapCase{"FullWidthOverflow",
                               Repeat(S("砂"), 16),
                               30,
                               {Repeat(S("砂"), 15), S("砂") + std::string(28, ' ')}},
                      WrapCase{"FullWidthNeverSplit",
                               "a" + Repeat(S("砂"), 15),
                               30,
                               {"a" + Repeat(S("砂"), 14) + " ", S("砂") + std::string(28, ' ')}},
                      WrapCase{"ExactWidth", std::string(30, 'b'), 30, {std::string(30, 'b')}},
                      WrapCase{"TrailingBlanksDropped",
                               std::string(30, 'b') + "     ",
                               30,
                               {std::string(30, 'b')}},
                      WrapCase{"Empty", "", 16, {std::string(16, ' ')}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WrapToWidthTest, KeepsTenPiecesAndTellsHowManyWereNeeded) {
  // 350 bytes at width 30 make 11 full pieces and one of 20 bytes, so 12 are needed but 10 are
  // kept.
  WrappedLines lines = WrapToWidth(std::string(350, 'x'), 30);
  EXPECT_EQ(lines.WrappedCount(), 10);
  EXPECT_EQ(lines.PiecesNeeded(), 12);
  EXPECT_EQ(lines(10), std::string(30, 'x'));
  EXPECT_EQ(lines(11), "");
}

// Wrapped into lines that held a longer text, a text gives the pieces it gives alone.
TEST(WrapToWidthTest, IntoLinesOfAnEarlierTextGivesThePiecesOfTheTextAlone) {
  // The 350-byte text comes first and fills the slots, so the shorter texts after it would show
  // any piece left behind.
  WrappedLines lines;
  for (const std::string& text : {std::string(350, 'x'), S("砂と粘土の互層"), std::string(),
                                  std::string(61, 'y'), std::string(3, 'z')}) {
    WrapToWidth(text, 30, &lines);
    const WrappedLines alone = WrapToWidth(text, 30);
    EXPECT_EQ(lines.WrappedCount(), alone.WrappedCount());
    EXPECT_EQ(lines.PiecesNeeded(), alone.PiecesNeeded());
    for (int k = 1; k <= WrappedLines::kSlots; ++k) EXPECT_EQ(lines(k), alone(k)) << k;
  }
}

// Leading blanks stay characters of the text, so nothing at its end is lost.
TEST(WrapToWidthTest, LeadingBlanksKeepTheWholeText) {
  // The two blanks use half of the first piece, which leaves "c" for a second one.
  WrappedLines lines = WrapToWidth("  abc", 4);
  EXPECT_EQ(lines.WrappedCount(), 2);
  EXPECT_EQ(lines(1), "  ab");
  EXPECT_EQ(lines(2), "c   ");
}

}  // namespace
}  // namespace ver4conv
