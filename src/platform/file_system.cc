#include "platform/file_system.h"

#include <algorithm>
#include <cctype>

namespace ver4conv {

void SortRegardlessOfCase(std::vector<std::string>* names) {
  std::sort(names->begin(), names->end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return std::tolower(static_cast<unsigned char>(x)) <
             std::tolower(static_cast<unsigned char>(y));
    });
  });
}

Status FileSystem::ListFolders(const std::string& folder, std::vector<std::string>* names) {
  FolderNames folders;
  Status s = ListFolderNames(folder, &folders);
  *names = std::move(folders.names);
  return s;
}

Status CopyThroughFileSystem(FileSystem& fs, const std::string& from, const std::string& to) {
  std::string contents;
  Status s = fs.ReadFile(from, &contents);
  if (!s.ok()) return s;
  std::unique_ptr<WritableFile> file;
  s = fs.NewWritableFile(to, &file);
  if (s.ok()) s = file->Append(contents);
  if (s.ok()) s = file->Close();
  return s;
}

}  // namespace ver4conv
