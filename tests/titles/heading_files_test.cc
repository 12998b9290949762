/*
 * Checks the heading files Titl1.txt and Titl2.txt byte for byte against the title cells they are
 * made from. A test puts text into the cells of titles_, calls Write, then compares a whole output
 * file or one line of it. The cells must be set before Write, because the comparisons look at what
 * was written. Literals here are UTF-8, so Japanese text goes through S to match the Shift-JIS
 * output.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "support/conversion_fixture.h"
#include "titles/title_files.h"

namespace ver4conv {
namespace {

using testing::S;

class HeadingFilesTest : public testing::ConversionTest {
 protected:
  std::string Blanks(int n) { return std::string(n, ' '); }
  std::string Repeat(const char* utf8, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += utf8;
    return r;
  }
  // A failed assertion leaves just this helper; the test body runs on and its comparisons fail as
  // well.
  void Write() { ASSERT_TRUE(WriteHeadingFiles(ctx_, "C:\\OUT\\", titles_).ok()); }
  // Line n (from 1) of a written file, in Shift-JIS.
  std::string LineOf(const std::string& file, int n) {
    std::string text = Output(file);
    size_t begin = 0;
    // The file must have at least n lines: a failed find gives npos, and adding 2 wraps that round
    // to offset 1. No Shift-JIS trail byte is CR or LF, so a match is a real line end.
    for (int i = 1; i < n; ++i) begin = text.find("\r\n", begin) + 2;
    return text.substr(begin, text.find("\r\n", begin) - begin);
  }

  // Starts empty for each test, but keeps its cells from one Write to the next within a test.
  TitleLines titles_;
};

TEST_F(HeadingFilesTest, AllCellsEmpty) {
  Write();
  // Fixed-width lines are padded even when their cell is empty, number lines show zero, and the
  // rest are empty but still take up their line.
  std::vector<std::string> titl1 = {Blanks(60), "", Blanks(20), Blanks(60), Blanks(16),
                                    Blanks(30), "", Blanks(5),  Blanks(5)};
  for (int i = 10; i <= 16; ++i) titl1.push_back("");
  titl1.insert(titl1.end(), {"    0.00", "", "    0.00", Blanks(16), Blanks(16), Blanks(16),
                             Blanks(16), Blanks(24), Blanks(24), Blanks(24), "", Blanks(16)});
  EXPECT_EQ(Output("Titl1.txt"), Lines(titl1));
  EXPECT_EQ(Output("Titl2.txt"), Lines({Blanks(50), "", Blanks(40), Blanks(12), Blanks(3),
                                        Blanks(3), Blanks(5), Blanks(3), Blanks(3), Blanks(5),
                                        "    0.00", "   0.00", "   0.00", "   0.00", Blanks(12)}));
}

TEST_F(HeadingFilesTest, LongTitlesWrapIntoTwoPieces) {
  // The width is 60 bytes and a kanji takes two: 35 of them make 70 bytes, split 60 and 10. In the
  // last case the kanji after 59 bytes would be cut in half, so a blank fills byte 60 and the
  // kanji opens the second line. Text that fits leaves that line empty, not blank-padded.
  struct Case {
    std::string title, line1, line2;
  } cases[] = {
      {Repeat("地", 35), Repeat("地", 30), Repeat("地", 5) + Blanks(50)},
      {Repeat("地", 29) + "A", Repeat("地", 29) + "A ", ""},
      {Repeat("地", 29) + "A" + "盤", Repeat("地", 29) + "A ", "盤" + Blanks(58)},
  };
  for (const Case& c : cases) {
    titles_.Set(1, 1, S(c.title.c_str()));
    Write();
    EXPECT_EQ(LineOf("Titl1.txt", 1), S(c.line1.c_str())) << c.title;
    EXPECT_EQ(LineOf("Titl1.txt", 2), S(c.line2.c_str())) << c.title;
  }
}

TEST_F(HeadingFilesTest, NumbersAndRightJustifiedCells) {
  // Reading stops at the first character that is no part of a number. The result has two decimals
  // in 8 columns, and one too long loses its leading digits: 123456.70 becomes 23456.70.
  struct Case {
    const char* cell;
    const char* line;
  } cases[] = {
      {"12.3", "   12.30"}, {"12.346m", "   12.35"}, {"abc", "    0.00"}, {"123456.7", "23456.70"}};
  for (const Case& c : cases) {
    titles_.Set(2, 19, c.cell);
    Write();
    EXPECT_EQ(LineOf("Titl1.txt", 17), c.line) << c.cell;
  }
  titles_.Set(1, 11, "7");
  titles_.Set(1, 12, "1234");
  // Right-justified text keeps its end: of these 14 letters the last 12 remain.
  titles_.Set(1, 19, "ABCDEFGHIJKLMN");
  // The double nearest 2.675 lies just below it, so plain binary rounding would give 2.67; the
  // line must show 2.68.
  titles_.Set(2, 25, "2.675");
  Write();
  EXPECT_EQ(LineOf("Titl2.txt", 5), "  7");
  EXPECT_EQ(LineOf("Titl2.txt", 6), "234");
  EXPECT_EQ(LineOf("Titl2.txt", 4), "CDEFGHIJKLMN");
  EXPECT_EQ(LineOf("Titl2.txt", 12), "   2.68");
}

TEST_F(HeadingFilesTest, EveryCellReachesItsLine) {
  // Each used cell holds its own address, so a line taken from the wrong cell shows.
  for (int file = 1; file <= 2; ++file)
    for (int line = 1; line <= 31; ++line)
      titles_.Set(file, line, std::to_string(file) + "-" + std::to_string(line));
  Write();
  // The cell must not be longer than width, or the negative count makes the string constructor
  // throw.
  auto piece = [&](const char* cell, int width) {
    return cell + Blanks(width - static_cast<int>(strlen(cell)));
  };
  EXPECT_EQ(Output("Titl1.txt"), Lines({piece("1-1", 60),
                                        "",
                                        piece("1-3", 20),
                                        piece("1-2", 60),
                                        piece("2-1", 16),
                                        piece("1-10", 30),
                                        "",
                                        Blanks(5),
                                        Blanks(5),
                                        "1-4",
                                        "1-5",
                                        "1-6",
                                        "1-7",
                                        "1-8",
                                        "1-9",
                                        "2-17",
                                        "    2.00",
                                        "2-21",
                                        "    2.00",
                                        piece("1-21", 16),
                                        piece("1-22", 16),
                                        piece("2-16", 16),
                                        piece("2-15", 16),
                                        piece("2-28", 24),
                                        piece("2-29", 24),
                                        piece("2-30", 24),
                                        "2-31",
                                        piece("1-23", 16)}));
  // In three columns 1-11 loses its first digit, and number lines read 2-19 as 2, stopping at the
  // hyphen.
  EXPECT_EQ(Output("Titl2.txt"), Lines({piece("1-17", 50), "", piece("1-18", 40), "        1-19",
                                        "-11", "-12", " 1-13", "-14", "-15", " 1-16", "    2.00",
                                        "   2.00", "   2.00", "   2.00", "        1-20"}));
}

}  // namespace
}  // namespace ver4conv
