/*
 * Turns a folder tree into one text, an entry for each link, folder and file with its bytes, so
 * two trees can be compared as strings.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/run_process.h"
#include "support/test_folder.h"

namespace ver4conv::testing {

std::string TreeSnapshot(const std::string& native_folder) {
  namespace fs = std::filesystem;
  fs::path root = Path(native_folder);
  std::vector<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::string name = Utf8(fs::relative(entry.path(), root));
    // Links are tested first because is_directory follows them: a link to a folder would be listed
    // as a folder.
    if (entry.is_symlink()) {
      entries.push_back("link " + name + " -> " + Utf8(fs::read_symlink(entry.path())));
    } else if (entry.is_directory()) {
      entries.push_back("folder " + name);
    } else {
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      entries.push_back("file " + name + " = " + bytes.str());
    }
  }
  // Directory order is unspecified; sorting makes equal trees give equal texts.
  std::sort(entries.begin(), entries.end());
  std::string snapshot;
  for (const std::string& e : entries) snapshot += e + "\n";
  return snapshot;
}

}  // namespace ver4conv::testing
