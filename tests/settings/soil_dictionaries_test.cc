#include "settings/soil_dictionaries.h"

#include <gtest/gtest.h>

#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::S;

std::string OldEntry(int code, const std::string& name, const std::string& field6 = "    ") {
  char code_text[8];
  std::snprintf(code_text, sizeof code_text, "%04d", code);
  std::string padded = name + std::string(name.size() < 20 ? 20 - name.size() : 0, ' ');
  return std::string(code_text) + "," + padded + ",    ,    ,    ," + field6 + "\r\n";
}

std::string Entries(int count, int first_code) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += OldEntry(first_code + i, "T" + std::to_string(i));
  return bytes;
}

TEST(SoilDictionariesTest, OldDictionariesLoadWholeWhateverTheirSize) {
  testing::TestFolder folder;
  folder.Write("OLD/KISHITU.TXT", Entries(1100, 2000));
  folder.Write("OLD/SHITU.TXT", Entries(3, 100));
  folder.Write("OLD/MAJIRI.TXT", Entries(2, 100));
  folder.Write("OLD/KONNYU.TXT", Entries(201, 1));
  SoilDictionaries d;
  LoadOldSoilDictionaries(folder.fs(), "C:\\OLD\\", d);
  EXPECT_EQ(d.OldKishituTable.size(), 1100u);
  EXPECT_EQ(d.OldShituTable.size(), 3u);
  EXPECT_EQ(d.OldMajiriTable.size(), 2u);
  ASSERT_EQ(d.OldKonnyuTable.size(), 201u);
  EXPECT_EQ(d.OldKonnyuTable[200].name, "T200");
  EXPECT_EQ(d.OldKonnyuTable[200].code, 201);
}

TEST(SoilDictionariesTest, FailureEmptiesThatTableAndTheLaterOnes) {
  testing::TestFolder folder;
  folder.Write("OLD/KISHITU.TXT", Entries(2, 5000));
  folder.Write("OLD/MAJIRI.TXT", Entries(2, 100));
  folder.Write("OLD/KONNYU.TXT", Entries(2, 1));
  SoilDictionaries d;
  LoadOldSoilDictionaries(folder.fs(), "C:\\OLD\\", d);  // no SHITU.TXT
  EXPECT_EQ(d.OldKishituTable.size(), 2u);
  EXPECT_TRUE(d.OldShituTable.empty());
  EXPECT_TRUE(d.OldMajiriTable.empty());
  EXPECT_TRUE(d.OldKonnyuTable.empty());

  folder.Write("OLD/SHITU.TXT", "0101,ABC\r\n");  // an entry cut short
  SoilDictionaries cut;
  LoadOldSoilDictionaries(folder.fs(), "C:\\OLD\\", cut);
  EXPECT_EQ(cut.OldKishituTable.size(), 2u);
  EXPECT_TRUE(cut.OldShituTable.empty());
  EXPECT_TRUE(cut.OldKonnyuTable.empty());
}

TEST(SoilDictionariesTest, NamesLoseTheirPaddingAndPatternNumbersRoundHalfToEven) {
  testing::TestFolder folder;
  folder.Write("OLD/KISHITU.TXT", OldEntry(5010, S("砂"), " 12") + OldEntry(5020, S("粘土"), "") +
                                      OldEntry(5030, S("礫"), "2.5") + OldEntry(5040, "x", "3.5") +
                                      "\r\n\x1a");
  SoilDictionaries d;
  LoadOldSoilDictionaries(folder.fs(), "C:\\OLD\\", d);
  ASSERT_EQ(d.OldKishituTable.size(), 4u);
  EXPECT_EQ(d.OldKishituTable[0].name, S("砂"));
  EXPECT_EQ(d.OldKishituTable[0].code, 5010);
  int16_t patterns[] = {12, 0, 2, 4};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(d.OldKishituTable[i].pattern, patterns[i]) << i;
}

TEST(SoilDictionariesTest, Ver4KishituIsSortedByNameWithItsColumns) {
  testing::TestFolder folder;
  folder.Write("V4/KISHITU.TXT",
               "3,C,c3,x,30,3\r\n2,B,b2,x,20,2\r\n1,A,a1,x,10,1\r\n4,B,b4,x,40,4\r\n");
  folder.Write("V4/KONNYU.TXT", "9,Z,z,x,90,9\r\n8,Y,y,x,80,8\r\n");
  SoilDictionaries d;
  LoadVer4SoilDictionaries(folder.fs(), "C:\\V4\\", d);
  ASSERT_EQ(d.Ver4KishituTable.size(), 4u);
  std::string order;
  for (const Ver4DictionaryRow& r : d.Ver4KishituTable)
    order += r.name + std::to_string(r.code) + r.field3 + std::to_string(r.field5) +
             std::to_string(r.field6) + " ";
  EXPECT_EQ(order, "A1a1101 B2b2202 B4b4404 C3c3303 ");
  ASSERT_EQ(d.Ver4KonnyuTable.size(), 2u);
  EXPECT_EQ(d.Ver4KonnyuTable[0].name, "Z");  // not sorted

  SoilDictionaries none;
  LoadVer4SoilDictionaries(folder.fs(), "C:\\MISSING\\", none);
  EXPECT_TRUE(none.Ver4KishituTable.empty());
  EXPECT_TRUE(none.Ver4KonnyuTable.empty());
}

TEST(SoilDictionariesTest, InclusionCodeOfTheFirstMatchingRow) {
  std::vector<OldDictionaryRow> table = {
      {S("礫"), 5, 0}, {"A", 123, 0}, {S("礫"), 7, 0}, {"B", 12, 0}};
  EXPECT_EQ(InclusionCode(table, S("礫")), "05");
  EXPECT_EQ(InclusionCode(table, "A"), "23");
  EXPECT_EQ(InclusionCode(table, "B"), "12");
  EXPECT_EQ(InclusionCode(table, S("礫 ")), "00");
  EXPECT_EQ(InclusionCode({}, "A"), "00");
}

}  // namespace
}  // namespace ver4conv
