// "ver4conv batch": every data set under a folder tree, converted into the same relative path
// under another, one after another in sorted order of the relative paths.
#pragma once

#include <optional>
#include <string>

namespace ver4conv {

struct BatchRequest {
  std::string source_root;       // as given (UTF-8)
  std::string destination_root;  // as given (UTF-8)
  std::optional<bool> answer;    // --yes / --no
  std::string system_folder;     // native; empty for the platform's
  int jobs = 1;
  std::string report;  // as given; empty for the default beside the data sets
  bool dry_run = false;
};

// The exit status: 0 when every data set was converted, 3 when any failed, 1 when any was
// refused and none failed (app/cli/exit_code.h for the rest).
int RunBatchFromCommandLine(const BatchRequest& request);

}  // namespace ver4conv
