// The short summary of a batch on standard output; the report files are written by the report
// writer the windows share.
#pragma once

#include <cstdio>
#include <vector>

#include "app/cli/data_set_outcome.h"
#include "app/report/run_report.h"

namespace ver4conv {

void PrintSummary(std::FILE* out, const std::vector<DataSetOutcome>& outcomes, bool dry_run);

}  // namespace ver4conv
