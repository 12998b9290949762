// Runs a program as a process, as a user would from a shell, and collects what it printed.
#pragma once

#include <string>
#include <vector>

namespace ver4conv::testing {

struct ProcessResult {
  int exit_status = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Standard input is /dev/null, so the program sees no terminal.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& working_folder = "");

// Every file, folder and link below `native_folder`, with file contents, as one comparable text.
std::string TreeSnapshot(const std::string& native_folder);

}  // namespace ver4conv::testing
