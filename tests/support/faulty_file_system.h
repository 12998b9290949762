// A file system that forwards to a real one and fails one chosen kind of operation, for the
// tests that guard against a failure halfway (a write that fails, a rename that fails).
#pragma once

#include <string>

#include "platform/file_system.h"

namespace ver4conv::testing {

class FaultyFileSystem : public FileSystem {
 public:
  enum class Fault { kNone, kAppend, kSync, kReplace, kDelete, kCreate };

  explicit FaultyFileSystem(FileSystem& target) : target_(target) {}
  Fault fault = Fault::kNone;
  // Only names holding this text fail (all names when empty).
  std::string only;
  // LockFolder tells its caller that it waits before taking the lock.
  bool lock_busy = false;

  bool Exists(const std::string& n) override { return target_.Exists(n); }
  bool IsFolder(const std::string& n) override { return target_.IsFolder(n); }
  int64_t FileLength(const std::string& n) override { return target_.FileLength(n); }
  Status ReadFile(const std::string& n, std::string* c) override { return target_.ReadFile(n, c); }
  Status NewWritableFile(const std::string& n, WriteMode m,
                         std::unique_ptr<WritableFile>* f) override;
  Status ListPlainFiles(const std::string& f, std::vector<std::string>* n) override {
    return target_.ListPlainFiles(f, n);
  }
  Status ListFolders(const std::string& f, std::vector<std::string>* n) override {
    return target_.ListFolders(f, n);
  }
  Status CopyFile(const std::string& a, const std::string& b) override {
    return target_.CopyFile(a, b);
  }
  Status CopyPlainFiles(const std::string& a, const std::string& b,
                        std::vector<std::string>* l) override {
    return target_.CopyPlainFiles(a, b, l);
  }
  Status DeleteFile(const std::string& n) override {
    return Fails(Fault::kDelete, n) ? Injected(n) : target_.DeleteFile(n);
  }
  Status ReplaceFile(const std::string& a, const std::string& b) override {
    return Fails(Fault::kReplace, b) ? Injected(b) : target_.ReplaceFile(a, b);
  }
  Status LinkTarget(const std::string& n, std::string* t) override {
    return target_.LinkTarget(n, t);
  }
  Status CreateFolder(const std::string& n) override { return target_.CreateFolder(n); }
  Status LockFolder(const std::string& f, const std::function<void()>& on_wait,
                    std::unique_ptr<FolderLock>* lock) override {
    // As if another run held the folder for a moment.
    if (lock_busy && on_wait) on_wait();
    return target_.LockFolder(f, on_wait, lock);
  }
  bool SameFile(const std::string& a, const std::string& b) override {
    return target_.SameFile(a, b);
  }
  Status CheckName(const std::string& n) override { return target_.CheckName(n); }
  bool SetCurrentDrive(char l) override { return target_.SetCurrentDrive(l); }
  bool SetCurrentFolder(const std::string& n) override { return target_.SetCurrentFolder(n); }
  std::string CurrentFolder() override { return target_.CurrentFolder(); }

  bool Fails(Fault kind, const std::string& name) const {
    return fault == kind && (only.empty() || name.find(only) != std::string::npos);
  }
  static Status Injected(const std::string& name) {
    return Status::Error(name, "injected failure");
  }

 private:
  FileSystem& target_;
};

}  // namespace ver4conv::testing
