#include "app/form/folder_listing.h"

#include "platform/error_texts.h"
#include "textio/folder_helpers.h"

namespace ver4conv {

std::optional<FolderListing> ListFolderLevels(FileSystem& fs, const std::string& requested) {
  std::string path = requested;
  if (path.size() == 2 && path[1] == ':') path += "\\";
  // The levels: "C:", "A", "B" (an empty last piece after a final "\").
  std::vector<std::string> levels = SplitAtChars(path, "\\");
  while (levels.size() > 1 && levels.back().empty()) levels.pop_back();
  FolderListing listing;
  listing.path = levels[0] + "\\";
  for (size_t i = 1; i < levels.size(); ++i) listing.path += (i > 1 ? "\\" : "") + levels[i];
  FolderNames children;
  if (!fs.IsFolder(listing.path) || !fs.ListFolderNames(listing.path, &children).ok())
    return std::nullopt;

  // Each open level one step further in, the folders inside the last one a step further still.
  std::string level = levels[0] + "\\";
  for (size_t i = 0; i < levels.size(); ++i) {
    if (i > 0) level += (i > 1 ? "\\" : "") + levels[i];
    std::string shown = i == 0 ? levels[0] + "\\" : levels[i];
    listing.lines.push_back(FolderLine::Openable(std::string(i * 2, ' ') + "[-] " + shown));
    listing.opens.push_back(level);
  }
  std::string indent(levels.size() * 2, ' ');
  for (const std::string& child : children.names) {
    listing.lines.push_back(FolderLine::Openable(indent + "[+] " + child));
    listing.opens.push_back(levels.size() == 1 ? listing.path + child
                                               : listing.path + "\\" + child);
  }
  // After the others: their names sort by another encoding, and the keys pass over none.
  for (const std::string& child : children.unnameable) {
    listing.lines.push_back(
        FolderLine::Disabled(indent + "[+] " + child, Cause(Errors().folder_not_nameable)));
    listing.opens.push_back("");
  }
  listing.current = static_cast<int>(levels.size()) - 1;
  return listing;
}

}  // namespace ver4conv
