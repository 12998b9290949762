// A small file the command line writes in one piece (a report, a preview's settings).
#pragma once

#include <string>

#include "platform/file_system.h"

namespace ver4conv {

// Creates `name` (or empties it) and writes `bytes`; the close is checked too, so that a full
// disk is never taken for a written file.
Status WriteWholeFile(FileSystem& fs, const std::string& name, const std::string& bytes);

}  // namespace ver4conv
