// A file system that several threads may share: every call on it, and every call on a lock or
// remembrance it gave, runs alone on the file system underneath, which need not be safe for
// threads itself (its names are remembered in shared tables; the in-memory one keeps a
// journal). So do the calls on the files it opens, unless the file system underneath says they
// stand alone: then a thread that flushes a file to the disk holds up no other.
//
// The thread that is in a call may call again: a run told inside LockFolder that it must wait
// for the folder lets the window handle its events, which may list a folder.
#pragma once

#include <memory>
#include <mutex>
#include <optional>

#include "platform/file_system.h"

namespace ver4conv {

class SerializedFileSystem : public FileSystem {
 public:
  // `base` must outlive this and everything it gives.
  explicit SerializedFileSystem(FileSystem& base) : base_(base) {}

  bool Exists(const std::string& name) override;
  bool IsFolder(const std::string& name) override;
  int64_t FileLength(const std::string& name) override;
  Status ReadFile(const std::string& name, std::string* contents) override;
  Status NewSequentialFile(const std::string& name, std::unique_ptr<SequentialFile>* file) override;
  Status NewWritableFile(const std::string& name, std::unique_ptr<WritableFile>* file) override;
  Status ListPlainFiles(const std::string& folder, std::vector<std::string>* names) override;
  Status ListFolderNames(const std::string& folder, FolderNames* folders) override;
  Status CopyFile(const std::string& from, const std::string& to) override;
  Status CopyPlainFiles(const std::string& from_folder, const std::string& to_folder,
                        std::vector<std::string>* links_not_copied,
                        FilesLeftInPlace* left = nullptr) override;
  Status DeleteFile(const std::string& name) override;
  Status ReplaceFile(const std::string& from, const std::string& to) override;
  Status ReplaceFiles(const std::vector<FileRenaming>& renamings, size_t* replaced) override;
  Status LinkTarget(const std::string& name, std::string* target) override;
  Status CreateFolder(const std::string& name) override;
  Status RemoveFolder(const std::string& name) override;
  Status RenameFolder(const std::string& from, const std::string& to) override;
  Status MoveFilesInto(const std::string& from_folder, const std::string& to_folder) override;
  Status CheckPlaceForFile(const std::string& name) override;
  Status TryLockFile(const std::string& name, bool* held_elsewhere,
                     std::unique_ptr<FolderLock>* lock) override;
  // A run that waits here for another run to leave the folder holds up the other threads' file
  // work until it is let in.
  Status LockFolder(const std::string& folder, const std::function<void()>& on_wait,
                    std::unique_ptr<FolderLock>* lock) override;
  bool SameFile(const std::string& a, const std::string& b) override;
  Status CheckName(const std::string& name) override;
  std::unique_ptr<RememberedNames> RememberNames(const std::string& folder) override;
  bool SetCurrentDrive(char letter) override;
  bool SetCurrentFolder(const std::string& name) override;
  std::string CurrentFolder() override;
  bool OpenFilesStandAlone() const override { return true; }
  bool SafeForThreads() const override { return true; }

 private:
  FileSystem& base_;
  // Shared with the objects it gives, which may outlive it.
  std::shared_ptr<std::recursive_mutex> mutex_ = std::make_shared<std::recursive_mutex>();
};

// `fs` itself when several threads may call it at once; otherwise `*serialized`, made over it.
inline FileSystem& SharedBetweenThreads(FileSystem& fs,
                                        std::optional<SerializedFileSystem>* serialized) {
  return fs.SafeForThreads() ? fs : serialized->emplace(fs);
}

}  // namespace ver4conv
