#include "base/utf8_guess.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::S;

TEST(Utf8GuessTest, ByteOrderMark) {
  EXPECT_TRUE(
      utf8::StartsWithByteOrderMark("\xEF\xBB\xBF"
                                    "1,0.80,,"));
  EXPECT_FALSE(utf8::StartsWithByteOrderMark(S("1,0.80,,表土")));
  EXPECT_FALSE(utf8::StartsWithByteOrderMark("\xEF\xBB"));
}

// The literals below without S() are UTF-8, as the source file is.
TEST(Utf8GuessTest, JapaneseUtf8IsTold) {
  struct Case {
    const char* what;
    std::string bytes;
    bool whole;
  } cases[] = {
      {"records of a spreadsheet's CSV UTF-8", "1,0.80,,表土\r\n2,1.50,,礫混じり砂\r\n", true},
      // Read as Shift-JIS these are valid too: 0xE7 0xB2, 0x98 0xE5, 0x9C 0x9F, ...
      {"terms that read as Shift-JIS as well", "1,1.00,,粘土\r\n2,2.00,,粘土\r\n", true},
      {"the start of a file cut inside a character", std::string("1,1.00,,礫混じり砂") + "\xE7\xA0",
       false},
  };
  for (const Case& c : cases) EXPECT_TRUE(utf8::ReadsAsJapaneseUtf8(c.bytes, c.whole)) << c.what;
}

TEST(Utf8GuessTest, ShiftJisAndOtherTextsAreNotTakenForUtf8) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"ASCII alone", "1,0.80,,\r\n2,1.50,,\r\n"},
      {"Shift-JIS", S("1,0.80,,表土\r\n2,1.50,,礫混じり砂\r\n")},
      {"half-width katakana", S("1,0.80,,ｼﾙﾄ\r\n")},
      // 0xE3 0x80 0x94 0x53 0xE3 0x80 0x93 0x79: valid UTF-8 ("〔S〓y"), yet only two
      // Japanese characters.
      {"Shift-JIS that is UTF-8 by chance", S("1,1.00,,縲粘縲土\r\n")},
      {"UTF-8 without Japanese", "1,1.00,,caf\xC3\xA9\r\n"},
      {"a UTF-8 character outside the Japanese rows",
       "\xE2\x82\xAC"
       "粘土粘土\r\n"},
      {"a cut character at the end of a whole file", std::string("粘土粘土") + "\xE7\xA0"},
  };
  for (const Case& c : cases) EXPECT_FALSE(utf8::ReadsAsJapaneseUtf8(c.bytes, true)) << c.what;
}

// Every Ver4 file of the bundled example, which is Shift-JIS.
TEST(Utf8GuessTest, TheExampleReadsAsShiftJis) {
  for (const char* name : {"X1.TXT", "X3.TXT", "X4.TXT", "X6.TXT", "X7.TXT", "X12.TXT", "L200.TXT",
                           "L201.TXT", "K100.TXT", "titl01.txt"}) {
    std::ifstream file(std::string(VER4CONV_EXAMPLES) + "/site/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    ASSERT_FALSE(bytes.str().empty()) << name;
    EXPECT_FALSE(utf8::ReadsAsJapaneseUtf8(bytes.str(), true)) << name;
    EXPECT_FALSE(utf8::StartsWithByteOrderMark(bytes.str())) << name;
  }
}

}  // namespace
}  // namespace ver4conv
