#include "platform/encoding.h"

#include <gtest/gtest.h>

namespace ver4conv {
namespace {

TEST(EncodingTest, RoundTripsCodePage932) {
  // Half-width katakana, the full-width yen sign and the wave dash of the Windows code page.
  const std::string utf8 = "最後のﾃﾞｨﾚｸﾄﾘに「￥」～表";
  std::string sjis, back;
  ASSERT_TRUE(Utf8ToSjis(utf8, &sjis).ok());
  EXPECT_EQ(sjis.substr(0, 2), "\x8D\xC5");
  ASSERT_TRUE(SjisToUtf8(sjis, &back).ok());
  EXPECT_EQ(back, utf8);
  EXPECT_EQ(Sjis("\\"), "\\");
}

TEST(EncodingTest, UnconvertibleBytesAreAnErrorNotAQuestionMark) {
  std::string out;
  Status s = SjisToUtf8("AB\x81", &out);  // a lead byte without its trail byte
  EXPECT_FALSE(s.ok());
  EXPECT_NE(s.cause().find(Sjis("3 バイト目")), std::string::npos) << s.ToString();
  EXPECT_FALSE(Utf8ToSjis("\xF0\x9F\x98\x80", &out).ok());  // an emoji has no Shift-JIS form
  // Nor is a look-alike taken for a character the code page lacks ("é" is no "e").
  EXPECT_FALSE(Utf8ToSjis("caf\xC3\xA9", &out).ok());
  EXPECT_EQ(DisplayText("A\x81"), "A\\x81");
}

// Texts of ASCII alone, as most paths are, pass without a conversion; they must come out as a
// conversion gives them, whatever comes before and after.
TEST(EncodingTest, AsciiComesOutAsItWentInBesideConvertedTexts) {
  std::string ascii(128, '\0');
  for (size_t i = 0; i < ascii.size(); ++i) ascii[i] = static_cast<char>(i);
  std::string out;
  ASSERT_TRUE(SjisToUtf8(ascii, &out).ok());
  EXPECT_EQ(out, ascii);
  ASSERT_TRUE(Utf8ToSjis(ascii, &out).ok());
  EXPECT_EQ(out, ascii);
  EXPECT_EQ(DisplayText(ascii), ascii);
  // A failed conversion leaves nothing behind for the next one on the same thread.
  EXPECT_FALSE(SjisToUtf8("A\x81", &out).ok());
  ASSERT_TRUE(SjisToUtf8("\x95\x5C" + ascii, &out).ok());
  EXPECT_EQ(out, "表" + ascii);
  ASSERT_TRUE(Utf8ToSjis("表" + ascii, &out).ok());
  EXPECT_EQ(out, "\x95\x5C" + ascii);
}

// A name pasted from Explorer's address bar or typed on another keyboard gives the look-alike;
// the folder is the one whose name holds code page 932's character.
TEST(EncodingTest, LookAlikesTakeTheBytesOfCodePage932sCharacter) {
  struct Case {
    const char* given;
    const char* cp932;  // the character code page 932 reads the bytes as
    const char* bytes;
  } cases[] = {
      {"\u301C", "\uFF5E", "\x81\x60"},  // 〜 ～
      {"\u2212", "\uFF0D", "\x81\x7C"},  // − －
      {"\u2016", "\u2225", "\x81\x61"},  // ‖ ∥
      {"\u00A2", "\uFFE0", "\x81\x91"},  // ¢ ￠
      {"\u00A3", "\uFFE1", "\x81\x92"},  // £ ￡
      {"\u00AC", "\uFFE2", "\x81\xCA"},  // ¬ ￢
      {"\u2014", "\u2015", "\x81\x5C"},  // — ―
  };
  for (const Case& c : cases) {
    for (const char* typed : {c.given, c.cp932}) {
      std::string sjis, back;
      ASSERT_TRUE(Utf8ToSjis(std::string("A") + typed + "B", &sjis).ok()) << c.cp932;
      EXPECT_EQ(sjis, std::string("A") + c.bytes + "B") << c.cp932;
      // What the bytes show stays code page 932's character.
      ASSERT_TRUE(SjisToUtf8(sjis, &back).ok());
      EXPECT_EQ(back, std::string("A") + c.cp932 + "B");
    }
  }
  // An error still names the byte as typed: ¢ is 2 bytes, its stand-in 3.
  std::string out;
  Status s = Utf8ToSjis("\u00A2\u00A2\u00E9", &out);
  EXPECT_FALSE(s.ok());
  EXPECT_NE(s.cause().find(Sjis("5 バイト目")), std::string::npos) << s.ToString();
}

TEST(EncodingTest, FaithfulNamesShowWhatShiftJisWouldMisname) {
  struct Case {
    const char* native;
    const char* shown;  // UTF-8 of the Shift-JIS text
  } cases[] = {
      {"ソフト ～.txt", "ソフト ～.txt"},      // faithful: as it is
      {"caf\xC3\xA9.jpg", "caf<U+00E9>.jpg"},  // no Shift-JIS form
      {"a\xC2\xA5"
       "b.txt",
       "a<U+00A5>b.txt"},                    // would read as a "\\"
      {"a\\b", "a<U+005C>b"},                // is a "\\", but not a separator
      {"\u301C\u2212", "<U+301C><U+2212>"},  // would read back as ～ and －
      {"x\xFF", "x<0xFF>"},                  // not UTF-8
  };
  for (const Case& c : cases) EXPECT_EQ(FaithfulSjisName(c.native), Sjis(c.shown)) << c.shown;
}

}  // namespace
}  // namespace ver4conv
