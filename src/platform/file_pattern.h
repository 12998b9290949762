// Listing the plain files of a folder that match a pattern such as "C:\DATA\SITE1\*.*".
#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace ver4conv {

// The names (without folder) of the plain files that match the pattern's last name, in the
// order the file system lists them. "*.*" and "*" match every name, as on Windows; otherwise "*"
// and "?" are wildcards and letters match regardless of case.
Status ListMatchingFiles(FileSystem& fs, const std::string& pattern,
                         std::vector<std::string>* names);

}  // namespace ver4conv
