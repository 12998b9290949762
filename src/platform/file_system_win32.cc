#include "platform/windows_api.h"

#include <algorithm>
#include <cctype>

#include "platform/win32_file_system.h"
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
    if (handle_ != INVALID_HANDLE_VALUE) Close();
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
    if (handle_ == INVALID_HANDLE_VALUE) return Status::Error(name_, "file is closed");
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

class Win32FileSystem : public FileSystem {
 public:
  explicit Win32FileSystem(DriveTable drives) : drives_(std::move(drives)) {}

  bool Exists(const std::string& name) override {
    std::wstring path;
    return ToNative(name, &path).ok() && Attributes(path) != INVALID_FILE_ATTRIBUTES;
  }

  bool IsFolder(const std::string& name) override {
    std::wstring path;
    return ToNative(name, &path).ok() && IsDirectory(Attributes(path));
  }

  int64_t FileLength(const std::string& name) override {
    std::wstring path;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!ToNative(name, &path).ok() ||
        !GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      return -1;
    return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  }

  Status ReadFile(const std::string& name, std::string* contents) override {
    std::wstring path;
    Status s = ToNative(name, &path);
    if (!s.ok()) return s;
    Handle file(CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                            FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.valid()) return Error(name, GetLastError());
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

  Status NewWritableFile(const std::string& name, WriteMode mode,
                         std::unique_ptr<WritableFile>* file) override {
    std::wstring path;
    Status s = ToNativeForCreate(name, &path);
    if (!s.ok()) return s;
    // OPEN_ALWAYS, then emptied: CREATE_ALWAYS would refuse an existing hidden file.
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return Error(name, GetLastError());
    LARGE_INTEGER zero{};
    bool placed = mode == WriteMode::kAppend
                      ? SetFilePointerEx(handle, zero, nullptr, FILE_END)
                      : SetFilePointerEx(handle, zero, nullptr, FILE_BEGIN) && SetEndOfFile(handle);
    if (!placed) {
      DWORD e = GetLastError();
      CloseHandle(handle);
      return Error(name, e);
    }
    *file = std::make_unique<Win32WritableFile>(name, handle);
    return Status::Ok();
  }

  Status ListPlainFiles(const std::string& folder, std::vector<std::string>* names) override {
    std::vector<WIN32_FIND_DATAW> entries;
    Status s = ReadFolder(folder, &entries);
    names->clear();
    for (size_t i = 0; s.ok() && i < entries.size(); ++i) {
      const WIN32_FIND_DATAW& entry = entries[i];
      // Folders, hidden and system files, links and devices are no plain files of a data set.
      if (entry.dwFileAttributes &
          (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
           FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE))
        continue;
      std::string sjis;
      if (!win32::WideToSjis(entry.cFileName, &sjis))
        s = Status::Error(win32::ShownUtf8(entry.cFileName),
                          "file name has no Shift-JIS form and cannot be copied");
      else
        names->push_back(sjis);
    }
    return s;
  }

  Status ListFolders(const std::string& folder, std::vector<std::string>* names) override {
    std::vector<WIN32_FIND_DATAW> entries;
    Status s = ReadFolder(folder, &entries);
    names->clear();
    for (const WIN32_FIND_DATAW& entry : entries) {
      std::string sjis;
      if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
          (entry.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) || IsDotEntry(entry.cFileName) ||
          !win32::WideToSjis(entry.cFileName, &sjis))
        continue;
      names->push_back(sjis);
    }
    std::sort(names->begin(), names->end(), [](const std::string& a, const std::string& b) {
      return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                          [](char x, char y) {
                                            return std::tolower(static_cast<unsigned char>(x)) <
                                                   std::tolower(static_cast<unsigned char>(y));
                                          });
    });
    return s;
  }

  Status CopyFile(const std::string& from, const std::string& to) override {
    // Read and written through this file system, not CopyFileW: the copy is a new plain file
    // spelt as asked, without the source's attributes (read-only, hidden).
    std::string contents;
    Status s = ReadFile(from, &contents);
    if (!s.ok()) return s;
    std::unique_ptr<WritableFile> file;
    s = NewWritableFile(to, WriteMode::kTruncate, &file);
    if (s.ok()) s = file->Append(contents);
    if (s.ok()) s = file->Close();
    return s;
  }

  Status DeleteFile(const std::string& name) override {
    std::wstring path;
    Status s = ToNative(name, &path);
    if (!s.ok()) return s;
    if (!DeleteFileW(path.c_str())) return Error(name, GetLastError());
    return Status::Ok();
  }

  Status ReplaceFile(const std::string& from, const std::string& to) override {
    std::wstring from_path, to_path;
    Status s = ToNative(from, &from_path);
    if (s.ok()) s = ToNative(to, &to_path);
    if (!s.ok()) return s;
    // A reader (a virus scanner, an editor) may hold the target open for a moment; the rename
    // is tried again for about a second before it is reported.
    for (int attempt = 0;; ++attempt) {
      if (MoveFileExW(from_path.c_str(), to_path.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return Status::Ok();
      DWORD e = GetLastError();
      if ((e != ERROR_SHARING_VIOLATION && e != ERROR_ACCESS_DENIED && e != ERROR_LOCK_VIOLATION) ||
          attempt == 10)
        return Error(to, e);
      Sleep(100);
    }
  }

  Status CreateFolder(const std::string& name) override {
    std::wstring path;
    Status s = ToNative(name, &path);
    if (!s.ok()) return s;
    if (!CreateDirectoryW(path.c_str(), nullptr)) return Error(name, GetLastError());
    return Status::Ok();
  }

  bool SameFile(const std::string& a, const std::string& b) override {
    BY_HANDLE_FILE_INFORMATION ia, ib;
    return Identity(a, &ia) && Identity(b, &ib) &&
           ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
           ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
  }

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

  // The native path of a Windows-form name: the drive's root (itself, or the folder a test
  // mapped it to), then the rest of the name, in the form that takes any length.
  Status ToNative(const std::string& name, std::wstring* path) {
    std::wstring wide;
    if (!win32::SjisToWide(name, &wide)) return Status::Error(name, "name is not valid Shift-JIS");
    if (wide.size() < 2 || wide[1] != L':' || wide[0] > 0x7F ||
        !std::isalpha(static_cast<unsigned char>(wide[0])))
      return Status::Error(name, "not a full name with a drive letter");
    std::optional<std::string> root = drives_.Root(static_cast<char>(wide[0]));
    std::wstring native;
    if (!root || !win32::Utf8ToWide(*root, &native))
      return Status::Error(name, "drive " + name.substr(0, 2) + " is not ready");
    std::wstring rest = wide.substr(2);
    std::replace(rest.begin(), rest.end(), L'/', L'\\');
    while (!rest.empty() && rest[0] == L'\\') rest.erase(0, 1);
    while (!native.empty() && (native.back() == L'\\' || native.back() == L'/')) native.pop_back();
    *path = win32::LongPath(win32::FullPath(native + L"\\" + rest));
    return Status::Ok();
  }

  // As ToNative, for a file about to be created: when a file of another letter case stands in
  // its place, it is renamed to the spelling asked for, so that the file written carries exactly
  // the name the system gives it. A rename that changes only the case is ignored by some file
  // systems, so it goes through a second name.
  Status ToNativeForCreate(const std::string& name, std::wstring* path) {
    Status s = ToNative(name, path);
    if (!s.ok()) return s;
    size_t cut = path->find_last_of(L'\\');
    std::wstring wanted = path->substr(cut + 1);
    // A wildcard would make the lookup below find some other file; such a name is refused by
    // the creation itself.
    if (wanted.find_first_of(L"*?") != std::wstring::npos) return Status::Ok();
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW(path->c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return Status::Ok();
    FindClose(find);
    if (wanted == found.cFileName || (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      return Status::Ok();
    std::wstring folder = path->substr(0, cut + 1);
    std::wstring on_disk = folder + found.cFileName;
    std::wstring between = folder + wanted + L".ver4conv-respell";
    if (!MoveFileExW(on_disk.c_str(), between.c_str(), 0)) return Error(name, GetLastError());
    if (!MoveFileExW(between.c_str(), path->c_str(), 0)) {
      DWORD e = GetLastError();
      MoveFileExW(between.c_str(), on_disk.c_str(), 0);  // back as it was; the error is reported
      return Error(name, e);
    }
    return Status::Ok();
  }

  // The entries of a folder, spelt as on the disk, in the order the system lists them.
  Status ReadFolder(const std::string& folder, std::vector<WIN32_FIND_DATAW>* entries) {
    std::wstring path;
    Status s = ToNative(folder, &path);
    if (!s.ok()) return s;
    DWORD attributes = Attributes(path);
    if (!IsDirectory(attributes))
      return Error(folder,
                   attributes == INVALID_FILE_ATTRIBUTES ? GetLastError() : ERROR_DIRECTORY);
    if (path.back() != L'\\') path += L'\\';
    path += L'*';
    entries->clear();
    WIN32_FIND_DATAW entry;
    HANDLE find =
        FindFirstFileExW(path.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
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
};

}  // namespace

std::unique_ptr<FileSystem> NewWin32FileSystem(DriveTable drives) {
  return std::make_unique<Win32FileSystem>(std::move(drives));
}

}  // namespace ver4conv
