#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cctype>

#include "platform/drive_table.h"

namespace ver4conv {
namespace {

bool IsFolderPath(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The real path of `path`: links and "." / ".." resolved as far as the path exists, the part
// that does not exist yet appended as it stands.
std::string Canonical(const std::string& path) {
  std::string head = path;
  std::string tail;
  for (;;) {
    char buffer[PATH_MAX];
    if (realpath(head.c_str(), buffer) != nullptr) {
      std::string real = buffer;
      if (tail.empty()) return real;
      if (real != "/") real += '/';
      real += tail;
      return real;
    }
    size_t slash = head.find_last_of('/');
    if (slash == std::string::npos || head == "/") return path;
    std::string leaf = head.substr(slash + 1);
    if (!leaf.empty()) {
      if (!tail.empty()) leaf += '/';
      tail.insert(0, leaf);
    }
    head = slash == 0 ? "/" : head.substr(0, slash);
  }
}

}  // namespace

DriveTable::DriveTable() { roots_['Z'] = "/"; }

DriveTable DriveTable::Load(const std::string& native_system_folder) {
  DriveTable table;
  std::string drives = native_system_folder + "/drives";
  DIR* dir = opendir(drives.c_str());
  if (dir == nullptr) return table;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name.size() != 2 || name[1] != ':' || !std::isalpha(static_cast<unsigned char>(name[0])))
      continue;
    std::string root = drives + "/" + name;
    if (IsFolderPath(root)) table.Map(name[0], root);
  }
  closedir(dir);
  return table;
}

std::string DriveTable::DisplayName(char letter) const {
  std::optional<std::string> root = Root(letter);
  // Where the entry leads: a link's target (through every link), a folder itself.
  return root ? LastFolderName(Canonical(*root), letter) : "";
}

std::optional<std::string> DriveTable::ToWindowsName(const std::string& native_absolute) const {
  // A name typed into a box may be empty or relative: it names no place on any drive.
  if (native_absolute.empty() || native_absolute[0] != '/') return std::nullopt;
  std::string path = Canonical(native_absolute);
  bool final_slash = native_absolute.size() > 1 && native_absolute.back() == '/';
  char best_letter = 0;
  std::string best_root;
  for (const auto& [letter, root] : roots_) {
    std::string real = Canonical(root);
    bool inside = real == "/" || path == real ||
                  (path.size() > real.size() && path.compare(0, real.size(), real) == 0 &&
                   path[real.size()] == '/');
    if (inside && (best_letter == 0 || real.size() > best_root.size())) {
      best_letter = letter;
      best_root = real;
    }
  }
  if (best_letter == 0) return std::nullopt;
  std::string rest = best_root == "/" ? path.substr(1) : path.substr(best_root.size());
  if (!rest.empty() && rest[0] == '/') rest.erase(0, 1);
  for (char& c : rest)
    if (c == '/') c = '\\';
  std::string name = std::string(1, best_letter) + ":\\" + rest;
  if (final_slash && name.back() != '\\') name += '\\';
  return name;
}

}  // namespace ver4conv
