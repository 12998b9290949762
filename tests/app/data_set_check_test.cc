// The check of a converted data set: the codes of both soils of every line against the
// dictionaries, and one line of N1.txt and N1A.txt per record of X1.TXT.
#include "app/data_set_check.h"

#include <gtest/gtest.h>

#include "platform/serialized_file_system.h"
#include "soil/dictionary_memo.h"
#include "support/memory_file_system.h"

namespace ver4conv {
namespace {

using testing::MemoryFileSystem;

class DataSetFindingsTest : public ::testing::Test {
 protected:
  DataSetFindingsTest() {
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
TEST_F(DataSetFindingsTest, AMissingCodeOfTheSecondSoilIsNamed) {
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
TEST_F(DataSetFindingsTest, EveryLineCountOtherThanTheRecordsIsAMismatch) {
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

// Right after a run wrote the dictionaries, the check takes their codes from what the run
// remembered, but only while the file holds those very bytes: one changed since, by a byte, is
// read again.
TEST(DataSetCheckTest, TakesTheCodesARunRememberedOnlyForTheSameBytes) {
  MemoryFileSystem fs;
  const std::string kishitu = "5010,sand                ,    ,    ,    ,  10\r\n";
  fs.AddFile("C:\\MEMO\\MAJIRI.TXT", " 101,gravel              ,    ,    ,    ,  10\r\n");
  fs.AddFile("C:\\MEMO\\SHITU.TXT", " 101,sandy               ,    ,    ,    ,  10\r\n");
  fs.AddFile("C:\\MEMO\\KISHITU.TXT", kishitu);
  fs.AddFile("C:\\OUT\\N1A.txt", "  1,   1.00,101,101,2000,000,000,0000\r\n");
  fs.AddFile("C:\\OUT\\N1.txt", "  1,   1.00,1011012000,0000000000\r\n");
  // Codes the bytes do not give, to tell where the check took them from.
  auto remembered = std::make_shared<DictionaryCodes>();
  remembered->Add("5010");
  remembered->Add("2000");
  DictionaryMemo memo;
  memo.Remember("C:\\MEMO\\KISHITU.TXT", std::make_shared<const std::string>(kishitu), remembered);
  struct Case {
    std::string bytes;
    bool code_found;
  } cases[] = {{kishitu, true}, {"5010,sand                ,    ,    ,    ,  11\r\n", false}};
  for (const Case& c : cases) {
    fs.AddFile("C:\\MEMO\\KISHITU.TXT", c.bytes);
    CodeFilesCheck check;
    CheckCodeFiles(fs, "C:\\OUT\\", "C:\\MEMO\\", 1, &check, &memo);
    ASSERT_TRUE(check.read.ok()) << check.read.ToString();
    ASSERT_TRUE(check.dictionaries.ok());
    EXPECT_EQ(check.missing_codes.empty(), c.code_found) << c.bytes;
  }
}

constexpr size_t kPiece = kReadChunkSize;

// The files are read in pieces: lines and line ends that straddle two pieces count as one.
TEST(DataSetCheckTest, CountsLinesAcrossThePiecesAFileIsReadIn) {
  const std::string x(kPiece - 1, 'x');
  struct Case {
    const char* what;
    std::string bytes;
    int lines;
  };
  const Case cases[] = {
      {"empty", "", 0},
      {"last line without CR LF", "a\r\nb", 2},
      {"empty lines", "\r\n\r\n", 2},
      {"a lone CR is no line end", "a\rb\nc\r", 1},
      {"CR LF split between two pieces", x + "\r\n" + "y\r\n", 2},
      {"CR at a piece's end, no LF after it", x + "\r" + "y\r\n", 1},
      {"CR LF starting the next piece", x + "x\r\n", 1},
      {"a line longer than three pieces", std::string(3 * kPiece + 5, 'x') + "\r\nz", 2},
  };
  for (const Case& c : cases) {
    MemoryFileSystem fs;
    fs.AddFile("C:\\D\\N4.txt", c.bytes);
    std::map<std::string, int> lines;
    ASSERT_TRUE(CountOldReleaseLines(fs, "C:\\D\\", &lines).ok()) << c.what;
    EXPECT_EQ(lines["N4.txt"], c.lines) << c.what;
  }
}

// An N1A.txt of more than a piece: lines of codes the dictionaries list (some with other
// leading zeros), "no code", and one code of KISHITU.TXT they lack, first on line `missing_at`.
std::string N1A(int lines, int missing_at) {
  std::string bytes;
  for (int n = 1; n <= lines; ++n) {
    const char* kishitu = n >= missing_at && n % 2 == 0 ? "2999" : "5010";
    bytes += "  1,   1.50,05,000," + std::string(kishitu) + ",101,000,0000\r\n";
  }
  return bytes;
}

void AddDictionaries(MemoryFileSystem& fs) {
  fs.AddFile("C:\\P\\MAJIRI.TXT",
             " 101,a                   ,    ,    ,    ,   1\r\n"
             " 005,b                   ,    ,    ,    ,   2\r\n");
  fs.AddFile("C:\\P\\SHITU.TXT", " 101,c                   ,    ,    ,    ,   1\r\n");
  fs.AddFile("C:\\P\\KISHITU.TXT", "5010,d                   ,    ,    ,    ,   1\r\n");
}

TEST(DataSetCheckTest, NamesEachMissingCodeOnceAtItsFirstLine) {
  MemoryFileSystem fs;
  AddDictionaries(fs);
  fs.AddFile("C:\\D\\N1A.txt", N1A(4000, 3001));
  DataSetCheck check;
  ASSERT_TRUE(CheckConvertedDataSet(fs, "C:\\D\\", "C:\\P\\", {}, &check).ok());
  ASSERT_EQ(check.missing_codes.size(), 1u);
  EXPECT_EQ(check.missing_codes[0].dictionary, "KISHITU.TXT");
  EXPECT_EQ(check.missing_codes[0].code, "2999");
  EXPECT_EQ(check.missing_codes[0].line, 3002);
}

TEST(DataSetCheckTest, GivesTheFirstRecordOfEachCode) {
  MemoryFileSystem fs;
  fs.AddFile("C:\\D\\N1A.txt", N1A(4000, 3001));
  std::map<std::pair<std::string, std::string>, int> records;
  ASSERT_TRUE(FirstRecordsOfCodes(fs, "C:\\D\\", &records).ok());
  EXPECT_EQ((records[{"KISHITU.TXT", "2999"}]), 3002);
  EXPECT_EQ((records[{"KISHITU.TXT", "5010"}]), 1);
  EXPECT_EQ((records[{"MAJIRI.TXT", "5"}]), 1);
  EXPECT_EQ((records[{"MAJIRI.TXT", "101"}]), 1);
}

// A failed read of the file is the check's failure, never a check passed on part of it.
TEST(DataSetCheckTest, AFailedReadFailsTheCheck) {
  MemoryFileSystem fs;
  AddDictionaries(fs);
  fs.AddFile("C:\\D\\N1A.txt", N1A(4000, 3001));
  fs.AddFault(testing::Fault::NthCall(2, {testing::FsOperation::kRead}));
  DataSetCheck check;
  EXPECT_FALSE(CheckConvertedDataSet(fs, "C:\\D\\", "C:\\P\\", {}, &check).ok());
}

// The check of a run reads each file once, side by side with the others when the data set is
// large, and must give what the checks one after another give: the missing codes in their order
// (N1.txt's first, each code once), every file's lines, the first records of N1A.txt's codes.
TEST(DataSetCheckTest, TheRunsCheckGivesWhatTheChecksOneAfterAnotherGive) {
  MemoryFileSystem memory;
  AddDictionaries(memory);
  // 102 is missing from MAJIRI.TXT in both files, first in N1.txt; 2999 from KISHITU.TXT in
  // N1A.txt alone.
  memory.AddFile("C:\\D\\N1.txt",
                 "  1,   1.00,1011015010,0000000000\r\n"
                 "  2,   1.00,1021015010,0000000000\r\n");
  memory.AddFile("C:\\D\\N1A.txt",
                 "  1,   1.00,102,101,5010,000,000,0000\r\n"
                 "  2,   1.00,101,101,2999,000,000,0000");
  // Enough bytes that the lines are counted on threads.
  memory.AddFile("C:\\D\\N6.txt", std::string(5 << 20, 'x') + "\r\ny\r\n");
  const std::map<std::string, int> records = {{"X1.TXT", 3}};

  DataSetCheck expected;
  ASSERT_TRUE(CheckConvertedDataSet(memory, "C:\\D\\", "C:\\P\\", records, &expected).ok());
  std::map<std::string, int> lines;
  ASSERT_TRUE(CountOldReleaseLines(memory, "C:\\D\\", &lines).ok());
  std::map<std::pair<std::string, std::string>, int> first_records;
  ASSERT_TRUE(FirstRecordsOfCodes(memory, "C:\\D\\", &first_records).ok());
  ASSERT_EQ(expected.missing_codes.size(), 2u);
  EXPECT_EQ(expected.missing_codes[0].file, "N1.txt");
  ASSERT_EQ(expected.mismatches.size(), 2u);

  SerializedFileSystem shared(memory);
  for (int threads : {1, 4}) {
    RunCheck got;
    ASSERT_TRUE(CheckRunResult(shared, "C:\\D\\", "C:\\P\\", records, threads, nullptr, &got).ok());
    ASSERT_EQ(got.check.missing_codes.size(), expected.missing_codes.size()) << threads;
    for (size_t i = 0; i < expected.missing_codes.size(); ++i) {
      const MissingCode &a = got.check.missing_codes[i], &b = expected.missing_codes[i];
      EXPECT_EQ(std::tie(a.dictionary, a.code, a.file, a.line),
                std::tie(b.dictionary, b.code, b.file, b.line))
          << threads << " threads, code " << i;
    }
    ASSERT_EQ(got.check.mismatches.size(), expected.mismatches.size()) << threads;
    for (size_t i = 0; i < expected.mismatches.size(); ++i)
      EXPECT_EQ(got.check.mismatches[i].lines, expected.mismatches[i].lines) << threads;
    EXPECT_EQ(got.lines, lines) << threads;
    EXPECT_TRUE(got.first_records_known) << threads;
    EXPECT_EQ(got.first_records, first_records) << threads;
  }
}

// A file that cannot be read fails the run's check as it fails the checks one after another;
// the counts of the other files are no passed check.
TEST(DataSetCheckTest, AFailedReadFailsTheRunsCheck) {
  MemoryFileSystem fs;
  AddDictionaries(fs);
  fs.AddFile("C:\\D\\N1A.txt", N1A(4000, 3001));
  fs.AddFile("C:\\D\\N4.txt", "a\r\n");
  testing::Fault fault = testing::Fault::OnNames("N1A.txt", {testing::FsOperation::kRead});
  fault.first = 2;
  fs.AddFault(fault);
  RunCheck got;
  Status s = CheckRunResult(fs, "C:\\D\\", "C:\\P\\", {{"X1.TXT", 4000}}, 1, nullptr, &got);
  EXPECT_FALSE(s.ok());
  EXPECT_NE(s.ToString().find("N1A.txt"), std::string::npos) << s.ToString();
  EXPECT_FALSE(got.first_records_known);
}

}  // namespace
}  // namespace ver4conv
