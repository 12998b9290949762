// The results dialog's list saved whole: every addition and every notice of the run, one a row,
// in UTF-8 with a BOM (as Excel on a Japanese Windows opens it) and CR LF line ends.
#pragma once

#include <string>

#include "app/form/run_results.h"
#include "platform/file_system.h"

namespace ver4conv {

std::string RunResultsCsv(const RunResults& results);
// Written through `fs` to `name` (Windows form).
Status WriteRunResultsCsv(FileSystem& fs, const std::string& name, const RunResults& results);

}  // namespace ver4conv
