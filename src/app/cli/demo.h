// "ver4conv --demo [DIR] [--keep]": the bundled example converted from start to finish.
#pragma once

#include <string>

namespace ver4conv {

// Lays out a copy of the example data set and pattern folders in `folder` (a new temporary
// folder when empty), writes the settings files naming the copies, converts the data set into
// `folder`/out and lists what was written. A temporary folder is removed at the end unless
// `keep`; a kept one is named. Returns the exit status (app/cli/exit_code.h).
int RunDemo(const std::string& folder, bool keep);

// Where the examples are: beside the program (the Windows release), in share/ver4conv/examples
// beside its bin folder (an installed package), or else in the sources it was built from.
std::string ExamplesFolder();

}  // namespace ver4conv
