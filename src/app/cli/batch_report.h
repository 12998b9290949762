// The report of a run to hand on: one CSV row per data set, in UTF-8 with a BOM so that Excel on
// a Japanese Windows opens it as it is, and the short summary on standard output.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/data_set_outcome.h"
#include "platform/file_system.h"

namespace ver4conv {

// The result of the check, one finding a line (UTF-8); empty when it was not run.
std::string CheckText(const DataSetOutcome& outcome);
// The result as the report and the progress lines name it (UTF-8).
const char* ResultText(DataSetResult result);

// The whole file: BOM, a heading row, a row per data set, lines ending in CR LF.
std::string ReportCsv(const std::vector<DataSetOutcome>& outcomes);
// Written through `fs` to `name` (Windows form).
Status WriteReport(FileSystem& fs, const std::string& name,
                   const std::vector<DataSetOutcome>& outcomes);

void PrintSummary(std::FILE* out, const std::vector<DataSetOutcome>& outcomes, bool dry_run);

}  // namespace ver4conv
