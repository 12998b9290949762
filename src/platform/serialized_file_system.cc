/*
 * Lets several threads share one FileSystem by passing calls on to it under a single recursive
 * mutex. What the base hands out is wrapped too: open files, folder locks and remembered names
 * keep a share in the same mutex and take it for their calls and for their destruction, which may
 * act on the base. Open files go out bare when OpenFilesStandAlone is true. The lock covers one
 * call at a time, so another thread's call may come between two calls of a sequence.
 */
#include "platform/serialized_file_system.h"

#include <algorithm>
#include <utility>

namespace ver4conv {
namespace {

using Mutex = std::shared_ptr<std::recursive_mutex>;
using Guard = std::lock_guard<std::recursive_mutex>;

// Owns the base file and shares the mutex, which therefore lasts as long as the wrapper even if
// the file system object goes first.
class SerializedWritableFile : public WritableFile {
 public:
  SerializedWritableFile(std::unique_ptr<WritableFile> base, Mutex mutex)
      : base_(std::move(base)), mutex_(std::move(mutex)) {}
  ~SerializedWritableFile() override {
    Guard guard(*mutex_);
    // Ended here and not with the members: the base file's destructor must run while the guard is
    // held, and the guard must let go while mutex_ still exists.
    base_.reset();
  }
  Status Append(std::string_view data) override {
    Guard guard(*mutex_);
    return base_->Append(data);
  }
  Status Sync() override {
    Guard guard(*mutex_);
    return base_->Sync();
  }
  Status StartSync() override {
    Guard guard(*mutex_);
    return base_->StartSync();
  }
  Status Close() override {
    Guard guard(*mutex_);
    return base_->Close();
  }

 private:
  std::unique_ptr<WritableFile> base_;
  Mutex mutex_;
};

class SerializedSequentialFile : public SequentialFile {
 public:
  SerializedSequentialFile(std::unique_ptr<SequentialFile> base, Mutex mutex)
      : base_(std::move(base)), mutex_(std::move(mutex)) {}
  ~SerializedSequentialFile() override {
    Guard guard(*mutex_);
    base_.reset();
  }
  int64_t Length() const override {
    // Locking works in a const method because only the pointer is const here, not the mutex behind
    // it.
    Guard guard(*mutex_);
    return base_->Length();
  }
  Status ReadAt(int64_t offset, size_t n, std::string_view* got, char* scratch) override {
    Guard guard(*mutex_);
    return Copied(base_->ReadAt(offset, n, got, scratch), got, scratch);
  }

 private:
  // Bytes the file system hands out from its own memory may change once another thread calls
  // it, so they are copied into the caller's scratch before the lock is let go.
  static Status Copied(Status s, std::string_view* got, char* scratch) {
    // A view that already lies in `scratch` needs no copy. Otherwise `scratch` must have room for
    // all of `got`, and `got` is pointed at the copy.
    if (s.ok() && got->data() != scratch) {
      std::copy(got->begin(), got->end(), scratch);
      *got = std::string_view(scratch, got->size());
    }
    return s;
  }

  std::unique_ptr<SequentialFile> base_;
  Mutex mutex_;
};

// A lock or a remembrance whose release changes the file system's state, so it is let go under
// the same lock.
template <typename Held>
class SerializedHold : public Held {
 public:
  SerializedHold(std::unique_ptr<Held> base, Mutex mutex)
      : base_(std::move(base)), mutex_(std::move(mutex)) {}
  ~SerializedHold() override {
    Guard guard(*mutex_);
    base_.reset();
  }

 protected:
  // For derived classes, which forward the methods of their own kind of hold; they must take
  // mutex() before they use base().
  Held* base() { return base_.get(); }
  const Mutex& mutex() const { return mutex_; }

 private:
  std::unique_ptr<Held> base_;
  Mutex mutex_;
};

class SerializedFolderLock : public SerializedHold<FolderLock> {
 public:
  SerializedFolderLock(std::unique_ptr<FolderLock> base, Mutex mutex)
      : SerializedHold<FolderLock>(std::move(base), std::move(mutex)) {}
  Status CheckHeld() override {
    Guard guard(*mutex());
    return base()->CheckHeld();
  }
};

}  // namespace

bool SerializedFileSystem::Exists(const std::string& name) {
  Guard guard(*mutex_);
  return base_.Exists(name);
}

bool SerializedFileSystem::IsFolder(const std::string& name) {
  Guard guard(*mutex_);
  return base_.IsFolder(name);
}

int64_t SerializedFileSystem::FileLength(const std::string& name) {
  Guard guard(*mutex_);
  return base_.FileLength(name);
}

Status SerializedFileSystem::ReadFile(const std::string& name, std::string* contents) {
  Guard guard(*mutex_);
  return base_.ReadFile(name, contents);
}

Status SerializedFileSystem::NewSequentialFile(const std::string& name,
                                               std::unique_ptr<SequentialFile>* file) {
  Guard guard(*mutex_);
  // Opened into a local first, so that `*file` is touched only when there is a file to give.
  std::unique_ptr<SequentialFile> opened;
  Status s = base_.NewSequentialFile(name, &opened);
  // A file that stands alone is used without this mutex, so its reads do not hold up other threads
  // here.
  if (opened && !base_.OpenFilesStandAlone())
    opened = std::make_unique<SerializedSequentialFile>(std::move(opened), mutex_);
  // A wrapped file that `*file` held before ends here and takes the mutex again on this thread,
  // which a recursive mutex allows.
  if (opened) *file = std::move(opened);
  return s;
}

Status SerializedFileSystem::NewWritableFile(const std::string& name,
                                             std::unique_ptr<WritableFile>* file) {
  Guard guard(*mutex_);
  std::unique_ptr<WritableFile> opened;
  Status s = base_.NewWritableFile(name, &opened);
  // The same choice as for a file to be read; once wrapped, appends, syncs and the close are
  // guarded too.
  if (opened && !base_.OpenFilesStandAlone())
    opened = std::make_unique<SerializedWritableFile>(std::move(opened), mutex_);
  if (opened) *file = std::move(opened);
  return s;
}

Status SerializedFileSystem::ListPlainFiles(const std::string& folder,
                                            std::vector<std::string>* names) {
  Guard guard(*mutex_);
  return base_.ListPlainFiles(folder, names);
}

Status SerializedFileSystem::ListFolderNames(const std::string& folder, FolderNames* folders) {
  Guard guard(*mutex_);
  return base_.ListFolderNames(folder, folders);
}

Status SerializedFileSystem::CopyFile(const std::string& from, const std::string& to) {
  Guard guard(*mutex_);
  return base_.CopyFile(from, to);
}

Status SerializedFileSystem::CopyPlainFiles(const std::string& from_folder,
                                            const std::string& to_folder,
                                            std::vector<std::string>* links_not_copied,
                                            FilesLeftInPlace* left) {
  // The guard is held for the whole copy, so other threads' calls wait until it ends.
  Guard guard(*mutex_);
  return base_.CopyPlainFiles(from_folder, to_folder, links_not_copied, left);
}

Status SerializedFileSystem::DeleteFile(const std::string& name) {
  Guard guard(*mutex_);
  return base_.DeleteFile(name);
}

Status SerializedFileSystem::ReplaceFile(const std::string& from, const std::string& to) {
  Guard guard(*mutex_);
  return base_.ReplaceFile(from, to);
}

Status SerializedFileSystem::ReplaceFiles(const std::vector<FileRenaming>& renamings,
                                          size_t* replaced) {
  // One guard for the whole list: no other thread's call through this object comes between two
  // renamings.
  Guard guard(*mutex_);
  return base_.ReplaceFiles(renamings, replaced);
}

Status SerializedFileSystem::LinkTarget(const std::string& name, std::string* target) {
  Guard guard(*mutex_);
  return base_.LinkTarget(name, target);
}

Status SerializedFileSystem::CreateFolder(const std::string& name) {
  Guard guard(*mutex_);
  return base_.CreateFolder(name);
}

Status SerializedFileSystem::RemoveFolder(const std::string& name) {
  Guard guard(*mutex_);
  return base_.RemoveFolder(name);
}

Status SerializedFileSystem::RenameFolder(const std::string& from, const std::string& to) {
  Guard guard(*mutex_);
  return base_.RenameFolder(from, to);
}

Status SerializedFileSystem::MoveFilesInto(const std::string& from_folder,
                                           const std::string& to_folder) {
  Guard guard(*mutex_);
  return base_.MoveFilesInto(from_folder, to_folder);
}

Status SerializedFileSystem::CheckPlaceForFile(const std::string& name) {
  Guard guard(*mutex_);
  return base_.CheckPlaceForFile(name);
}

Status SerializedFileSystem::TryLockFile(const std::string& name, bool* held_elsewhere,
                                         std::unique_ptr<FolderLock>* lock) {
  Guard guard(*mutex_);
  std::unique_ptr<FolderLock> taken;
  // Its end removes the file: under the guard too.
  Status s = base_.TryLockFile(name, held_elsewhere, &taken);
  // Without a lock taken, `*lock` stays as it was; the status and `held_elsewhere` reach the
  // caller as the base set them.
  if (taken) *lock = std::make_unique<SerializedFolderLock>(std::move(taken), mutex_);
  return s;
}

Status SerializedFileSystem::LockFolder(const std::string& folder,
                                        const std::function<void()>& on_wait,
                                        std::unique_ptr<FolderLock>* lock) {
  Guard guard(*mutex_);
  std::unique_ptr<FolderLock> taken;
  // The mutex stays held while the base waits for the folder. An `on_wait` called meanwhile may
  // use this file system from the same thread, as the mutex is recursive.
  Status s = base_.LockFolder(folder, on_wait, &taken);
  if (taken) *lock = std::make_unique<SerializedFolderLock>(std::move(taken), mutex_);
  return s;
}

bool SerializedFileSystem::SameFile(const std::string& a, const std::string& b) {
  Guard guard(*mutex_);
  return base_.SameFile(a, b);
}

Status SerializedFileSystem::CheckName(const std::string& name) {
  Guard guard(*mutex_);
  return base_.CheckName(name);
}

std::unique_ptr<RememberedNames> SerializedFileSystem::RememberNames(const std::string& folder) {
  Guard guard(*mutex_);
  // Wrapped without a test for null, as the wrapper only resets the base hold, which does nothing
  // when it is empty.
  return std::make_unique<SerializedHold<RememberedNames>>(base_.RememberNames(folder), mutex_);
}

bool SerializedFileSystem::SetCurrentDrive(char letter) {
  Guard guard(*mutex_);
  return base_.SetCurrentDrive(letter);
}

bool SerializedFileSystem::SetCurrentFolder(const std::string& name) {
  Guard guard(*mutex_);
  return base_.SetCurrentFolder(name);
}

std::string SerializedFileSystem::CurrentFolder() {
  Guard guard(*mutex_);
  // The string is complete before the guard lets go, as locals end after the return value is
  // built.
  return base_.CurrentFolder();
}

}  // namespace ver4conv
