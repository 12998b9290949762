/*
 * Checks the loaders of the old and the ver4 soil dictionaries and the lookup of inclusion codes.
 * Dictionary text in Shift-JIS is written into a TestFolder, a loader fills a SoilDictionaries
 * from it, and the tests read the rows and the load status kept beside each table. A failure is
 * looked for in that status, with its own table empty and the others filled. OldEntry and Entries
 * give well-formed old lines, so malformed ones are spelled out in the tests.
 */
#include "settings/soil_dictionaries.h"

#include <gtest/gtest.h>

#include "platform/encoding.h"
#include "support/native_files.h"
#include "support/test_folder.h"

namespace ver4conv {
namespace {

using testing::S;

// Builds one old line of six fields: the code in four digits, the name filled with blanks to 20
// bytes, three blank fields and field6, which loads as the row's pattern. The width counts
// Shift-JIS bytes, so 砂 takes 2 and gets 18 blanks; a name over 20 bytes is left whole.
std::string OldEntry(int code, const std::string& name, const std::string& field6 = "    ") {
  char code_text[8];
  std::snprintf(code_text, sizeof code_text, "%04d", code);
  std::string padded = name + std::string(name.size() < 20 ? 20 - name.size() : 0, ' ');
  return std::string(code_text) + "," + padded + ",    ,    ,    ," + field6 + "\r\n";
}

// Codes run up from first_code and names from T0, so Entries(201, 1) ends with T200 under code
// 201.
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

// One bad file once emptied every table loaded after it, so that a wrong number in KISHITU.TXT
// silently turned every inclusion code into "00". Each table now loads on its own and keeps why
// it failed, naming the file and the entry.
TEST(SoilDictionariesTest, EachOldTableLoadsOnItsOwn) {
  // 70000 and 40000 are proper numbers too large for their column. The entries cut short have
  // fewer than six fields: 0101,ABC has two and 2,B,, has four.
  struct Case {
    const char* file;
    const char* contents;  // nullptr: the file is missing
    std::string cause;
  } cases[] = {
      {"KISHITU.TXT", nullptr, testing::MissingFileCause()},
      {"KISHITU.TXT", "5010,A,,,,\r\n70000,B,,,,\r\n",
       Sjis("項目 2 (70000,B) の 1 番目の欄 (70000) が、その列に収まる数値ではありません")},
      {"SHITU.TXT", "0101,ABC\r\n", Sjis("項目 1 が途中で切れています")},
      {"MAJIRI.TXT", " 101,A,,,,40000\r\n",
       Sjis("項目 1 (101,A) の 6 番目の欄 (40000) が、その列に収まる数値ではありません")},
      {"KONNYU.TXT", "1,A,,,,\r\n2,B,,\r\n", Sjis("項目 2 が途中で切れています")},
  };
  for (const Case& c : cases) {
    testing::TestFolder folder;
    for (const char* name : {"KISHITU.TXT", "SHITU.TXT", "MAJIRI.TXT", "KONNYU.TXT"}) {
      // Only the case's own file is bad; with contents nullptr it is not written at all, which
      // gives the missing file.
      if (std::string(name) != c.file)
        folder.Write(std::string("OLD/") + name, Entries(2, 100));
      else if (c.contents)
        folder.Write(std::string("OLD/") + name, c.contents);
    }
    SoilDictionaries d;
    LoadOldSoilDictionaries(folder.fs(), "C:\\OLD\\", d);
    // These hold references into d, not copies, so d must outlive them.
    struct Table {
      const char* file;
      const std::vector<OldDictionaryRow>& rows;
      const Status& load;
    } tables[] = {{"KISHITU.TXT", d.OldKishituTable, d.OldKishituLoad},
                  {"SHITU.TXT", d.OldShituTable, d.OldShituLoad},
                  {"MAJIRI.TXT", d.OldMajiriTable, d.OldMajiriLoad},
                  {"KONNYU.TXT", d.OldKonnyuTable, d.OldKonnyuLoad}};
    for (const Table& t : tables) {
      SCOPED_TRACE(std::string(c.file) + " bad, looking at " + t.file);
      if (std::string(t.file) == c.file) {
        // One bad entry discards the whole table: the good entry 5010 in front of 70000 is not
        // kept.
        EXPECT_TRUE(t.rows.empty());
        EXPECT_EQ(t.load.ToString(), std::string("C:\\OLD\\") + c.file + ": " + c.cause);
      } else {
        EXPECT_EQ(t.rows.size(), 2u);
        EXPECT_TRUE(t.load.ok()) << t.load.ToString();
      }
    }
  }
}

TEST(SoilDictionariesTest, Ver4KonnyuLoadsWhenKishituFails) {
  testing::TestFolder folder;
  // 99999999999 in the fifth field is more than a 32-bit integer holds, so this table fails while
  // KONNYU.TXT must still load.
  folder.Write("V4/KISHITU.TXT", "1,A,,,99999999999,0\r\n");
  folder.Write("V4/KONNYU.TXT", "9,Z,z,x,90,9\r\n");
  SoilDictionaries d;
  LoadVer4SoilDictionaries(folder.fs(), "C:\\V4\\", d);
  EXPECT_TRUE(d.Ver4KishituTable.empty());
  EXPECT_EQ(d.Ver4KishituLoad.file(), "C:\\V4\\KISHITU.TXT");
  ASSERT_EQ(d.Ver4KonnyuTable.size(), 1u);
  EXPECT_TRUE(d.Ver4KonnyuLoad.ok());
}

TEST(SoilDictionariesTest, NamesLoseTheirPaddingAndPatternNumbersRoundHalfToEven) {
  testing::TestFolder folder;
  // The sixth fields are a number after a blank, an empty field read as 0, and two halves that go
  // to the even neighbour: 2.5 down to 2, 3.5 up to 4. The empty line and the 0x1A byte at the end
  // must add no row.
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
  // Two rows are named B, code 2 before code 4, and the expected order keeps them so: equal names
  // must stay in file order.
  folder.Write("V4/KISHITU.TXT",
               "3,C,c3,x,30,3\r\n2,B,b2,x,20,2\r\n1,A,a1,x,10,1\r\n4,B,b4,x,40,4\r\n");
  folder.Write("V4/KONNYU.TXT", "9,Z,z,x,90,9\r\n8,Y,y,x,80,8\r\n");
  SoilDictionaries d;
  LoadVer4SoilDictionaries(folder.fs(), "C:\\V4\\", d);
  ASSERT_EQ(d.Ver4KishituTable.size(), 4u);
  std::string order;
  // Joins the columns without separators, so 1,A,a1,x,10,1 reads A1a1101; the fourth field is not
  // checked.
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
  // The result is two digits: 5 is filled to 05 and 123 keeps its last two. Of the two rows for 礫
  // the first gives the code, not the one with 7. Names must match whole, so a trailing blank
  // finds nothing, and no match gives 00, as does an empty table.
  EXPECT_EQ(InclusionCode(table, S("礫")), "05");
  EXPECT_EQ(InclusionCode(table, "A"), "23");
  EXPECT_EQ(InclusionCode(table, "B"), "12");
  EXPECT_EQ(InclusionCode(table, S("礫 ")), "00");
  EXPECT_EQ(InclusionCode({}, "A"), "00");
}

}  // namespace
}  // namespace ver4conv
