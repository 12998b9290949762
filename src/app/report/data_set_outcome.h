// What one data set's run gave, for the progress lines, the summary, the results dialog and the
// report.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/data_set_check.h"
#include "soil/old_soil_dictionaries.h"

namespace ver4conv {

enum class DataSetResult { kConverted, kRefused, kFailed, kInterrupted };

struct DataSetOutcome {
  std::string relative_path;  // Shift-JIS, levels joined by "\"; "." for the root itself
  // UTF-8: the relative path of a folder whose name has no Shift-JIS form, as it is spelt;
  // empty for any other.
  std::string shown_path;
  DataSetResult result = DataSetResult::kFailed;
  std::string message;                 // Shift-JIS: the boxes the run showed, one a line
  std::map<std::string, int> records;  // Ver4 file -> records read
  std::map<std::string, int> lines;    // old-release file -> lines written
  std::vector<AddedEntry> added;
  // Of each entry of `added`, the X1.TXT record it was added for (from 1), 0 when not known (the
  // run failed before N1A.txt was written).
  std::vector<int> added_for_record;
  std::vector<std::string> notices;  // Shift-JIS
  bool checked = false;
  DataSetCheck check;
  bool answered_no = false;
};

// The relative path as a person reads it (UTF-8).
std::string ShownPath(const DataSetOutcome& outcome);

}  // namespace ver4conv
