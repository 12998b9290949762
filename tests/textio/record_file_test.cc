#include "textio/record_file.h"

#include <gtest/gtest.h>

#include "support/test_folder.h"

namespace ver4conv {
namespace {

TEST(RecordFileTest, WholeRecordsWithLittleEndianFields) {
  testing::TestFolder folder;
  // Two records of 4 bytes (int16 -2, int16 300) and a partial third.
  folder.Write("PAT.DAT", std::string("\xFE\xFF\x2C\x01\x01\x00\x00\x80\x07", 9));
  std::vector<std::string> records;
  ASSERT_TRUE(ReadRecordFile(folder.fs(), "C:\\PAT.DAT", 4, &records).ok());
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(Int16At(records[0], 0), -2);
  EXPECT_EQ(Int16At(records[0], 2), 300);
  EXPECT_EQ(Int32At(records[1], 0), static_cast<int32_t>(0x80000001u));
}

}  // namespace
}  // namespace ver4conv
