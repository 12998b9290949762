/*
 * Checks how ConvertX6 turns the names in a record's slots into masks of 15 digits, where digit n
 * is 1 when the n-th name of a list is in the record. N6.txt gets a line for each record with its
 * mask against L9.txt. D40.txt gets the mask against L22.txt, but just for records holding a name
 * that L22.txt has and L9.txt lacks. Both lists lie in the old pattern folder, which the
 * conversion finds through Patdat.ini, so the fixture writes all three before a test adds X6.TXT.
 */
#include <map>

#include <gtest/gtest.h>

#include "conversions/conversions.h"
#include "support/conversion_fixture.h"

namespace ver4conv {
namespace {

using testing::Record68;
using testing::S;

class X6Test : public testing::ConversionTest {
 protected:
  X6Test() {
    folder_.Write("SYS/Patdat.ini", "x\r\nC:\\OLD\\\r\n");
    ctx_.system_folder = "C:\\SYS";
    std::string l9, l22;
    // The lists share P1 to P10; places 11 to 15 are P11 to P15 in L9.txt and Q1 to Q5 in L22.txt.
    // The 16th entry of L9.txt lies past the mask and must not disturb it.
    for (int i = 1; i <= 15; ++i) l9 += std::to_string(i) + ",P" + std::to_string(i) + "\r\n";
    for (int i = 1; i <= 10; ++i) l22 += std::to_string(i) + ",P" + std::to_string(i) + "\r\n";
    for (int i = 1; i <= 5; ++i) l22 += std::to_string(10 + i) + ",Q" + std::to_string(i) + "\r\n";
    folder_.Write("OLD/L9.txt", l9 + "16,EXTRA\r\n");
    folder_.Write("OLD/L22.txt", l22);
  }
  // Fills the leading fields alike for each record, then puts the given names in their slots.
  // Field 1 is "1" every time, yet the expected lines run 1, 2, 3: the output number is counted,
  // not copied.
  std::string Names(const std::map<int, std::string>& slots) {
    std::map<int, std::string> values = {{1, "1"},    {2, "B-1"}, {3, "2"}, {5, "1.5"},
                                         {6, "2.25"}, {7, "3"},   {8, "12"}};
    for (const auto& [slot, name] : slots) values[slot] = name;
    return Record68(values);
  }
};

TEST_F(X6Test, MasksAgainstBothLists) {
  WriteLines("X6.TXT",
             {Names({{29, "P2"}, {35, "Q3"}}), Names({{30, "P2"}, {31, "P15"}, {32, "\" P2 \""}}),
              Names({{48, "Q1"}, {40, "NONE"}})});
  ASSERT_TRUE(ConvertX6(ctx_).ok());
  EXPECT_EQ(Output("N6.txt"), Lines({"  1,B-1   ,02,   1.50,   2.25,  3, 12,010000000000000",
                                     "  2,B-1   ,02,   1.50,   2.25,  3, 12,010000000000001",
                                     "  3,B-1   ,02,   1.50,   2.25,  3, 12,000000000000000"}));
  // Record 1 has Q3, place 10 + 3 = 13 of L22.txt, besides the shared P2. Record 2 is left out
  // because P2 and P15 are both in L9.txt; record 3 keeps its number 3, so lines of the two files
  // can be matched.
  EXPECT_EQ(Output("D40.txt"), Lines({"  1,B-1   ,02,   1.50,   2.25,  3, 12,010000000000100",
                                      "  3,B-1   ,02,   1.50,   2.25,  3, 12,000000000010000"}));
  EXPECT_FALSE(Has("X6.TXT"));
}

TEST_F(X6Test, FieldThreeByPictureAndAnEmptyD40) {
  WriteLines("X6.TXT", {Record68({{2, "A"}, {3, "7"}, {29, "P1"}}),
                        Record68({{2, "B"}, {3, "123"}}), Record68({{2, "C"}})});
  ASSERT_TRUE(ConvertX6(ctx_).ok());
  // Field 3 is filled with a zero to two digits, but 123 is not cut and an empty one stays empty,
  // without blanks.
  EXPECT_EQ(Output("N6.txt"), Lines({"  1,A     ,07,       ,       ,   ,   ,100000000000000",
                                     "  2,B     ,123,       ,       ,   ,   ,000000000000000",
                                     "  3,C     ,,       ,       ,   ,   ,000000000000000"}));
  // P1 is in both lists and the other records name nothing, so no record qualifies.
  EXPECT_EQ(Output("D40.txt"), "");
}

// A name that a list holds twice marks both of its places.
TEST_F(X6Test, NameListedTwiceMarksBothPlaces) {
  std::string l9;
  for (int i = 1; i <= 14; ++i) l9 += std::to_string(i) + ",P" + std::to_string(i) + "\r\n";
  folder_.Write("OLD/L9.txt", l9 + "15,P3\r\n");
  WriteLines("X6.TXT", {Names({{29, "P3"}})});
  ASSERT_TRUE(ConvertX6(ctx_).ok());
  EXPECT_EQ(Output("N6.txt"), Lines({"  1,B-1   ,02,   1.50,   2.25,  3, 12,001000000000001"}));
}

// A list entry whose name is blank is present in every record with a blank slot; as an
// L22-only entry it sends every such record to D40.txt.
TEST_F(X6Test, BlankListEntryMatchesBlankSlots) {
  std::string l22;
  for (int i = 1; i <= 14; ++i) l22 += std::to_string(i) + ",P" + std::to_string(i) + "\r\n";
  folder_.Write("OLD/L22.txt", l22 + "15,\"  \"\r\n");
  WriteLines("X6.TXT", {Names({{29, "P1"}})});
  ASSERT_TRUE(ConvertX6(ctx_).ok());
  EXPECT_EQ(Output("N6.txt"), Lines({"  1,B-1   ,02,   1.50,   2.25,  3, 12,100000000000000"}));
  EXPECT_EQ(Output("D40.txt"), Lines({"  1,B-1   ,02,   1.50,   2.25,  3, 12,100000000000001"}));
}

TEST_F(X6Test, WithoutTheOldPatternFolderTheFileStays) {
  folder_.Write("SYS/Patdat.ini", "");
  WriteLines("X6.TXT", {Names({{29, "P2"}})});
  // A missing folder setting is no failure: the status is ok, and the notice is what tells the
  // user that nothing was converted.
  ASSERT_TRUE(ConvertX6(ctx_).ok());
  EXPECT_TRUE(Has("X6.TXT"));
  EXPECT_FALSE(Has("N6.txt"));
  EXPECT_FALSE(Has("D40.txt"));
  // The run says why X6.TXT is left, instead of a bare success.
  EXPECT_EQ(ctx_.notices,
            std::vector<std::string>{S("X6.TXT: Patdat.ini に旧バージョンのパターンフォルダの"
                                       "設定がないため、変換せずにそのまま残しました。")});
}

// Masks against a list that is not there would be wrong data: the run stops instead.
TEST_F(X6Test, MissingOrShortListIsAnError) {
  WriteLines("X6.TXT", {Names({{29, "P2"}})});
  folder_.Write("OLD/L22.txt", "1,P1\r\n2,P2\r\n");
  Status s = ConvertX6(ctx_);
  EXPECT_EQ(s.ToString(), S("C:\\OLD\\L22.txt: 名前が 15 個ありません"));
  // L22.txt is still too short at this point, so the error naming L9.txt shows that a missing
  // L9.txt is reported first.
  folder_.Remove("OLD/L9.txt");
  s = ConvertX6(ctx_);
  EXPECT_EQ(s.file(), "C:\\OLD\\L9.txt");
  EXPECT_TRUE(Has("X6.TXT"));
  EXPECT_FALSE(Has("N6.txt"));
}

TEST_F(X6Test, MissingAndEmptyFiles) {
  ASSERT_TRUE(ConvertX6(ctx_).ok());
  EXPECT_FALSE(Has("N6.txt"));
  // An X6.TXT of 0 bytes is deleted without leaving an N6.txt, while a missing one is simply a
  // success.
  folder_.Write("OUT/X6.TXT", "");
  ASSERT_TRUE(ConvertX6(ctx_).ok());
  EXPECT_FALSE(Has("X6.TXT"));
  EXPECT_FALSE(Has("N6.txt"));
}

}  // namespace
}  // namespace ver4conv
