// Helpers of the Execute command for folder names and folders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace ver4conv {

// `text` cut at every character that belongs to `separators`: with k separators, k + 1 pieces
// (element 0 is the old list's slot 1). Empty pieces are kept; an empty text gives one.
std::vector<std::string> SplitAtChars(const std::string& text, const std::string& separators);

}  // namespace ver4conv
