#include <gtest/gtest.h>

#include "conversions/conversions.h"
#include "support/conversion_fixture.h"

namespace ver4conv {
namespace {

using testing::S;

class X4Test : public testing::ConversionTest {};

TEST_F(X4Test, NamesBecomeInclusionCodes) {
  dictionaries_.OldKonnyuTable = {{S("礫"), 5, 0}, {S("貝殻"), 12, 0}, {S("礫"), 9, 0}};
  WriteLines("X4.TXT", {"1,2.00,,,礫", "2,3.5,,,\"礫 \"", "3,4.10,,,貝殻", "4,,,,木片"});
  ASSERT_TRUE(ConvertX4(ctx_).ok());
  EXPECT_EQ(Output("N4.txt"), Lines({"  1,   2.00,   0.00,05", "  2,    3.5,   0.00,00",
                                     "  3,   4.10,   0.00,12", "  4,       ,   0.00,00"}));
  EXPECT_FALSE(Has("X4.TXT"));
}

TEST_F(X4Test, WithoutTheOldDictionaryEveryCodeIsZero) {
  WriteLines("X4.TXT", {"1,2.00,,,礫"});
  ASSERT_TRUE(ConvertX4(ctx_).ok());
  EXPECT_EQ(Output("N4.txt"), Lines({"  1,   2.00,   0.00,00"}));
}

// An inclusion dictionary that failed to load would turn every code into "00" under the success
// message; the conversion fails naming the dictionary and its entry, and X4.TXT stays.
TEST_F(X4Test, DictionaryThatFailedToLoadStopsTheConversion) {
  dictionaries_.OldKonnyuLoad =
      Status::Error("C:\\OLD\\KONNYU.TXT", S("項目 3 が途中で切れています"));
  ASSERT_TRUE(ConvertX4(ctx_).ok());  // no X4.TXT: nothing needs the dictionary
  WriteLines("X4.TXT", {"1,2.00,,,礫"});
  Status s = ConvertX4(ctx_);
  EXPECT_EQ(s.file(), "C:\\OLD\\KONNYU.TXT");
  EXPECT_EQ(s.cause(), S("項目 3 が途中で切れています。これがないと X4.TXT は変換できません"));
  EXPECT_TRUE(Has("X4.TXT"));
  EXPECT_FALSE(Has("N4.txt"));
}

// KONNYU.TXT is missing, but an X4.TXT without a record looks no name up: it converts as
// ever, to an empty N4.txt.
TEST_F(X4Test, AFileWithoutARecordNeedsNoDictionary) {
  dictionaries_.OldKonnyuLoad =
      Status::Error("C:\\OLD\\KONNYU.TXT", S("ファイルまたはフォルダが見つかりません"));
  for (const char* bytes : {" ", "\x1a", "\n", "7", ",,,,\r\n"}) {
    SCOPED_TRACE(::testing::PrintToString(std::string(bytes)));
    folder_.Write("OUT/X4.TXT", bytes);
    Status s = ConvertX4(ctx_);
    EXPECT_TRUE(s.ok()) << s.ToString();
    EXPECT_EQ(Output("N4.txt"), "");
    EXPECT_FALSE(Has("X4.TXT"));
  }
}

}  // namespace
}  // namespace ver4conv
