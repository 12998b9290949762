// Helpers of the Execute command for folder names and folders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace ver4conv {

// The total number of occurrences in `text` of each character of `chars` (whole characters).
int16_t CountChars(const std::string& text, const std::string& chars);

// `text` cut at every character that belongs to `separators`: with k separators, k + 1 pieces
// (element 0 is the old list's slot 1). Empty pieces are kept; an empty text gives one.
std::vector<std::string> SplitAtChars(const std::string& text, const std::string& separators);

// The plain files matching `pattern` ("FOLDER\*.*"), each name with blanks at both ends
// removed, in the order the file system lists them.
Status ListFiles(FileSystem& fs, const std::string& pattern, std::vector<std::string>* names);

}  // namespace ver4conv
