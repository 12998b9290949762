// Whole folders of the machine handled by native name (UTF-8), for the demo that lays out the
// bundled example: never the data sets, which go through FileSystem. Every call reports its
// failure; none throws. The names in a failure's Status are native UTF-8 paths.
#pragma once

#include <string>
#include <vector>

#include "base/status.h"

namespace ver4conv {

// The path made absolute against the current folder, without "." and ".." levels and without a
// final separator.
std::string NormalNativePath(const std::string& path);

// Creates the folder and every missing level above it.
Status MakeNativeFolders(const std::string& path);
// True when the folder holds no entry at all.
Status NativeFolderIsEmpty(const std::string& path, bool* empty);
bool NativeEntryExists(const std::string& path);
// Removes the entry and everything in it; a missing entry is no failure.
Status RemoveNativeTree(const std::string& path);
// Copies the folder with everything in it to `to`, which must not exist yet.
Status CopyNativeTree(const std::string& from, const std::string& to);
Status ReadNativeFile(const std::string& path, std::string* bytes);
// Creates or replaces the file with exactly these bytes.
Status WriteNativeFile(const std::string& path, const std::string& bytes);
// The names of the plain files of a folder, sorted.
Status ListNativeFiles(const std::string& folder, std::vector<std::string>* names);

}  // namespace ver4conv
