// "ver4conv demo [DIR]": the bundled example converted from start to finish.
#pragma once

#include <string>

namespace ver4conv {

// Lays out a copy of the example data set and pattern folders in `folder` (a new temporary
// folder when empty), writes the settings files naming the copies, converts the data set into
// `folder`/out and lists what was written. Returns the exit status.
int RunDemo(const std::string& folder);

}  // namespace ver4conv
