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
};

// The exit status: 0 converted, 1 refused or answered No, 2 wrong usage, 3 failed.
int RunConversionFromCommandLine(const ConversionRequest& request);

}  // namespace ver4conv
