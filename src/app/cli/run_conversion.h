// One conversion started from the command line: start-up, then the Execute command.
#pragma once

#include <optional>
#include <string>

namespace ver4conv {

struct ConversionRequest {
  std::string source;          // as given (UTF-8)
  std::string destination;     // as given (UTF-8)
  std::optional<bool> answer;  // --yes / --no
  std::string system_folder;   // native; empty for the platform's
  std::string report;          // --report FILE as given; empty for none
  bool dry_run = false;        // --dry-run
};

// The exit status (app/cli/exit_code.h).
int RunConversionFromCommandLine(const ConversionRequest& request);

}  // namespace ver4conv
