// A file system that passes every call on to another one, for a file system that changes what
// one or two calls do and leaves the rest as they are.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace ver4conv {

// Holds no state but the reference, so a derived class overrides only what it changes. Calls the
// target makes on itself stay inside the target and never come back through such an override.
class ForwardingFileSystem : public FileSystem {
 public:
  // `target` must outlive this and everything it gives.
  explicit ForwardingFileSystem(FileSystem& target) : target_(target) {}

  // Names are handed on unchanged, so a derived class that maps names must do so in every method
  // that takes one, queries like this included.
  bool Exists(const std::string& n) override { return target_.Exists(n); }
  bool IsFolder(const std::string& n) override { return target_.IsFolder(n); }
  int64_t FileLength(const std::string& n) override { return target_.FileLength(n); }
  Status ReadFile(const std::string& n, std::string* c) override { return target_.ReadFile(n, c); }
  // The caller gets the target's own file object, unwrapped. To act on single reads, a derived
  // class must wrap `*f` after this call; ReadFile does not pass through here.
  Status NewSequentialFile(const std::string& n, std::unique_ptr<SequentialFile>* f) override {
    return target_.NewSequentialFile(n, f);
  }
  Status NewWritableFile(const std::string& n, std::unique_ptr<WritableFile>* f) override {
    return target_.NewWritableFile(n, f);
  }
  Status ListPlainFiles(const std::string& f, std::vector<std::string>* n) override {
    return target_.ListPlainFiles(f, n);
  }
  Status ListFolderNames(const std::string& f, FolderNames* n) override {
    return target_.ListFolderNames(f, n);
  }
  Status CopyFile(const std::string& a, const std::string& b) override {
    return target_.CopyFile(a, b);
  }
  // The copying runs wholly in the target, so an override of CopyFile is not used for these files.
  // The default for `left` applies to calls made through this type, since C++ takes default
  // arguments from the static type, not from the override that runs.
  Status CopyPlainFiles(const std::string& a, const std::string& b, std::vector<std::string>* l,
                        FilesLeftInPlace* left = nullptr) override {
    return target_.CopyPlainFiles(a, b, l, left);
  }
  Status DeleteFile(const std::string& n) override { return target_.DeleteFile(n); }
  Status ReplaceFile(const std::string& a, const std::string& b) override {
    return target_.ReplaceFile(a, b);
  }
  // Passed on whole, so that the target makes the renames durable together: a file system that
  // changes what ReplaceFile does must change this as well.
  Status ReplaceFiles(const std::vector<FileRenaming>& r, size_t* replaced) override {
    return target_.ReplaceFiles(r, replaced);
  }
  Status LinkTarget(const std::string& n, std::string* t) override {
    return target_.LinkTarget(n, t);
  }
  Status CreateFolder(const std::string& n) override { return target_.CreateFolder(n); }
  Status RemoveFolder(const std::string& n) override { return target_.RemoveFolder(n); }
  Status RenameFolder(const std::string& f, const std::string& t) override {
    return target_.RenameFolder(f, t);
  }
  Status MoveFilesInto(const std::string& f, const std::string& t) override {
    return target_.MoveFilesInto(f, t);
  }
  // `*lock` is filled by the target, so releasing it later does not pass through this class.
  Status LockFolder(const std::string& f, const std::function<void()>& on_wait,
                    std::unique_ptr<FolderLock>* lock) override {
    return target_.LockFolder(f, on_wait, lock);
  }
  Status CheckPlaceForFile(const std::string& n) override { return target_.CheckPlaceForFile(n); }
  Status TryLockFile(const std::string& n, bool* held, std::unique_ptr<FolderLock>* lock) override {
    return target_.TryLockFile(n, held, lock);
  }
  bool SameFile(const std::string& a, const std::string& b) override {
    return target_.SameFile(a, b);
  }
  Status CheckName(const std::string& n) override { return target_.CheckName(n); }
  std::unique_ptr<RememberedNames> RememberNames(const std::string& f) override {
    return target_.RememberNames(f);
  }
  // This and SafeForThreads answer for the target alone: a derived class that adds unguarded state
  // still reports what the target reports unless it overrides them.
  bool OpenFilesStandAlone() const override { return target_.OpenFilesStandAlone(); }
  bool SafeForThreads() const override { return target_.SafeForThreads(); }
  // No drive or folder is kept here; the change is made on the target, which others may share.
  bool SetCurrentDrive(char l) override { return target_.SetCurrentDrive(l); }
  bool SetCurrentFolder(const std::string& n) override { return target_.SetCurrentFolder(n); }
  std::string CurrentFolder() override { return target_.CurrentFolder(); }

 private:
  // Not owned, and as a reference never rebound to another target.
  FileSystem& target_;
};

}  // namespace ver4conv
