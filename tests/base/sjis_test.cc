#include "base/sjis.h"

#include <gtest/gtest.h>

#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::S;

// 表 is 0x95 0x5C and ソ is 0x83 0x5C: their trail bytes equal "\".
TEST(SjisTest, TrailBytesThatEqualBackslashAreNotCharacters) {
  std::string path = S("C:\\表\\ソ\\");
  EXPECT_EQ(sjis::CharCount(path), 7u);
  EXPECT_EQ(sjis::CountOccurrences(path, "\\"), 3u);
  EXPECT_EQ(sjis::CharSlice(path, 3, 1), S("表"));
  EXPECT_EQ(sjis::CharSlice(path, 4, 1), "\\");
  EXPECT_EQ(sjis::CharSlice(path, 5), S("ソ\\"));
}

TEST(SjisTest, FindMatchesOnlyOnCharacterBoundaries) {
  // "\x95\x5C" is 表; its trail byte must not be found as "\".
  EXPECT_EQ(sjis::Find(S("表"), "\\"), std::string::npos);
  // ア is 0x83 0x41: "A" (0x41) inside it is no match.
  EXPECT_EQ(sjis::Find(S("アA"), "A"), 2u);
  // A needle that starts at a trail byte: "\x5C\x95" spans the end of 表 and the start of 表.
  EXPECT_EQ(sjis::Find(S("表表"), std::string("\x5C\x95")), std::string::npos);
  EXPECT_EQ(sjis::Find(S("砂と粘土"), S("粘土")), 4u);
}

TEST(SjisTest, LoneLeadByteCountsAsOneCharacter) {
  std::string text = "A\x81";  // lead byte at the end, no trail byte
  EXPECT_EQ(sjis::CharCount(text), 2u);
  EXPECT_EQ(sjis::CharCount(std::string("\x81\x20")), 2u);  // 0x20 is no trail byte
  EXPECT_EQ(sjis::CharCount(S("ｱｲ")), 2u);                  // half-width katakana are single bytes
}

TEST(SjisTest, FirstInvalidByteJudgesTheFormOfCodePage932) {
  const size_t kValid = std::string::npos;
  struct Case {
    std::string text;
    size_t first_invalid;
  } cases[] = {
      {"", kValid},
      {"1,2.50,,", kValid},
      {S("礫混じり砂（風化）"), kValid},
      {S("ｼﾙﾄ質ﾛｰﾑ"), kValid},                       // half-width katakana, 0xA1-0xDF
      {S("①Ⅰ㈱"), kValid},                           // NEC row 13, lead 0x87
      {"\xED\x40\xEE\xFC\xFA\x40\xFC\x4B", kValid},  // NEC and IBM extensions
      {"\xF0\x40", kValid},                          // a user-defined character
      {S("砂") + "\x83", 2},                         // cut inside a character
      {"\x83,", 0},                                  // a lead byte before a comma
      {"\x83\x7F", 0},                               // 0x7F is no trail byte
      {"A\x80", 1},
      {"A\xA0", 1},
      {"\xFD", 0},
      {"\xFF\xFE", 0},
      {"\x85\x40", 0},  // leads of no row
      {"\xEB\x40", 0},
      {"\xEF\xBB\xBF", 0},  // the UTF-8 byte order mark
      // ASCII is passed over eight bytes at a time: the bytes after a run of it, and a character
      // that straddles the end of such a piece, are judged as ever.
      {"12345678\x85\x40", 8},
      {"1234567\x83\x40" + S("砂") + "ABCDEFGH", kValid},
      {"1234567\x83\x7F" + std::string(8, 'A'), 7},
      {"ABCDEFGHIJKLMNOP\x83", 16},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sjis::FirstInvalidByte(c.text), c.first_invalid) << ::testing::PrintToString(c.text);
}

// The edges of both byte ranges: a byte just outside either range of lead bytes is a character of
// its own, and a trail byte just outside its range leaves the lead byte standing alone.
TEST(SjisTest, LeadAndTrailByteRangesEndWhereCodePage932Does) {
  struct Case {
    unsigned char first, second;
    size_t chars;
  };
  const Case cases[] = {
      {0x80, 0x40, 2}, {0x81, 0x40, 1}, {0x9F, 0x40, 1}, {0xA0, 0x40, 2}, {0xDF, 0x40, 2},
      {0xE0, 0x40, 1}, {0xFC, 0x40, 1}, {0xFD, 0x40, 2}, {0x81, 0x3F, 2}, {0x81, 0x7E, 1},
      {0x81, 0x7F, 2}, {0x81, 0x80, 1}, {0x81, 0xFC, 1}, {0x81, 0xFD, 2},
  };
  for (const Case& c : cases) {
    const std::string text{static_cast<char>(c.first), static_cast<char>(c.second)};
    EXPECT_EQ(sjis::CharCount(text), c.chars) << std::hex << int(c.first) << " " << int(c.second);
  }
}

}  // namespace
}  // namespace ver4conv
