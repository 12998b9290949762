/*
 * Checks how LoadPatternTables pairs each drawing file with its index file and fills PatternCount
 * and PatternIndex. Index builds the index bytes out of IndexRecord, the tests write them into a
 * TestFolder, and the slot that fills shows which pair went where: KSPAT.DAT with KSPCNTL.DAT in
 * slot 2, KOPAT.DAT with KOPCNTL.DAT in slot 4. Empty, missing, ragged and oversized files change
 * what is loaded, yet the call still returns ok.
 */
#include "settings/pattern_tables.h"

#include <gtest/gtest.h>

#include "support/test_folder.h"

namespace ver4conv {
namespace {

// An index record: first and last record (int32), pattern code (int16), 24 bytes of text.
std::string IndexRecord(int32_t first, int32_t last, int16_t code) {
  std::string r;
  // The numbers go low byte first whatever the machine's own order; a record is 4 + 4 + 2 + 24 =
  // 34 bytes.
  for (int i = 0; i < 4; ++i) r += static_cast<char>((first >> (8 * i)) & 0xFF);
  for (int i = 0; i < 4; ++i) r += static_cast<char>((last >> (8 * i)) & 0xFF);
  r += static_cast<char>(code & 0xFF);
  r += static_cast<char>((code >> 8) & 0xFF);
  return r + std::string(24, ' ');
}

std::string Index(int records) {
  std::string bytes;
  // Record 10 runs from 100 to 109 with code -10. Negative codes show that the sign of the 16-bit
  // field survives loading.
  for (int k = 1; k <= records; ++k)
    bytes += IndexRecord(k * 10, k * 10 + 9, static_cast<int16_t>(-k));
  return bytes;
}

TEST(PatternTablesTest, LoadsBothTables) {
  testing::TestFolder folder;
  folder.Write("P/KSPAT.DAT", std::string(100, '\0'));
  folder.Write("P/KSPCNTL.DAT", Index(10));  // 340 bytes
  folder.Write("P/KOPAT.DAT", std::string(10, '\0'));
  folder.Write("P/KOPCNTL.DAT", Index(3) + std::string(20, 'x'));  // 3.59 records
  PatternTables tables;
  EXPECT_TRUE(LoadPatternTables(folder.fs(), "C:\\P\\", tables).ok());
  EXPECT_EQ(tables.PatternCount[2], 10);
  ASSERT_EQ(tables.PatternIndex[2].size(), 10u);
  EXPECT_EQ(tables.PatternIndex[2][9].first_record, 100.0f);
  EXPECT_EQ(tables.PatternIndex[2][9].last_record, 109.0f);
  EXPECT_EQ(tables.PatternIndex[2][9].pattern_code, -10);
  // The count can exceed the entries held: 122 / 34 rounds to 4 but only 3 records are complete,
  // so a walk over PatternIndex must stop at its size.
  EXPECT_EQ(tables.PatternCount[4], 4);  // the quotient rounded, whole records only
  EXPECT_EQ(tables.PatternIndex[4].size(), 3u);
  EXPECT_EQ(tables.PatternCount[0] + tables.PatternCount[1] + tables.PatternCount[3], 0);
}

TEST(PatternTablesTest, EmptyOrMissingDrawingFileSkipsOnlyItsTable) {
  testing::TestFolder folder;
  // The index beside it is complete, so the empty drawing file alone keeps slot 2 at 0.
  folder.Write("P/KSPAT.DAT", "");
  folder.Write("P/KSPCNTL.DAT", Index(10));
  folder.Write("P/KOPAT.DAT", std::string(10, '\0'));
  folder.Write("P/KOPCNTL.DAT", Index(2));
  PatternTables tables;
  EXPECT_TRUE(LoadPatternTables(folder.fs(), "C:\\P\\", tables).ok());
  EXPECT_EQ(tables.PatternCount[2], 0);
  EXPECT_TRUE(tables.PatternIndex[2].empty());
  EXPECT_EQ(tables.PatternCount[4], 2);

  PatternTables none;
  EXPECT_TRUE(LoadPatternTables(folder.fs(), "C:\\NOWHERE\\", none).ok());
  EXPECT_EQ(none.PatternCount[4], 0);
  EXPECT_FALSE(folder.Has("NOWHERE"));
}

TEST(PatternTablesTest, IndexBeyondCapacityKeepsItsFirstRecords) {
  testing::TestFolder folder;
  folder.Write("P/KSPAT.DAT", std::string(10, '\0'));
  folder.Write("P/KSPCNTL.DAT", Index(10005));
  PatternTables tables;
  EXPECT_TRUE(LoadPatternTables(folder.fs(), "C:\\P\\", tables).ok());
  EXPECT_EQ(tables.PatternCount[2], 10000);
  ASSERT_EQ(tables.PatternIndex[2].size(), 10000u);
  // Code -10000 belongs to record 10000, so the five records dropped are the last ones.
  EXPECT_EQ(tables.PatternIndex[2].back().pattern_code, -10000);
}

}  // namespace
}  // namespace ver4conv
