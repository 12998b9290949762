#include "platform/remembered_folder_list.h"
#include "platform/windows_api.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <mutex>

#include "base/sjis.h"
#include "platform/encoding.h"
#include "platform/error_texts.h"
#include "platform/win32_file_system.h"
#include "platform/win32_names.h"
#include "platform/win32_path.h"
#include "platform/win32_text.h"

namespace ver4conv {
namespace {

using win32::Error;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

DWORD Attributes(const std::wstring& path) { return GetFileAttributesW(path.c_str()); }

bool IsDirectory(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsDotEntry(const wchar_t* name) {
  return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

class Win32WritableFile : public WritableFile {
 public:
  Win32WritableFile(std::string name, HANDLE handle) : name_(std::move(name)), handle_(handle) {}
  ~Win32WritableFile() override {
    // Ignored on purpose: a file destroyed unclosed loses its errors, as the interface says.
    if (handle_ != INVALID_HANDLE_VALUE) (void)Close();
  }

  Status Append(std::string_view data) override {
    buffer_.append(data);
    return buffer_.size() >= kFlushSize ? Flush() : Status::Ok();
  }

  Status Sync() override {
    Status s = Flush();
    if (s.ok() && !FlushFileBuffers(handle_)) return Error(name_, GetLastError());
    return s;
  }

  Status Close() override {
    if (handle_ == INVALID_HANDLE_VALUE) return Status::Ok();
    Status s = Flush();
    if (!CloseHandle(handle_) && s.ok()) s = Error(name_, GetLastError());
    handle_ = INVALID_HANDLE_VALUE;
    return s;
  }

 private:
  static constexpr size_t kFlushSize = 64 * 1024;

  Status Flush() {
    if (handle_ == INVALID_HANDLE_VALUE) return Status::Error(name_, Cause(Errors().file_closed));
    const char* p = buffer_.data();
    size_t left = buffer_.size();
    while (left > 0) {
      DWORD chunk = static_cast<DWORD>(std::min<size_t>(left, 1u << 20));
      DWORD written = 0;
      if (!WriteFile(handle_, p, chunk, &written, nullptr)) {
        DWORD e = GetLastError();
        buffer_.clear();
        return Error(name_, e);
      }
      p += written;
      left -= written;
    }
    buffer_.clear();
    return Status::Ok();
  }

  std::string name_;
  HANDLE handle_;
  std::string buffer_;
};

// An open handle, closed when it goes out of scope.
class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return h_; }
  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE h_;
};

// `folder` (Windows form) and a name in it, with one "\" between them.
std::string InFolder(const std::string& folder, const std::string& leaf) {
  size_t count = sjis::CharCount(folder);
  bool separated = count > 0 && sjis::CharSlice(folder, count - 1, 1) == "\\";
  return separated ? folder + leaf : folder + "\\" + leaf;
}

std::wstring WithFinalSeparator(std::wstring path) {
  if (path.empty() || path.back() != L'\\') path += L'\\';
  return path;
}

// Opens a file of the destination for writing, emptied, without ever writing through a link or
// into something that is not a plain file: such an entry is refused, naming it. The link itself
// is opened, not what it leads to, so a link put in place a moment before is refused too; the
// look after the open refuses a folder or a device. When `source` is given and the file opened is
// that very file, it is not emptied and `*is_source` is set: a copy onto itself leaves it as is.
Status OpenPlainFileForWriting(const std::wstring& path, const std::string& name, HANDLE* handle,
                               const BY_HANDLE_FILE_INFORMATION* source = nullptr,
                               bool* is_source = nullptr) {
  // OPEN_ALWAYS, then emptied: CREATE_ALWAYS would refuse an existing hidden file.
  *handle = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (*handle == INVALID_HANDLE_VALUE) return Error(name, GetLastError());
  BY_HANDLE_FILE_INFORMATION info;
  Status s;
  if (!GetFileInformationByHandle(*handle, &info))
    s = Error(name, GetLastError());
  else if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
    s = Status::Error(name, Cause(Errors().symbolic_link_not_written));
  else if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
           GetFileType(*handle) != FILE_TYPE_DISK)
    s = Status::Error(name, Cause(Errors().not_plain_file_not_written));
  if (s.ok() && source && info.dwVolumeSerialNumber == source->dwVolumeSerialNumber &&
      info.nFileIndexHigh == source->nFileIndexHigh &&
      info.nFileIndexLow == source->nFileIndexLow) {
    *is_source = true;
    return s;
  }
  LARGE_INTEGER zero{};
  if (s.ok() && !(SetFilePointerEx(*handle, zero, nullptr, FILE_BEGIN) && SetEndOfFile(*handle)))
    s = Error(name, GetLastError());
  if (!s.ok()) {
    CloseHandle(*handle);
    *handle = INVALID_HANDLE_VALUE;
  }
  return s;
}

Status ReadNative(const std::wstring& path, const std::string& name, std::string* contents) {
  Handle file(CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                          FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.valid()) return Error(name, GetLastError());
  // As a source file: what is no file on a disk (a device, a pipe) is not read.
  if (GetFileType(file.get()) != FILE_TYPE_DISK)
    return Status::Error(name, Cause(Errors().not_plain_file_not_read));
  contents->clear();
  LARGE_INTEGER size;
  if (GetFileSizeEx(file.get(), &size) && size.QuadPart > 0)
    contents->reserve(static_cast<size_t>(size.QuadPart));
  char buffer[64 * 1024];
  for (;;) {
    DWORD n = 0;
    if (!::ReadFile(file.get(), buffer, sizeof buffer, &n, nullptr))
      return Error(name, GetLastError());
    if (n == 0) break;
    contents->append(buffer, n);
  }
  return Status::Ok();
}

// Opens a plain file for reading. A folder is refused as opening it would be (access denied);
// anything else that is no file on a disk (a device, a pipe) is refused naming it.
Status OpenPlainFileForReading(const std::wstring& path, const std::string& name, HANDLE* handle,
                               int64_t* length) {
  *handle = CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                        FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (*handle == INVALID_HANDLE_VALUE) return Error(name, GetLastError());
  Status s;
  LARGE_INTEGER size;
  if (GetFileType(*handle) != FILE_TYPE_DISK)
    s = Status::Error(name, Cause(Errors().not_plain_file_not_read));
  else if (!GetFileSizeEx(*handle, &size))
    s = Error(name, GetLastError());
  if (!s.ok()) {
    CloseHandle(*handle);
    *handle = INVALID_HANDLE_VALUE;
    return s;
  }
  *length = size.QuadPart;
  return s;
}

// Reads up to `n` bytes at `offset`, fewer only at the end of the file. Every read names its
// offset, so that looking at the end of a file leaves the sequential reading where it was.
Status ReadAtOffset(HANDLE handle, const std::string& name, int64_t offset, size_t n,
                    std::string_view* got, char* scratch) {
  size_t done = 0;
  while (done < n) {
    OVERLAPPED at{};
    uint64_t position = static_cast<uint64_t>(offset) + done;
    at.Offset = static_cast<DWORD>(position);
    at.OffsetHigh = static_cast<DWORD>(position >> 32);
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(n - done, 1u << 20));
    DWORD read = 0;
    if (!::ReadFile(handle, scratch + done, chunk, &read, &at)) {
      DWORD e = GetLastError();
      if (e == ERROR_HANDLE_EOF) break;
      return Error(name, e);
    }
    if (read == 0) break;
    done += read;
  }
  *got = std::string_view(scratch, done);
  return Status::Ok();
}

class Win32SequentialFile : public SequentialFile {
 public:
  Win32SequentialFile(std::string name, HANDLE handle, int64_t length)
      : name_(std::move(name)), handle_(handle), length_(length) {}

  int64_t Length() const override { return length_; }

  Status ReadAt(int64_t offset, size_t n, std::string_view* got, char* scratch) override {
    return ReadAtOffset(handle_.get(), name_, offset, n, got, scratch);
  }

 private:
  std::string name_;
  Handle handle_;
  int64_t length_;
};

// Copies what is left of `from` into `to` through a fixed buffer. The bytes alone are copied,
// never the source's attributes (read-only, hidden), which CopyFileW would carry over.
Status CopyThroughBuffer(HANDLE from, const std::string& from_name, HANDLE to,
                         const std::string& to_name) {
  std::unique_ptr<char[]> buffer(new char[kReadChunkSize]);
  for (;;) {
    DWORD n = 0;
    if (!::ReadFile(from, buffer.get(), static_cast<DWORD>(kReadChunkSize), &n, nullptr))
      return Error(from_name, GetLastError());
    if (n == 0) return Status::Ok();
    for (DWORD done = 0; done < n;) {
      DWORD written = 0;
      if (!WriteFile(to, buffer.get() + done, n - done, &written, nullptr))
        return Error(to_name, GetLastError());
      done += written;
    }
  }
}

// A symbolic link or a junction: an entry that stands for another one.
bool IsLink(const WIN32_FIND_DATAW& entry) {
  return (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
         (entry.dwReserved0 == IO_REPARSE_TAG_SYMLINK ||
          entry.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT);
}

// A plain file as the listing and the copy see it: not hidden or a system file, and a file
// itself or an entry that leads to one (a link, whose content is what is copied; a file kept
// by a cloud service).
bool IsPlainFile(const std::wstring& folder, const WIN32_FIND_DATAW& entry) {
  DWORD attributes = entry.dwFileAttributes;
  if (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DEVICE))
    return false;
  if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  Handle file(CreateFileW((folder + entry.cFileName).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                          FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info;
  return file.valid() && GetFileInformationByHandle(file.get(), &info) &&
         !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
         GetFileType(file.get()) == FILE_TYPE_DISK;
}

// Gives the entry at `*path` the native name `wanted` when it is a plain file spelt otherwise
// (never a link, which is refused when it is opened); `*path` then leads to the new spelling. A
// rename that changes only the case is ignored by some file systems, so it goes through a
// second name.
Status Respell(const std::string& name, const std::wstring& wanted, std::wstring* path) {
  size_t cut = path->find_last_of(L'\\');
  std::wstring folder = path->substr(0, cut + 1);
  // A wildcard would make the lookup below find some other file; such a name is refused by the
  // creation itself.
  if (wanted.empty() || wanted.find_first_of(L"*?") != std::wstring::npos ||
      path->find_first_of(L"*?", cut + 1) != std::wstring::npos)
    return Status::Ok();
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileW(path->c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return Status::Ok();
  FindClose(find);
  if (wanted == found.cFileName ||
      (found.dwFileAttributes &
       (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)))
    return Status::Ok();
  std::wstring on_disk = folder + found.cFileName;
  std::wstring exact = folder + wanted;
  std::wstring between = exact + L".ver4conv-respell";
  if (!MoveFileExW(on_disk.c_str(), between.c_str(), 0)) return Error(name, GetLastError());
  if (!MoveFileExW(between.c_str(), exact.c_str(), 0)) {
    DWORD e = GetLastError();
    // Ignored on purpose: put back as it was where possible; the first error is the one reported.
    (void)MoveFileExW(between.c_str(), on_disk.c_str(), 0);
    return Error(name, e);
  }
  *path = exact;
  return Status::Ok();
}

class Win32FileSystem : public FileSystem {
 public:
  explicit Win32FileSystem(DriveTable drives) : drives_(std::move(drives)) {}

  bool Exists(const std::string& name) override {
    DWORD attributes = INVALID_FILE_ATTRIBUTES;
    return OnPath(name, [&](const std::wstring& path) {
      attributes = Attributes(path);
      return attributes != INVALID_FILE_ATTRIBUTES;
    });
  }

  bool IsFolder(const std::string& name) override {
    DWORD attributes = INVALID_FILE_ATTRIBUTES;
    return OnPath(name,
                  [&](const std::wstring& path) {
                    attributes = Attributes(path);
                    return attributes != INVALID_FILE_ATTRIBUTES;
                  }) &&
           IsDirectory(attributes);
  }

  int64_t FileLength(const std::string& name) override {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!OnPath(name,
                [&](const std::wstring& path) {
                  return GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) != 0;
                }) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      return -1;
    return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  }

  Status ReadFile(const std::string& name, std::string* contents) override {
    for (int attempt = 0;; ++attempt) {
      std::wstring path;
      std::shared_ptr<RememberedFolder> used;
      Status s = ToNative(name, &path, &used);
      if (s.ok()) s = ReadNative(path, name, contents);
      if (s.ok() || !Stale(used, attempt)) return s;
    }
  }

  Status NewSequentialFile(const std::string& name,
                           std::unique_ptr<SequentialFile>* file) override {
    std::wstring path;
    Status s = ToNative(name, &path);
    if (!s.ok()) return s;
    HANDLE handle;
    int64_t length = 0;
    s = OpenPlainFileForReading(path, name, &handle, &length);
    if (s.ok()) *file = std::make_unique<Win32SequentialFile>(name, handle, length);
    return s;
  }

  Status NewWritableFile(const std::string& name, std::unique_ptr<WritableFile>* file) override {
    for (int attempt = 0;; ++attempt) {
      std::wstring path;
      std::shared_ptr<RememberedFolder> used;
      Status s = ToNativeForCreate(name, &path, &used);
      if (!s.ok()) return s;
      HANDLE handle;
      s = OpenPlainFileForWriting(path, name, &handle);
      if (!s.ok() && Stale(used, attempt)) continue;
      if (!s.ok()) return s;
      *file = std::make_unique<Win32WritableFile>(name, handle);
      return Status::Ok();
    }
  }

  Status ListPlainFiles(const std::string& folder, std::vector<std::string>* names) override {
    std::wstring path;
    std::vector<WIN32_FIND_DATAW> entries;
    Status s = ReadFolder(folder, &path, &entries);
    names->clear();
    for (const WIN32_FIND_DATAW& entry : entries) {
      std::optional<win32::SjisForms> forms = win32::SjisFormsOf(entry.cFileName);
      if (forms && IsPlainFile(path, entry)) names->push_back(forms->sjis);
    }
    return s;
  }

  Status ListFolderNames(const std::string& folder, FolderNames* folders) override {
    std::wstring path;
    std::vector<WIN32_FIND_DATAW> entries;
    Status s = ReadFolder(folder, &path, &entries);
    folders->names.clear();
    folders->unnameable.clear();
    for (const WIN32_FIND_DATAW& entry : entries) {
      if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
          (entry.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN))
        continue;
      std::optional<win32::SjisForms> forms = win32::SjisFormsOf(entry.cFileName);
      if (forms)
        folders->names.push_back(forms->sjis);
      else
        folders->unnameable.push_back(win32::ShownUtf8(entry.cFileName));
    }
    SortRegardlessOfCase(&folders->names);
    SortRegardlessOfCase(&folders->unnameable);
    return s;
  }

  Status CopyFile(const std::string& from, const std::string& to) override {
    // Through this file system, not CopyFileW, which would carry the source's attributes over.
    return CopyThroughFileSystem(*this, from, to);
  }

  Status CopyPlainFiles(const std::string& from_folder, const std::string& to_folder,
                        std::vector<std::string>* links_not_copied,
                        FilesLeftInPlace* left = nullptr) override {
    std::wstring from_path, to_path;
    std::vector<WIN32_FIND_DATAW> entries;
    Status s = ReadFolder(from_folder, &from_path, &entries);
    if (s.ok()) s = ToNative(to_folder, &to_path);
    if (!s.ok()) return s;
    to_path = WithFinalSeparator(to_path);
    links_not_copied->clear();
    std::vector<std::wstring> plain;
    for (const WIN32_FIND_DATAW& entry : entries) {
      if (IsPlainFile(from_path, entry))
        plain.push_back(entry.cFileName);
      else if (IsLink(entry) && !(entry.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN))
        links_not_copied->push_back(InFolder(from_folder, win32::FaithfulName(entry.cFileName)));
    }
    // In the destination these would be one file: copying both would lose one.
    std::map<std::string, std::wstring> by_key;
    for (const std::wstring& name : plain) {
      auto [it, added] = by_key.emplace(win32::CollisionKey(name), name);
      if (!added) {
        return Status::Error(InFolder(from_folder, win32::FaithfulName(it->second)),
                             Cause(Errors().would_be_one_file, {win32::FaithfulName(name)}));
      }
    }
    if (left) left->names.clear();
    for (size_t i = 0; s.ok() && i < plain.size(); ++i) {
      std::optional<win32::SjisForms> forms = left ? win32::SjisFormsOf(plain[i]) : std::nullopt;
      if (forms && left->chosen(forms->sjis)) {
        left->names.push_back(forms->sjis);
        continue;
      }
      s = CopyNative(from_path, from_folder, to_path, to_folder, plain[i]);
    }
    return s;
  }

  Status DeleteFile(const std::string& name) override {
    for (int attempt = 0;; ++attempt) {
      std::wstring path;
      std::shared_ptr<RememberedFolder> used;
      Status s = ToNative(name, &path, &used);
      if (!s.ok()) return s;
      if (DeleteFileW(path.c_str())) return Status::Ok();
      DWORD e = GetLastError();
      if (!Stale(used, attempt)) return Error(name, e);
    }
  }

  // Each rename is written through on its own (ReplaceNative): Windows has no folder to make
  // durable once for several, so ReplaceFiles keeps the default, one ReplaceFile after another.
  Status ReplaceFile(const std::string& from, const std::string& to) override {
    std::wstring from_path, to_path;
    Status s = ToNative(from, &from_path);
    if (s.ok()) s = ToNative(to, &to_path);
    if (!s.ok()) return s;
    return ReplaceNative(from, to, from_path, to_path);
  }

  Status LinkTarget(const std::string& name, std::string* target) override {
    std::wstring path;
    Status s = ToNative(name, &path);
    if (!s.ok()) return s;
    *target = name;
    WIN32_FIND_DATAW entry;
    HANDLE find = path.find_first_of(L"*?", 4) == std::wstring::npos
                      ? FindFirstFileW(path.c_str(), &entry)
                      : INVALID_HANDLE_VALUE;
    if (find == INVALID_HANDLE_VALUE) return Status::Ok();
    FindClose(find);
    if (!IsLink(entry)) return Status::Ok();
    Handle file(CreateFileW(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.valid()) return Error(name, GetLastError());
    DWORD n = GetFinalPathNameByHandleW(file.get(), nullptr, 0, FILE_NAME_NORMALIZED);
    std::wstring final_path(n, L'\0');
    n = n == 0 ? 0
               : GetFinalPathNameByHandleW(file.get(), final_path.data(), n, FILE_NAME_NORMALIZED);
    if (n == 0 || n >= final_path.size()) return Error(name, GetLastError());
    final_path.resize(n);
    // The everyday form of the name: "\\?\C:\..." is "C:\...", "\\?\UNC\..." is "\\...".
    if (final_path.rfind(L"\\\\?\\UNC\\", 0) == 0)
      final_path = L"\\" + final_path.substr(7);
    else if (final_path.rfind(L"\\\\?\\", 0) == 0)
      final_path.erase(0, 4);
    std::string utf8, sjis;
    std::optional<std::string> windows;
    if (win32::WideToUtf8(final_path, &utf8)) windows = drives_.ToWindowsName(utf8);
    std::wstring windows_wide;
    // Each "\" of the Windows form must be a separator: a name holding ¥ has none that is not.
    if (!windows || !win32::Utf8ToWide(*windows, &windows_wide) ||
        !win32::WideToSjis(windows_wide, &sjis))
      return Status::Error(name,
                           Cause(Errors().link_to_unnameable, {win32::FaithfulName(final_path)}));
    *target = sjis;
    return Status::Ok();
  }

  Status CheckName(const std::string& name) override {
    std::wstring path;
    return ToNative(name, &path);
  }

  Status LockFolder(const std::string& folder, const std::function<void()>& on_wait,
                    std::unique_ptr<FolderLock>* lock) override {
    lock->reset();
    // Looked at in UTF-8: in Shift-JIS a last byte "\" may be the second byte of a character.
    std::string utf8;
    bool has_final_backslash =
        SjisToUtf8(folder, &utf8).ok() && !utf8.empty() && utf8.back() == '\\';
    std::string name = folder + (has_final_backslash ? "" : "\\") + kFolderLockFileName;
    std::wstring path;
    Status s = ToNative(name, &path);
    if (!s.ok()) return s;
    if (!win32::WideToUtf8(path, &utf8)) return Status::Error(name, Cause(Errors().name_not_utf16));
    return LockNativeFile(utf8, name, on_wait, lock);
  }

  Status CheckPlaceForFile(const std::string& name) override {
    std::wstring path;
    Status s = ToNative(name, &path);
    if (!s.ok()) return s;
    // The read-only mark of a folder keeps nothing out of it; that of a file keeps it as it is.
    DWORD attributes = Attributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return Status::Ok();
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
      return Status::Error(name, Cause(Errors().not_plain_file_not_written));
    if (attributes & FILE_ATTRIBUTE_READONLY)
      return Status::Error(name, Cause(Errors().read_only_in_the_way));
    return Status::Ok();
  }

  Status TryLockFile(const std::string& name, bool* held_elsewhere,
                     std::unique_ptr<FolderLock>* lock) override {
    std::wstring path;
    std::string utf8;
    Status s = ToNative(name, &path);
    if (!s.ok()) return s;
    if (!win32::WideToUtf8(path, &utf8)) return Status::Error(name, Cause(Errors().name_not_utf16));
    return TryLockNativeFile(utf8, name, held_elsewhere, lock);
  }

  Status CreateFolder(const std::string& name) override {
    std::wstring path;
    Status s = ToNative(name, &path);
    if (!s.ok()) return s;
    if (!CreateDirectoryW(path.c_str(), nullptr)) return Error(name, GetLastError());
    return Status::Ok();
  }

  Status RemoveFolder(const std::string& name) override {
    std::wstring path;
    std::vector<WIN32_FIND_DATAW> entries;
    Status s = ReadFolder(name, &path, &entries);
    if (!s.ok()) return s;
    // A folder within is not ours to remove: only what a run writes, plain files, goes. It is
    // looked for first, so that a folder that is not a run's loses nothing.
    for (const WIN32_FIND_DATAW& entry : entries) {
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return Error(InFolder(name, win32::FaithfulName(entry.cFileName)), ERROR_DIR_NOT_EMPTY);
    }
    for (const WIN32_FIND_DATAW& entry : entries) {
      std::string shown = InFolder(name, win32::FaithfulName(entry.cFileName));
      std::wstring file = path + entry.cFileName;
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
        SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
      DWORD e = RetriedWhileHeld([&] { return DeleteFileW(file.c_str()); }, false);
      if (e != ERROR_SUCCESS && e != ERROR_FILE_NOT_FOUND) return Error(shown, e);
    }
    // A file deleted while a scanner holds it stays, pending, until it is let go, and keeps its
    // folder from going until then.
    DWORD e = RetriedWhileHeld([&] { return RemoveDirectoryW(path.c_str()); }, true);
    if (e != ERROR_SUCCESS) return Error(name, e);
    return Status::Ok();
  }

  Status RenameFolder(const std::string& from, const std::string& to) override {
    std::wstring from_path, to_path;
    Status s = ToNative(from, &from_path);
    if (s.ok()) s = ToNative(to, &to_path);
    if (!s.ok()) return s;
    // Told at once, not tried again: the caller asked for a name that is free.
    if (Attributes(to_path) != INVALID_FILE_ATTRIBUTES)
      return Status::Error(
          from, Cause(Errors().cannot_replace, {to, win32::ErrorText(ERROR_ALREADY_EXISTS)}));
    DWORD e = RenameRetried(from_path, to_path, MOVEFILE_WRITE_THROUGH);
    if (e != ERROR_SUCCESS)
      return Status::Error(from, Cause(Errors().cannot_replace, {to, win32::ErrorText(e)}));
    return Status::Ok();
  }

  Status MoveFilesInto(const std::string& from_folder, const std::string& to_folder) override {
    std::wstring from_path, to_path;
    std::vector<WIN32_FIND_DATAW> entries;
    Status s = ReadFolder(from_folder, &from_path, &entries);
    if (s.ok()) s = ToNative(to_folder, &to_path);
    if (!s.ok()) return s;
    to_path = WithFinalSeparator(to_path);
    for (const WIN32_FIND_DATAW& entry : entries) {
      std::string shown = win32::FaithfulName(entry.cFileName);
      std::wstring target = to_path + entry.cFileName;
      s = ReplaceNative(InFolder(from_folder, shown), InFolder(to_folder, shown),
                        from_path + entry.cFileName, target);
      if (!s.ok()) return s;
      // A namesake spelt otherwise keeps its spelling through the replacement; the file takes
      // the one it was given.
      s = Respell(InFolder(to_folder, shown), entry.cFileName, &target);
      if (!s.ok()) return s;
    }
    return Status::Ok();
  }

  bool SameFile(const std::string& a, const std::string& b) override {
    BY_HANDLE_FILE_INFORMATION ia, ib;
    return Identity(a, &ia) && Identity(b, &ib) &&
           ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
           ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
  }

  // A file open for reading or writing is its descriptor or handle and its name alone.
  bool OpenFilesStandAlone() const override { return true; }
  // What threads share is what is remembered of folders, which is guarded; the system's calls
  // on the files and folders themselves run side by side.
  bool SafeForThreads() const override { return true; }

  bool SetCurrentDrive(char letter) override {
    std::optional<std::string> root = drives_.Root(letter);
    std::wstring wide;
    if (!root || !win32::Utf8ToWide(*root, &wide)) return false;
    // An empty card reader or disc drive must answer "not ready", not raise a system box.
    DWORD old_mode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &old_mode);
    bool ready = IsDirectory(Attributes(win32::FullPath(wide)));
    SetThreadErrorMode(old_mode, nullptr);
    return ready;
  }

  bool SetCurrentFolder(const std::string& name) override {
    std::wstring path;
    if (!ToNative(name, &path).ok()) return false;
    // The current folder is kept in its everyday form, which relative names and the listing
    // of the current folder expect.
    if (path.rfind(L"\\\\?\\", 0) == 0 && path.rfind(L"\\\\?\\UNC\\", 0) != 0) path.erase(0, 4);
    return SetCurrentDirectoryW(path.c_str());
  }

  std::unique_ptr<RememberedNames> RememberNames(const std::string& folder) override {
    auto remembered = std::make_shared<RememberedFolder>();
    std::wstring base;
    bool below_root = false;
    // A name no operation could use, or the root itself, is remembered as nothing.
    if (!FullName(folder, &remembered->full, &base, &below_root).ok() || !below_root)
      return std::make_unique<RememberedNames>();
    if (remembered->full.back() == L'\\') remembered->full.pop_back();
    if (remembered->full.size() < base.size()) return std::make_unique<RememberedNames>();
    // Each run's own: what is remembered is the folder's path alone, which no run changes.
    remembered_.Add(remembered);
    return std::make_unique<SharedRememberedFolderHold<RememberedFolder>>(remembered_,
                                                                          remembered.get());
  }

  std::string CurrentFolder() override {
    DWORD n = GetCurrentDirectoryW(0, nullptr);
    std::wstring wide(n, L'\0');
    n = GetCurrentDirectoryW(n, wide.data());
    wide.resize(n);
    std::string utf8, sjis;
    if (n == 0 || !win32::WideToUtf8(win32::SpeltAsOnDisk(wide), &utf8)) return "C:\\";
    std::optional<std::string> name = drives_.ToWindowsName(utf8);
    if (!name || !Utf8ToSjis(*name, &sjis)) return "C:\\";
    return sjis;
  }

 private:
  static bool Utf8ToSjis(const std::string& utf8, std::string* sjis) {
    std::wstring wide;
    return win32::Utf8ToWide(utf8, &wide) && win32::WideToSjis(wide, sjis);
  }

  // A folder whose native path is remembered for a run (see RememberNames). Only the path: a
  // name of the folder's entries that could match another one is looked up on the disk, which
  // for the ASCII names of a data set costs nothing, as the file system matches those itself.
  // Each has a lock of its own, held while its levels are matched on the disk, so that no other
  // run waits for that.
  struct RememberedFolder {
    std::wstring full;    // its full name as ToNative forms it, without a final "\"
    std::mutex mutex;     // guards `native`
    std::wstring native;  // its levels matched on the disk; empty until known
  };

  // The full native form of a Windows-form name below its drive's root (itself, or the folder
  // a test mapped it to), and the root's full form ending in "\". `*below_root` is false when
  // ".." has led above the root.
  Status FullName(const std::string& name, std::wstring* full, std::wstring* base,
                  bool* below_root) {
    std::wstring wide;
    if (!win32::SjisToWide(name, &wide)) return Status::Error(name, Cause(Errors().name_not_sjis));
    if (wide.size() < 2 || wide[1] != L':' || wide[0] > 0x7F ||
        !std::isalpha(static_cast<unsigned char>(wide[0])))
      return Status::Error(name, Cause(Errors().not_full_name));
    std::optional<std::string> root = drives_.Root(static_cast<char>(wide[0]));
    std::wstring native;
    if (!root || !win32::Utf8ToWide(*root, &native))
      return Status::Error(name, Cause(Errors().drive_not_ready, {name.substr(0, 2)}));
    std::wstring rest = wide.substr(2);
    std::replace(rest.begin(), rest.end(), L'/', L'\\');
    while (!rest.empty() && rest[0] == L'\\') rest.erase(0, 1);
    while (!native.empty() && (native.back() == L'\\' || native.back() == L'/')) native.pop_back();
    *full = win32::FullPath(native + L"\\" + rest);
    *base = WithFinalSeparator(win32::FullPath(native + L"\\"));
    *below_root =
        full->size() >= base->size() && win32::SameName(full->substr(0, base->size()), *base);
    return Status::Ok();
  }

  // Each name of `full` after the root `base` matched against what exists (see win32_names.h),
  // in the form that takes any length.
  static Status Walk(const std::string& name, const std::wstring& full, const std::wstring& base,
                     std::wstring* path) {
    std::wstring matched = win32::LongPath(base);
    size_t start = base.size();
    while (start < full.size()) {
      size_t end = full.find(L'\\', start);
      if (end == std::wstring::npos) end = full.size();
      std::wstring found;
      Status s = win32::MatchEntry(matched, full.substr(start, end - start), &found);
      if (!s.ok()) return Status::Error(name, s.cause());
      matched += found;
      if (end < full.size()) matched += L'\\';
      start = end + 1;
    }
    *path = matched;
    return Status::Ok();
  }

  // The native path of a Windows-form name: the drive's root, then each name of the rest
  // matched against what exists; a remembered folder's path is not matched again. Names that do
  // not exist are kept as spelt. `*used` tells the remembered folder the path went through.
  Status ToNative(const std::string& name, std::wstring* path,
                  std::shared_ptr<RememberedFolder>* used = nullptr) {
    if (used) *used = nullptr;
    std::wstring full, base, unused;
    if (path == nullptr) path = &unused;
    bool below_root = false;
    Status s = FullName(name, &full, &base, &below_root);
    if (!s.ok()) return s;
    // Only the names below the drive's root are matched; ".." may have led above it.
    if (!below_root) {
      *path = win32::LongPath(full);
      return Status::Ok();
    }
    bool final_separator = full.size() > base.size() && full.back() == L'\\';
    std::wstring bare = final_separator ? full.substr(0, full.size() - 1) : full;
    size_t cut = bare.find_last_of(L'\\');
    std::shared_ptr<RememberedFolder> through;  // kept alive while it is used
    std::wstring native;
    bool inside = false;
    {
      const std::shared_ptr<const RememberedFolderList<RememberedFolder>> remembered =
          remembered_.Latest();
      for (auto it = remembered->rbegin(); it != remembered->rend(); ++it) {
        RememberedFolder& folder = **it;
        bool itself = bare == folder.full;
        inside = !itself && cut == folder.full.size() && bare.compare(0, cut, folder.full) == 0;
        if (!itself && !inside) continue;
        std::lock_guard<std::mutex> guard(folder.mutex);
        if (folder.native.empty() && !Walk(name, folder.full, base, &folder.native).ok()) {
          folder.native.clear();
          break;
        }
        through = *it;
        native = folder.native;
        break;
      }
    }
    if (through == nullptr) return Walk(name, full, base, path);
    std::wstring found;
    if (inside) {
      s = win32::MatchEntry(native + L"\\", bare.substr(cut + 1), &found);
      if (!s.ok()) return Status::Error(name, s.cause());
    }
    *path = native + (inside ? L"\\" + found : L"") + (final_separator ? L"\\" : L"");
    if (used) *used = through;
    return Status::Ok();
  }

  // After an operation failed on a path through a remembered folder: true, the folder being
  // forgotten, when the folder is no longer where it was remembered (another program renamed
  // it), so that the operation is tried once more on a fresh look.
  bool Stale(const std::shared_ptr<RememberedFolder>& used, int attempt) {
    if (used == nullptr || attempt > 0) return false;
    std::lock_guard<std::mutex> guard(used->mutex);
    // Another thread may have found it gone first: it is looked up afresh all the same.
    if (used->native.empty()) return true;
    if (IsDirectory(Attributes(used->native))) return false;
    used->native.clear();
    return true;
  }

  // Runs `op` on the native path of a name, once more when it failed through a remembered folder
  // that is no longer there; false when the name cannot be used or `op` fails.
  template <typename Op>
  bool OnPath(const std::string& name, Op op) {
    for (int attempt = 0;; ++attempt) {
      std::wstring path;
      std::shared_ptr<RememberedFolder> used;
      if (!ToNative(name, &path, &used).ok()) return false;
      if (op(path)) return true;
      if (!Stale(used, attempt)) return false;
    }
  }

  // As ToNative, for a file about to be created: when a file of another spelling stands in its
  // place, it is renamed to the spelling asked for, so that the file written carries exactly the
  // name the system gives it and no second spelling is left beside it.
  Status ToNativeForCreate(const std::string& name, std::wstring* path,
                           std::shared_ptr<RememberedFolder>* used) {
    Status s = ToNative(name, path, used);
    if (!s.ok()) return s;
    std::wstring wide;
    (void)win32::SjisToWide(name, &wide);  // cannot fail: ToNative has just converted it
    size_t cut = wide.find_last_of(L"\\/");
    return Respell(name, wide.substr(cut == std::wstring::npos ? 2 : cut + 1), path);
  }

  // Copies the plain file `leaf` of the native folder `from_path` into the native folder
  // `to_path` (both ending in "\") under its own native name, replacing a file of that name
  // (matched as every name is) in the destination. `from_folder` and `to_folder` are the
  // Windows forms, for messages.
  static Status CopyNative(const std::wstring& from_path, const std::string& from_folder,
                           const std::wstring& to_path, const std::string& to_folder,
                           const std::wstring& leaf) {
    std::string shown = win32::FaithfulName(leaf);
    std::string source = InFolder(from_folder, shown);
    std::string target = InFolder(to_folder, shown);
    HANDLE from_handle;
    int64_t length = 0;
    Status s = OpenPlainFileForReading(from_path + leaf, source, &from_handle, &length);
    if (!s.ok()) return s;
    Handle from(from_handle);
    std::wstring found;
    s = win32::MatchEntry(to_path, leaf, &found);
    if (!s.ok()) return s.file().empty() ? Status::Error(target, s.cause()) : s;
    std::wstring path = to_path + found;
    s = Respell(target, leaf, &path);
    BY_HANDLE_FILE_INFORMATION source_info;
    if (s.ok() && !GetFileInformationByHandle(from.get(), &source_info))
      s = Error(source, GetLastError());
    HANDLE handle = INVALID_HANDLE_VALUE;
    bool same = false;
    if (s.ok()) s = OpenPlainFileForWriting(path, target, &handle, &source_info, &same);
    if (!s.ok()) return s;
    if (!same) s = CopyThroughBuffer(from.get(), source, handle, target);
    if (!CloseHandle(handle) && s.ok()) s = Error(target, GetLastError());
    return s;
  }

  // A virus scanner or an indexer may hold a file just written open for a moment, which stops a
  // rename over it, or of the folder holding it. The rename is tried again for about a second
  // before it is reported; the error that stopped it, or ERROR_SUCCESS.
  static DWORD RenameRetried(const std::wstring& from_path, const std::wstring& to_path,
                             DWORD flags) {
    for (int attempt = 0;; ++attempt) {
      if (MoveFileExW(from_path.c_str(), to_path.c_str(), flags)) return ERROR_SUCCESS;
      DWORD e = GetLastError();
      if ((e != ERROR_SHARING_VIOLATION && e != ERROR_ACCESS_DENIED && e != ERROR_LOCK_VIOLATION) ||
          attempt == kRenameAttempts - 1)
        return e;
      Sleep(100);
    }
  }
  static constexpr int kRenameAttempts = 11;

  // The same wait for a delete: `call` is tried again while a file is held, and, when
  // `pending_counts`, while a folder still holds files deleted but not yet let go.
  template <typename Call>
  static DWORD RetriedWhileHeld(Call call, bool pending_counts) {
    for (int attempt = 0;; ++attempt) {
      if (call()) return ERROR_SUCCESS;
      DWORD e = GetLastError();
      const bool held = e == ERROR_SHARING_VIOLATION || e == ERROR_ACCESS_DENIED ||
                        e == ERROR_LOCK_VIOLATION || (pending_counts && e == ERROR_DIR_NOT_EMPTY);
      if (!held || attempt == kRenameAttempts - 1) return e;
      Sleep(100);
    }
  }

  // Gives the file at `from_path` the name at `to_path`, as ReplaceFile says: a file it replaces
  // passes on its attributes and access rights, as ReplaceFileW would keep them, and a read-only
  // one is not replaced. `from` and `to` are the Windows forms, for messages.
  static Status ReplaceNative(const std::string& from, const std::string& to,
                              const std::wstring& from_path, const std::wstring& to_path) {
    DWORD attributes = Attributes(to_path);
    if (attributes != INVALID_FILE_ATTRIBUTES) {
      // Made read-only, a file is not to be changed, although its folder would allow the rename.
      if (attributes & FILE_ATTRIBUTE_READONLY)
        return Status::Error(to, Cause(Errors().read_only_not_replaced));
      constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                              FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
      if (!SetFileAttributesW(from_path.c_str(),
                              (attributes & kKept) ? attributes & kKept : FILE_ATTRIBUTE_NORMAL))
        return Status::Error(
            from, Cause(Errors().cannot_replace, {to, win32::ErrorText(GetLastError())}));
      KeepAccessRights(to_path, from_path);
    }
    DWORD e = RenameRetried(from_path, to_path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    // Both names: the file left beside the target, and the target that was not replaced.
    if (e != ERROR_SUCCESS)
      return Status::Error(from, Cause(Errors().cannot_replace, {to, win32::ErrorText(e)}));
    return Status::Ok();
  }

  // Gives `to` the access rights of `from` where the system allows, as a replaced file keeps its
  // mode on POSIX; otherwise the new file has the rights the folder gives.
  static void KeepAccessRights(const std::wstring& from, const std::wstring& to) {
    constexpr SECURITY_INFORMATION kRights = DACL_SECURITY_INFORMATION;
    DWORD size = 0;
    GetFileSecurityW(from.c_str(), kRights, nullptr, 0, &size);
    if (size == 0) return;
    std::vector<char> descriptor(size);
    if (GetFileSecurityW(from.c_str(), kRights, descriptor.data(), size, &size)) {
      // Ignored on purpose: keeping the rights is done where the system allows it.
      (void)SetFileSecurityW(to.c_str(), kRights, descriptor.data());
    }
  }

  // The native path of a folder (ending in "\") and its entries, spelt as on the disk, in the
  // order the system lists them.
  Status ReadFolder(const std::string& folder, std::wstring* path,
                    std::vector<WIN32_FIND_DATAW>* entries) {
    entries->clear();
    Status s = ToNative(folder, path);
    if (!s.ok()) return s;
    DWORD attributes = Attributes(*path);
    if (!IsDirectory(attributes))
      return Error(folder,
                   attributes == INVALID_FILE_ATTRIBUTES ? GetLastError() : ERROR_DIRECTORY);
    *path = WithFinalSeparator(*path);
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileExW((*path + L"*").c_str(), FindExInfoBasic, &entry,
                                   FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) {
      DWORD e = GetLastError();
      return e == ERROR_FILE_NOT_FOUND ? Status::Ok() : Error(folder, e);
    }
    do {
      if (!IsDotEntry(entry.cFileName)) entries->push_back(entry);
    } while (FindNextFileW(find, &entry));
    DWORD e = GetLastError();
    FindClose(find);
    return e == ERROR_NO_MORE_FILES ? Status::Ok() : Error(folder, e);
  }

  // The volume and index of a file or folder, through any link or spelling.
  bool Identity(const std::string& name, BY_HANDLE_FILE_INFORMATION* info) {
    std::wstring path;
    if (!ToNative(name, &path).ok()) return false;
    Handle file(CreateFileW(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return file.valid() && GetFileInformationByHandle(file.get(), info);
  }

  DriveTable drives_;
  // The folders remembered for runs now under way, the latest last, shared by the threads of a
  // run and by the runs of a batch.
  SharedRememberedFolders<RememberedFolder> remembered_;
};

}  // namespace

std::unique_ptr<FileSystem> NewWin32FileSystem(DriveTable drives) {
  return std::make_unique<Win32FileSystem>(std::move(drives));
}

}  // namespace ver4conv
