// The CSV report: every field quoted, so that the commas, line ends and quotes of messages and
// names keep each field whole when Excel opens the file.
#include "app/cli/batch_report.h"

#include <gtest/gtest.h>

#include "app/cli/data_set_outcome.h"

namespace ver4conv {
namespace {

TEST(BatchReportTest, AQuoteInAFieldIsDoubledAndCommasAndLineEndsStayInside) {
  DataSetOutcome outcome;
  outcome.relative_path = "a,b";
  outcome.result = DataSetResult::kFailed;
  outcome.message = "C:\\OUT\\N1.txt: \"x\"\nnext";
  const std::string csv = ReportCsv({outcome});
  const std::string row = csv.substr(csv.find("\r\n") + 2);
  EXPECT_EQ(row.substr(0, row.find(",\"\",\"\",\"\",\"\",\"\"")),
            "\"a,b\",\"失敗\",\"C:\\OUT\\N1.txt: \"\"x\"\"\nnext\"")
      << row;
}

}  // namespace
}  // namespace ver4conv
