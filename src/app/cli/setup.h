// "ver4conv setup": writes the two settings files that name the pattern folders, or shows what
// the tool would use.
#pragma once

#include <string>

namespace ver4conv {

struct SetupRequest {
  std::string ver4_patterns;  // as given (UTF-8), for Patdat32.ini
  std::string old_patterns;   // as given (UTF-8), for Patdat.ini
  std::string system_folder;  // native; empty for the platform's
  bool show = false;          // print the settings instead of writing them
};

// Writing: both folders must exist and the old one must hold MAJIRI.TXT, SHITU.TXT and
// KISHITU.TXT. Each file becomes "[PATDAT]", the folder in Windows form with its final "\", and
// the lines after the second of the file it replaces, in Shift-JIS with CR LF; it is replaced
// atomically and read back as start-up reads it. The system folder is created when missing.
// Returns the exit status (app/cli/exit_code.h).
int RunSetup(const SetupRequest& request);

}  // namespace ver4conv
