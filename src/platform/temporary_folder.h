// A new, empty folder of the user's temporary folder, for the demo and the tests.
#pragma once

#include <string>

#include "base/status.h"

namespace ver4conv {

// Creates a folder named `prefix` plus a unique ending; `*native` is its absolute path (UTF-8).
Status MakeTemporaryFolder(const std::string& prefix, std::string* native);

}  // namespace ver4conv
