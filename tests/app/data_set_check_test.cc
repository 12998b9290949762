// The check of a converted data set: the codes of both soils of every line against the
// dictionaries, and one line of N1.txt and N1A.txt per record of X1.TXT.
#include "app/data_set_check.h"

#include <gtest/gtest.h>

#include "support/memory_file_system.h"

namespace ver4conv {
namespace {

class DataSetCheckTest : public ::testing::Test {
 protected:
  DataSetCheckTest() {
    fs_.AddFile("C:\\OLD\\MAJIRI.TXT", " 101,gravel              ,    ,    ,    ,  10\r\n");
    fs_.AddFile("C:\\OLD\\SHITU.TXT", " 101,sandy               ,    ,    ,    ,  10\r\n");
    fs_.AddFile("C:\\OLD\\KISHITU.TXT", "5010,sand                ,    ,    ,    ,  10\r\n");
  }

  DataSetCheck Check(const std::map<std::string, int>& records) {
    DataSetCheck check;
    Status s = CheckConvertedDataSet(fs_, "C:\\OUT\\", "C:\\OLD\\", records, &check);
    EXPECT_TRUE(s.ok()) << s.ToString();
    return check;
  }

  testing::MemoryFileSystem fs_;
};

// Codes of the second soil stand after those of the first on the same line; each is checked.
TEST_F(DataSetCheckTest, AMissingCodeOfTheSecondSoilIsNamed) {
  fs_.AddFile("C:\\OUT\\N1.txt", "  1,   1.00,1011015010,0000002000\r\n");
  fs_.AddFile("C:\\OUT\\N1A.txt", "  1,   1.00,101,101,5010,102,000,0000\r\n");
  DataSetCheck check = Check({{"X1.TXT", 1}});
  ASSERT_EQ(check.missing_codes.size(), 2u);
  EXPECT_EQ(check.missing_codes[0].dictionary, "KISHITU.TXT");
  EXPECT_EQ(check.missing_codes[0].code, "2000");
  EXPECT_EQ(check.missing_codes[0].file, "N1.txt");
  EXPECT_EQ(check.missing_codes[1].dictionary, "MAJIRI.TXT");
  EXPECT_EQ(check.missing_codes[1].code, "102");
  EXPECT_EQ(check.missing_codes[1].file, "N1A.txt");
  EXPECT_TRUE(check.mismatches.empty());
}

// Too many lines are as wrong as too few: a record written twice is a mismatch.
TEST_F(DataSetCheckTest, EveryLineCountOtherThanTheRecordsIsAMismatch) {
  const std::string line = "  1,   1.00,0000005010,0000000000\r\n";
  const std::string line_a = "  1,   1.00,000,000,5010,000,000,0000\r\n";
  struct Case {
    int lines;
    bool passed;
  } cases[] = {{1, true}, {2, false}, {0, false}};
  for (const Case& c : cases) {
    std::string n1, n1a;
    for (int i = 0; i < c.lines; ++i) n1 += line, n1a += line_a;
    fs_.AddFile("C:\\OUT\\N1.txt", n1);
    fs_.AddFile("C:\\OUT\\N1A.txt", n1a);
    DataSetCheck check = Check({{"X1.TXT", 1}});
    EXPECT_EQ(check.passed(), c.passed) << c.lines << " lines";
    EXPECT_EQ(check.mismatches.size(), c.passed ? 0u : 2u) << c.lines << " lines";
  }
}

}  // namespace
}  // namespace ver4conv
