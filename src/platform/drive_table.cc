// What the drive table is on every system; how it is filled and how it names a native path
// are in the files for each system.
#include "platform/drive_table.h"

#include <cctype>

namespace ver4conv {

void DriveTable::Map(char letter, const std::string& native_root) {
  roots_[static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))] = native_root;
}

std::optional<std::string> DriveTable::Root(char letter) const {
  auto it = roots_.find(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
  if (it == roots_.end()) return std::nullopt;
  return it->second;
}

std::vector<char> DriveTable::Letters() const {
  std::vector<char> letters;
  for (const auto& [letter, root] : roots_) letters.push_back(letter);
  return letters;
}

std::string DriveTable::LastFolderName(const std::string& path, char letter) {
  std::string trimmed = path;
  while (!trimmed.empty() && (trimmed.back() == '/' || trimmed.back() == '\\')) trimmed.pop_back();
  size_t cut = trimmed.find_last_of("/\\");
  std::string last = cut == std::string::npos ? trimmed : trimmed.substr(cut + 1);
  bool own_name = last.size() == 2 && last[1] == ':' &&
                  std::toupper(static_cast<unsigned char>(last[0])) ==
                      std::toupper(static_cast<unsigned char>(letter));
  return own_name ? "" : last;
}

}  // namespace ver4conv
