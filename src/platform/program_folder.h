// The folder of the running program, for what ships beside it (the examples of a release).
#pragma once

#include <string>

namespace ver4conv {

// Native path (UTF-8), without a final separator; empty when the system does not say.
std::string ProgramFolder();

}  // namespace ver4conv
