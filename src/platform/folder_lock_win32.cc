// The folder lock on Windows: LockFileEx on the whole lock file. The system drops such a lock
// when its handle is closed, which it does for every handle of a process that ends however it
// ends. The lock belongs to the handle, so a second LockFolder of one folder in one process
// waits like another run does.
#include "platform/windows_api.h"

#include "platform/error_texts.h"
#include "platform/folder_lock.h"
#include "platform/win32_text.h"

namespace ver4conv {
namespace {

class Win32FolderLock : public FolderLock {
 public:
  explicit Win32FolderLock(HANDLE file) : file_(file) {}
  ~Win32FolderLock() override { Release(); }

 protected:
  void Release() {
    if (file_ == INVALID_HANDLE_VALUE) return;
    OVERLAPPED whole{};
    UnlockFileEx(file_, 0, MAXDWORD, MAXDWORD, &whole);
    CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE file_;
};

// A hold that removes its file when it ends. Without FILE_SHARE_DELETE no one can remove it while
// it is open, so it goes only once no other run has it open; a run that opens it at that moment
// keeps it, and removes it in turn when its own hold ends.
class RemovingWin32Lock : public Win32FolderLock {
 public:
  RemovingWin32Lock(HANDLE file, std::wstring path)
      : Win32FolderLock(file), path_(std::move(path)) {}
  ~RemovingWin32Lock() override {
    Release();
    // Ignored on purpose: another run that has it open removes it itself.
    (void)DeleteFileW(path_.c_str());
  }

 private:
  std::wstring path_;
};

// The lock on every byte the file could ever hold, so that all runs lock the same range.
bool LockWhole(HANDLE file, DWORD flags) {
  OVERLAPPED whole{};
  return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | flags, 0, MAXDWORD, MAXDWORD, &whole);
}

Status Refused(HANDLE file, const std::string& name, const std::string& cause) {
  CloseHandle(file);
  return Status::Error(name, cause);
}

// Opens the lock file at `native_path`, creating it when missing. Others may open it too (they
// lock it, or wait), but without FILE_SHARE_DELETE no one can delete or rename it while it is
// open: the lock can never be left on a file that is no longer at its name, so
// FolderLock::CheckHeld has nothing to look at here. Never through a link: the lock must stand
// in this folder, and a link could make it create a file elsewhere.
Status OpenLockFile(const std::string& native_path, const std::string& name, std::wstring* path,
                    HANDLE* file_out) {
  *file_out = INVALID_HANDLE_VALUE;
  if (!win32::Utf8ToWide(native_path, path))
    return Status::Error(name, Cause(Errors().name_not_utf8));
  HANDLE file = CreateFileW(path->c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return win32::Error(name, GetLastError());
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file, &info) || GetFileType(file) != FILE_TYPE_DISK ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
    return Refused(file, name, Cause(Errors().lock_not_plain_file));
  *file_out = file;
  return Status::Ok();
}

}  // namespace

Status LockNativeFile(const std::string& native_path, const std::string& name,
                      const std::function<void()>& on_wait, std::unique_ptr<FolderLock>* lock) {
  lock->reset();
  std::wstring path;
  HANDLE file = INVALID_HANDLE_VALUE;
  Status opened = OpenLockFile(native_path, name, &path, &file);
  if (!opened.ok()) return opened;
  // First without waiting, so that the user is told only when another run really holds it.
  if (!LockWhole(file, LOCKFILE_FAIL_IMMEDIATELY)) {
    DWORD e = GetLastError();
    if (e != ERROR_LOCK_VIOLATION && e != ERROR_IO_PENDING)
      return Refused(file, name, Cause(Errors().cannot_lock, {win32::ErrorText(e)}));
    if (on_wait) on_wait();
    if (!LockWhole(file, 0))
      return Refused(file, name, Cause(Errors().cannot_lock, {win32::ErrorText(GetLastError())}));
  }
  *lock = std::make_unique<Win32FolderLock>(file);
  return Status::Ok();
}

Status TryLockNativeFile(const std::string& native_path, const std::string& name,
                         bool* held_elsewhere, std::unique_ptr<FolderLock>* lock) {
  lock->reset();
  *held_elsewhere = false;
  std::wstring path;
  HANDLE file = INVALID_HANDLE_VALUE;
  Status opened = OpenLockFile(native_path, name, &path, &file);
  if (!opened.ok()) return opened;
  if (!LockWhole(file, LOCKFILE_FAIL_IMMEDIATELY)) {
    DWORD e = GetLastError();
    if (e != ERROR_LOCK_VIOLATION && e != ERROR_IO_PENDING)
      return Refused(file, name, Cause(Errors().cannot_lock, {win32::ErrorText(e)}));
    CloseHandle(file);
    *held_elsewhere = true;
    return Status::Ok();
  }
  *lock = std::make_unique<RemovingWin32Lock>(file, path);
  return Status::Ok();
}

}  // namespace ver4conv
