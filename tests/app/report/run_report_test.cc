#include "app/report/run_report.h"

#include <gtest/gtest.h>

#include "platform/encoding.h"
#include "support/memory_file_system.h"

namespace ver4conv {
namespace {

std::vector<std::string> Rows(const std::string& csv) {
  std::vector<std::string> rows;
  size_t from = 3, end;  // after the BOM
  while ((end = csv.find("\r\n", from)) != std::string::npos) {
    rows.push_back(csv.substr(from, end - from));
    from = end + 2;
  }
  return rows;
}

// A spreadsheet cell holds 32,767 characters: a longer message is cut and says so, and no row
// is broken over lines.
TEST(RunReportTest, NoCellHoldsMoreThanASpreadsheetCellAndEachRowIsOneLine) {
  DataSetOutcome o;
  o.relative_path = "a";
  o.result = DataSetResult::kFailed;
  o.message = std::string(40000, 'x') + "\n" + Sjis("二行目");
  o.notices.assign(3, Sjis("X12.TXT 1件目: ") + std::string(70000, 'y'));
  for (const std::string& csv : {ReportCsv({o}), ReportDetailCsv({o})}) {
    for (const std::string& row : Rows(csv)) {
      // In UTF-16 units, as a spreadsheet counts them; no field here holds a comma.
      size_t cell = 0;
      for (char c : row) {
        const unsigned char b = static_cast<unsigned char>(c);
        cell = c == ',' ? 0 : (b & 0xC0) == 0x80 ? cell : cell + 1;
        ASSERT_LE(cell, 32767u + 2);  // with its quotes
      }
    }
  }
  std::vector<std::string> rows = Rows(ReportCsv({o}));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NE(rows[1].find("…(長すぎるため以下を省略。明細を見てください)"), std::string::npos);
  EXPECT_EQ(Rows(ReportDetailCsv({o})).size(), 4u);  // the heading and a row a notice
}

// Every field is quoted, so that the commas and quotes of messages and names keep each field
// whole when a spreadsheet opens the file: a quote inside is doubled, a line end becomes " / ".
TEST(RunReportTest, AQuoteInAFieldIsDoubledAndCommasAndLineEndsStayInside) {
  DataSetOutcome outcome;
  outcome.relative_path = "a,b";
  outcome.result = DataSetResult::kFailed;
  outcome.message = "C:\\OUT\\N1.txt: \"x\"\nnext";
  std::vector<std::string> rows = Rows(ReportCsv({outcome}));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].substr(0, 6), "\"a,b\",") << rows[1];
  EXPECT_NE(rows[1].find("\"C:\\OUT\\N1.txt: \"\"x\"\" / next\""), std::string::npos) << rows[1];
}

TEST(RunReportTest, TheDetailFileLiesBesideTheReport) {
  EXPECT_EQ(ReportDetailName("C:\\R\\r.csv"), Sjis("C:\\R\\r_明細.csv"));
  EXPECT_EQ(ReportDetailName("C:\\R\\r.CSV"), Sjis("C:\\R\\r_明細.csv"));
  EXPECT_EQ(ReportDetailName("C:\\R\\report"), Sjis("C:\\R\\report_明細.csv"));
}

// A report replaces the files of an earlier one in one step: a write that fails half way leaves
// the earlier file whole, never emptied, and no temporary beside it.
TEST(RunReportTest, AFailedWriteLeavesTheEarlierReportWhole) {
  DataSetOutcome outcome;
  outcome.relative_path = ".";
  outcome.result = DataSetResult::kConverted;
  outcome.notices.assign(2, Sjis("X5.TXT 1件目: 注意"));
  const std::string detail = Sjis("C:\\R\\r_明細.csv");
  for (const char* failing : {"r.csv", "r_"}) {
    SCOPED_TRACE(failing);
    testing::MemoryFileSystem fs;
    fs.AddFile("C:\\R\\r.csv", "old report");
    fs.AddFile(detail, "old detail");
    testing::Fault fault = testing::Fault::OnNames(
        Sjis(failing), {testing::FsOperation::kAppend, testing::FsOperation::kClose});
    fs.AddFault(fault);
    EXPECT_FALSE(WriteReport(fs, "C:\\R\\r.csv", outcome).ok());
    const bool report_failed = std::string(failing) == "r.csv";
    EXPECT_EQ(*fs.Contents("C:\\R\\r.csv"), report_failed ? "old report" : ReportCsv({outcome}));
    EXPECT_EQ(*fs.Contents(detail), "old detail");
    EXPECT_EQ(fs.Snapshot("C:\\R\\").size(), 2u);
  }
  testing::MemoryFileSystem fs;
  fs.AddFile("C:\\R\\r.csv", "old report");
  ASSERT_TRUE(WriteReport(fs, "C:\\R\\r.csv", outcome).ok());
  EXPECT_EQ(*fs.Contents("C:\\R\\r.csv"), ReportCsv({outcome}));
  EXPECT_EQ(*fs.Contents(detail), ReportDetailCsv({outcome}));
}

}  // namespace
}  // namespace ver4conv
