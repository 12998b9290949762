#include "platform/file_system.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace ver4conv {

void SortRegardlessOfCase(std::vector<std::string>* names) {
  std::sort(names->begin(), names->end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return std::tolower(static_cast<unsigned char>(x)) <
             std::tolower(static_cast<unsigned char>(y));
    });
  });
}

std::unique_ptr<RememberedNames> FileSystem::RememberNames(const std::string& /*folder*/) {
  // A file system that looks names up cheaply remembers nothing.
  return std::make_unique<RememberedNames>();
}

Status FileSystem::ReplaceFiles(const std::vector<FileRenaming>& renamings, size_t* replaced) {
  // Each rename durable on its own, as ReplaceFile makes it.
  *replaced = 0;
  for (const FileRenaming& renaming : renamings) {
    Status s = ReplaceFile(renaming.from, renaming.to);
    if (!s.ok()) return s;
    ++*replaced;
  }
  return Status::Ok();
}

Status FileSystem::ListFolders(const std::string& folder, std::vector<std::string>* names) {
  FolderNames folders;
  Status s = ListFolderNames(folder, &folders);
  *names = std::move(folders.names);
  return s;
}

Status CopyThroughFileSystem(FileSystem& fs, const std::string& from, const std::string& to) {
  std::unique_ptr<SequentialFile> source;
  Status s = fs.NewSequentialFile(from, &source);
  if (!s.ok()) return s;
  // Opening the copy empties it: were it the source itself, the source would be lost.
  if (fs.SameFile(from, to)) return Status::Ok();
  std::unique_ptr<WritableFile> file;
  s = fs.NewWritableFile(to, &file);
  if (!s.ok()) return s;
  std::unique_ptr<char[]> scratch(new char[kReadChunkSize]);
  for (;;) {
    std::string_view got;
    s = source->Read(kReadChunkSize, &got, scratch.get());
    if (!s.ok() || got.empty()) break;
    s = file->Append(got);
    if (!s.ok()) break;
  }
  Status closed = file->Close();
  return s.ok() ? closed : s;
}

}  // namespace ver4conv
