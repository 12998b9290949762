// The entries a run added to the old release's dictionaries, as the window lists them.
#pragma once

#include <string>
#include <vector>

#include "soil/old_soil_dictionaries.h"

namespace ver4conv {

// Shift-JIS: a heading line, then one line per entry with its dictionary, code and term as
// stored; empty when there are none.
std::string AddedEntriesReport(const std::vector<AddedEntry>& entries);

}  // namespace ver4conv
