// The report of a run to hand on, in two CSV files in UTF-8 with a BOM (so that Excel on a
// Japanese Windows opens them as they are), each row one line, so that they can be sorted and
// filtered: the report itself, one row per data set with its counts, and the detail file beside
// it ("NAME_明細.csv"), one row per file counted, entry added, notice and finding of the check.
// No cell holds more than a spreadsheet cell can (32,767 characters). The command line writes it
// for --report, the windows for the results dialog's save.
#pragma once

#include <string>
#include <vector>

#include "app/report/data_set_outcome.h"
#include "platform/file_system.h"

namespace ver4conv {

// The result of the check, one finding a line (UTF-8); empty when it was not run.
std::string CheckText(const DataSetOutcome& outcome);
// The result as the report and the progress lines name it (UTF-8).
const char* ResultText(DataSetResult result);

// The whole files: BOM, a heading row, the rows, lines ending in CR LF.
std::string ReportCsv(const std::vector<DataSetOutcome>& outcomes);
std::string ReportDetailCsv(const std::vector<DataSetOutcome>& outcomes);
// The detail file's name beside the report `report` (Shift-JIS): "r.csv" gives "r_明細.csv".
std::string ReportDetailName(const std::string& report);
// Both written through `fs`, the report to `name` (Windows form), the detail file beside it.
// Each replaces its file in one step: a failure leaves an earlier file as it was.
Status WriteReport(FileSystem& fs, const std::string& name,
                   const std::vector<DataSetOutcome>& outcomes);
// The report of one data set, without copying its lists.
Status WriteReport(FileSystem& fs, const std::string& name, const DataSetOutcome& outcome);

}  // namespace ver4conv
