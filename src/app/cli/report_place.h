// Where a report may go: never inside a data set folder the run converts, where it would become
// one of the data set's files.
#pragma once

#include <string>

namespace ver4conv {

// True when the file `report` lies in `folder` or below it (Windows-form Shift-JIS names, letters
// compared regardless of case as Windows compares them).
bool ReportLiesIn(const std::string& report, const std::string& folder);

}  // namespace ver4conv
