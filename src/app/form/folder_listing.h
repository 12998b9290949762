// What a folder list shows, in the manner of the old release's: the path itself from the drive
// down, one open level a line, then the folders inside it. Each line opens a path, except the
// greyed lines of folders the system cannot name, which come last.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/form/folder_line.h"
#include "platform/file_system.h"

namespace ver4conv {

struct FolderListing {
  std::string path;  // without a final "\" except for a root ("C:\")
  std::vector<FolderLine> lines;
  std::vector<std::string> opens;  // the path each line opens; empty for a disabled line
  int current = 0;                 // the line of `path` itself
};

// The listing of `path` ("C:\A\B" or "C:\", with or without a final "\"; "C:" is its root).
// Nothing when it is not a folder that can be listed.
std::optional<FolderListing> ListFolderLevels(FileSystem& fs, const std::string& path);

}  // namespace ver4conv
