#include "textio/number_format.h"

#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::S;

TEST(FixedWidthNumberTest, CutsToTwoDecimals) {
  struct Case {
    double value;
    const char* expected;
  } cases[] = {
      {0, "    0.00"},         {12, "   12.00"},       {12.5, "   12.50"},
      {0.25, "    0.25"},      {-0.5, "   -0.50"},     {1.239, "    1.23"},
      {-1.239, "   -1.23"},    {0.29, "    0.29"},     {0.1 + 0.2, "    0.30"},
      {12345.678, "12345.67"}, {123456.7, "23456.70"}, {2.05 + 0.3, "    2.35"},
  };
  for (const Case& c : cases) EXPECT_EQ(FixedWidthNumber(8, c.value), c.expected) << c.value;
  EXPECT_EQ(FixedWidthNumber(7, 12.5), "  12.50");
  EXPECT_EQ(FixedWidthNumber(9, 0), "     0.00");
}

TEST(FormatPictureTest, Pictures) {
  struct Case {
    double value;
    const char* picture;
    const char* expected;
  } cases[] = {
      {12.5, "###0.00", "12.50"},
      {0.5, "###0.00", "0.50"},
      {123456.789, "####0.00", "123456.79"},
      {2.675, "###0.00", "2.68"},
      {1.005, "###0.00", "1.01"},
      {-1.005, "###0.00", "-1.01"},
      {-0.001, "###0.00", "0.00"},
      {9.995, "###0.00", "10.00"},
      {99.995, "###0.00", "100.00"},  // the carry runs into a new first digit
      {0.995, "###0.00", "1.00"},     // and into an empty whole part
      {1e20, "##0", "100000000000000000000"},
      {7, "##0", "7"},
      {2.5, "##0", "3"},
      {1234, "##0", "1234"},
      {0, "##0", "0"},
      {7, "###", "7"},
      {12.5, "###", "13"},
      {0, "###", ""},
      {0.4, "###", ""},
      {-2.5, "###", "-3"},
      {3, "00", "03"},
      {12, "00", "12"},
      {123, "00", "123"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatPicture(c.value, c.picture), c.expected) << c.value << " " << c.picture;
}

TEST(FormatPictureTest, TextsThatHoldNumbersAreFormatted) {
  EXPECT_EQ(RightJustify(FormatPicture(std::string("12.5"), "###0.00"), 7), "  12.50");
  EXPECT_EQ(RightJustify(FormatPicture(std::string(""), "###0.00"), 7), "       ");
  EXPECT_EQ(RightJustify(FormatPicture(std::string("abc"), "###0.00"), 7), "    abc");
  EXPECT_EQ(RightJustify(FormatPicture(12345.678, "###0.00"), 7), "2345.68");
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {" 2.675 ", "2.68"},
      {".5", "0.50"},
      {"5.", "5.00"},
      {"-1.5", "-1.50"},
      {"+3", "3.00"},
      {"1E2", "100.00"},
      {"1e-2", "0.01"},
      {"12.346m", "12.346m"},
      {"1,234", "1,234"},
      {".", "."},
      {"1E", "1E"},
      {"1.2.3", "1.2.3"},
      // Read straight as digits or through a double, a text gives the same result.
      {"-0.004", "0.00"},
      {"-0.00", "0.00"},
      {"0.995", "1.00"},
      {"099.995", "100.00"},
      {"0.0000000000000000001", "0.00"},
      {"1234567890123456.7", "1234567890123460.00"},  // 15 significant digits count
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatPicture(std::string(c.text), "###0.00"), c.expected) << c.text;
}

// Cut from its own digits or through a double, a text gives the same result: texts at the
// limits of the shortcut, and many plain numbers of every length.
TEST(CutToTwoDecimalsTest, GivesWhatTheNumberReadFromTheTextGives) {
  std::vector<std::string> texts = {
      "",
      "0",
      "-0",
      "-0.00",
      "-0.001",
      "-0.009",
      "+3",
      "007.5",
      ".5",
      "5.",
      ".",
      "-",
      "1.239",
      "0.29",
      "12.5m",
      "1 2",
      " 7",
      "1E2",
      "1D-1",
      "abc",
      "1,234",
      "1.2.3",
      "99.999",
      "-99.995",
      "123456789012345",
      "1234567890123456",
      "0.000000000000001",
      "0.0000000000000001",
      "12345678901234.56",
      "1234567890123.456",
      "999999999999999.9",
      "-0.0000000000000009",
  };
  std::mt19937 random(16);
  for (int i = 0; i < 20000; ++i) {
    std::string text = random() % 4 == 0 ? "-" : "";
    for (int digits = static_cast<int>(random() % 12); digits > 0; --digits)
      text += static_cast<char>('0' + random() % 10);
    if (random() % 3 != 0) {
      text += '.';
      for (int digits = static_cast<int>(random() % 8); digits > 0; --digits)
        text += static_cast<char>('0' + random() % 10);
    }
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    const std::string cut = CutToTwoDecimals(text);
    ASSERT_EQ(cut, TwoDecimalText(NumberFromText(text))) << text;
    // And fitted into a column in one step, as the items are.
    std::string item = "untouched";
    if (CutDecimalsInWidth(text, 8, &item))
      ASSERT_EQ(item, RightJustify(cut, 8)) << text;
    else
      ASSERT_EQ(item, "untouched") << text;
  }
}

// Written from its own digits or through a double, a number gives the same picture, and fitted
// into its width in one step the same item: texts at the limits of the short way (rounding that
// carries, halves, zeros, 15 and 16 digits) and many plain numbers of every length.
TEST(FormatPictureTest, PlainNumbersGiveWhatTheNumberReadFromTheTextGives) {
  std::vector<std::string> texts = {"0",
                                    "-0",
                                    "00",
                                    "-0.00",
                                    "-0.004",
                                    "-0.005",
                                    "+3",
                                    " 7 ",
                                    "007.5",
                                    ".5",
                                    "5.",
                                    "0.5",
                                    "1.5",
                                    "2.5",
                                    "-2.5",
                                    "9.5",
                                    "99.5",
                                    "999.5",
                                    "9.995",
                                    "-9.995",
                                    "99.994",
                                    "0.995",
                                    "0.045",
                                    "2.675",
                                    "1.005",
                                    "1234.5",
                                    "99999.5",
                                    "12345.67",
                                    "123456789012345",
                                    "1234567890123456",
                                    "0.000000000000001",
                                    "0.0000000000000001",
                                    "999999999999999.9",
                                    "99999999999999.95",
                                    "-0.0000000000000009"};
  std::mt19937 random(31);
  for (int i = 0; i < 20000; ++i) {
    std::string text = random() % 4 == 0 ? "-" : random() % 9 == 0 ? "+" : "";
    for (int digits = static_cast<int>(random() % 9); digits > 0; --digits)
      text += static_cast<char>('0' + (random() % 3 == 0 ? 9 : random() % 10));
    if (random() % 3 != 0) {
      text += '.';
      for (int digits = static_cast<int>(random() % 6); digits > 0; --digits)
        text += static_cast<char>('0' + (random() % 4 == 0 ? 5 : random() % 10));
    }
    if (text.find_first_of("0123456789") != std::string::npos) texts.push_back(text);
  }
  for (const char* picture : {"###0.00", "####0.00", "##0", "###", "00"}) {
    for (const std::string& text : texts) {
      const std::string written = FormatPicture(text, picture);
      ASSERT_EQ(written, FormatPicture(NumberFromText(text), picture)) << text << " " << picture;
      for (int width : {0, 3, 7, 8}) {
        std::string item = "untouched";
        if (PictureInWidth(text, picture, width, &item))
          ASSERT_EQ(item, RightJustify(written, width)) << text << " " << picture << " " << width;
        else
          ASSERT_TRUE(item == "untouched" && (written.size() > static_cast<size_t>(width) ||
                                              text.find_first_not_of("+-.0 ") + 15 < text.size()))
              << text << " " << picture << " " << width;
      }
    }
  }
}

TEST(NumberFromTextTest, ReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double expected;
  } cases[] = {
      {"", 0},    {"12.5m", 12.5}, {"-.5", -0.5},  {"1,234", 1}, {"1 2", 12},
      {"  7", 7}, {"abc", 0},      {"2.5", 2.5},   {"1D2", 100}, {"1e-1x", 0.1},
      {"+4", 4},  {"\t\n3", 3},    {"1.2.3", 1.2}, {"-", 0},     {"3e", 3},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(NumberFromText(c.text), c.expected) << c.text;
}

// Whole numbers take a shorter way than other texts; they must read as a general reading of the
// same text does, to the bit (negative zero included), at every length around where the shorter
// way stops.
TEST(NumberFromTextTest, WholeNumbersReadAsAnyNumberDoes) {
  std::mt19937 random(16);
  for (int i = 0; i < 20000; ++i) {
    std::string digits;
    for (int n = 1 + static_cast<int>(random() % 18); n > 0; --n)
      digits += static_cast<char>('0' + (random() % 3 == 0 ? 0 : random() % 10));
    const std::string sign = i % 3 == 0 ? "-" : i % 3 == 1 ? "+" : "";
    double general = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), general);
    if (sign == "-") general = -general;
    const double got = NumberFromText(sign + digits);
    ASSERT_EQ(got, general) << sign + digits;
    ASSERT_EQ(std::signbit(got), std::signbit(general)) << sign + digits;
  }
}

TEST(JustifyTest, FitsTextsInCharacters) {
  EXPECT_EQ(LeftJustify("ABCDEFGH", 6), "ABCDEF");
  EXPECT_EQ(LeftJustify("AB", 6), "AB    ");
  EXPECT_EQ(RightJustify("ABCD", 3), "BCD");
  EXPECT_EQ(RightJustify("7", 3), "  7");
  EXPECT_EQ(RightJustify("1234", 3), "234");
  // A full-width character counts one character, and is never cut in half.
  EXPECT_EQ(RightJustify(S("砂礫"), 3), S(" 砂礫"));
  EXPECT_EQ(RightJustify(S("細砂礫"), 2), S("砂礫"));
  EXPECT_EQ(LeftJustify(S("細砂礫"), 2), S("細砂"));
  // A text that fills its width exactly stands as it is.
  EXPECT_EQ(RightJustify("123", 3), "123");
  EXPECT_EQ(LeftJustify(S("細砂礫"), 3), S("細砂礫"));
  EXPECT_EQ(RightJustify(S("a砂"), 2), S("a砂"));
}

// Short texts are counted by their bytes when they hold no double-byte character: one anywhere
// in a text of any short length must still count as one character, "ア" too, whose second byte
// is the letter A.
TEST(JustifyTest, ADoubleByteCharacterAnywhereInAShortText) {
  for (size_t size = 2; size <= 18; ++size) {
    for (size_t at = 0; at + 2 <= size; ++at) {
      std::string text(size, '1');
      text.replace(at, 2, S(at % 2 == 0 ? "砂" : "ア"));
      const int characters = static_cast<int>(size) - 1;
      EXPECT_EQ(RightJustify(text, characters + 1), " " + text) << text;
      EXPECT_EQ(LeftJustify(text, characters + 1), text + " ") << text;
      EXPECT_EQ(RightJustify(text, characters), text) << text;
    }
  }
}

}  // namespace
}  // namespace ver4conv
