/*
 * Carries out file operations on Windows-form Shift-JIS names with POSIX system calls. A name
 * passes through ToNative, which turns it into UTF-8, looks up the drive's root in the DriveTable
 * and follows the path level by level, matching letters of either case; a file to be written goes
 * through ToNativeForCreate, which also settles its spelling. CurrentFolder goes the other way.
 * Written bytes gather in a PosixWritableFile until there are enough of them or Sync or Close is
 * called. The drive table is the only state the file system holds, but its current folder is that
 * of the whole process.
 */
#include "platform/posix_file_system.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "platform/encoding.h"

namespace ver4conv {
namespace {

// The number is passed in because a call made meanwhile, such as close, may change errno.
Status PosixError(const std::string& name, int error_number) {
  return Status::Error(name, strerror(error_number));
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  // ASCII letters only: the bytes of multi-byte UTF-8 characters are all 0x80 or above and are
  // compared exactly.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// lstat does not follow links, so a link whose target is gone still exists.
bool PathExists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// The entry of `folder` whose name equals `leaf` regardless of case; `leaf` itself when it exists
// as spelt or when nothing matches. Of several matches the one first in byte order is taken, so
// that the choice does not depend on the order of the folder listing.
std::string MatchLeaf(const std::string& folder, const std::string& leaf) {
  if (leaf == "." || leaf == ".." || PathExists(folder + "/" + leaf)) return leaf;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return leaf;
  std::string found;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    // Wanted "DATA.TXT" beside "data.txt" and "Data.txt" takes "Data.txt", as "D" (0x44) comes
    // before "d" (0x64).
    if (EqualIgnoringCase(name, leaf) && (found.empty() || name < found)) found = name;
  }
  closedir(dir);
  return found.empty() ? leaf : found;
}

std::string Join(const std::string& folder, const std::string& leaf) {
  return folder == "/" ? "/" + leaf : folder + "/" + leaf;
}

class PosixWritableFile : public WritableFile {
 public:
  PosixWritableFile(std::string name, int fd) : name_(std::move(name)), fd_(fd) {}
  ~PosixWritableFile() override {
    // A failure here is lost, so a caller that must know whether the bytes were written calls
    // Close itself.
    if (fd_ >= 0) Close();
  }

  Status Append(std::string_view data) override {
    buffer_.append(data);
    return buffer_.size() >= kFlushSize ? Flush() : Status::Ok();
  }

  Status Sync() override {
    Status s = Flush();
    // fsync knows only what the system has been given, so the buffer goes first.
    if (s.ok() && fsync(fd_) != 0) return PosixError(name_, errno);
    return s;
  }

  Status Close() override {
    if (fd_ < 0) return Status::Ok();
    Status s = Flush();
    // The descriptor is closed even after a failed flush, and the first error is the one reported.
    if (close(fd_) != 0 && s.ok()) s = PosixError(name_, errno);
    // Set even when close failed: the number may soon belong to another file, which a second close
    // would hit.
    fd_ = -1;
    return s;
  }

 private:
  static constexpr size_t kFlushSize = 64 * 1024;

  Status Flush() {
    if (fd_ < 0) return Status::Error(name_, "file is closed");
    const char* p = buffer_.data();
    size_t left = buffer_.size();
    while (left > 0) {
      // write may take fewer bytes than offered: of 65,536 with 40,000 taken, the next turn offers
      // the remaining 25,536.
      ssize_t n = write(fd_, p, left);
      if (n < 0) {
        if (errno == EINTR) continue;
        // Part of the buffer may be in the file already, so a later flush must not write it again;
        // the error comes from this call alone.
        buffer_.clear();
        return PosixError(name_, errno);
      }
      p += n;
      left -= static_cast<size_t>(n);
    }
    buffer_.clear();
    return Status::Ok();
  }

  std::string name_;
  int fd_;
  std::string buffer_;
};

class PosixFileSystem : public FileSystem {
 public:
  explicit PosixFileSystem(DriveTable drives) : drives_(std::move(drives)) {}

  bool Exists(const std::string& name) override {
    std::string path;
    return ToNative(name, &path).ok() && PathExists(path);
  }

  bool IsFolder(const std::string& name) override {
    std::string path;
    struct stat st;
    return ToNative(name, &path).ok() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }

  // Gives -1 for whatever is not a plain file, be it a bad name, a missing entry or a folder; 0 is
  // an empty file. Links are followed.
  int64_t FileLength(const std::string& name) override {
    std::string path;
    struct stat st;
    if (!ToNative(name, &path).ok() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
      return -1;
    return st.st_size;
  }

  Status ReadFile(const std::string& name, std::string* contents) override {
    std::string path;
    Status s = ToNative(name, &path);
    if (!s.ok()) return s;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return PosixError(name, errno);
    // Cleared only once the file is open: a failure before this leaves the caller's text as it
    // was, one while reading leaves the part read.
    contents->clear();
    struct stat st;
    // The size only saves reallocations. The loop reads on until read gives 0, so a file that
    // grows meanwhile is still read to its end.
    if (fstat(fd, &st) == 0 && st.st_size > 0) contents->reserve(st.st_size);
    char buffer[64 * 1024];
    for (;;) {
      ssize_t n = read(fd, buffer, sizeof buffer);
      if (n < 0) {
        if (errno == EINTR) continue;
        int e = errno;
        close(fd);
        return PosixError(name, e);
      }
      if (n == 0) break;
      contents->append(buffer, n);
    }
    close(fd);
    return Status::Ok();
  }

  Status NewWritableFile(const std::string& name, WriteMode mode,
                         std::unique_ptr<WritableFile>* file) override {
    std::string path;
    Status s = ToNativeForCreate(name, &path);
    if (!s.ok()) return s;
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == WriteMode::kAppend ? O_APPEND : O_TRUNC);
    int fd = open(path.c_str(), flags, 0666);
    if (fd < 0) return PosixError(name, errno);
    *file = std::make_unique<PosixWritableFile>(name, fd);
    return Status::Ok();
  }

  Status ListPlainFiles(const std::string& folder, std::vector<std::string>* names) override {
    std::string path;
    std::vector<std::string> entries;
    Status s = ReadFolder(folder, &path, &entries);
    names->clear();
    // Stops with an error at the first name that cannot be represented, so that no such file is
    // silently left out of a copy.
    for (size_t i = 0; s.ok() && i < entries.size(); ++i) {
      const std::string& name = entries[i];
      struct stat st;
      // lstat keeps links out, even those to plain files; the leading dot also rules out "." and
      // "..".
      if (name[0] == '.' || lstat(Join(path, name).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        continue;
      std::string sjis;
      if (!Utf8ToSjis(name, &sjis).ok())
        s = Status::Error(name, "file name has no Shift-JIS form and cannot be copied");
      else if (name.find('\\') != std::string::npos)
        s = Status::Error(name, "file name holds a \"\\\" and cannot be copied");
      else
        names->push_back(sjis);
    }
    return s;
  }

  Status ListFolders(const std::string& folder, std::vector<std::string>* names) override {
    std::string path;
    std::vector<std::string> entries;
    Status s = ReadFolder(folder, &path, &entries);
    names->clear();
    for (const std::string& name : entries) {
      struct stat st;
      std::string sjis;
      // Here links to folders are followed, and a name without a Windows form is passed over
      // instead of failing the listing.
      if (name[0] == '.' || stat(Join(path, name).c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
          name.find('\\') != std::string::npos || !Utf8ToSjis(name, &sjis).ok())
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
    std::string contents;
    // The source is read whole before the target is opened, so a failed read leaves the target as
    // it was.
    Status s = ReadFile(from, &contents);
    if (!s.ok()) return s;
    std::unique_ptr<WritableFile> file;
    s = NewWritableFile(to, WriteMode::kTruncate, &file);
    if (s.ok()) s = file->Append(contents);
    // The last bytes may leave the buffer only here, so the copy has succeeded only when Close
    // has.
    if (s.ok()) s = file->Close();
    return s;
  }

  Status DeleteFile(const std::string& name) override {
    std::string path;
    Status s = ToNative(name, &path);
    if (!s.ok()) return s;
    if (unlink(path.c_str()) != 0) return PosixError(name, errno);
    return Status::Ok();
  }

  Status ReplaceFile(const std::string& from, const std::string& to) override {
    std::string from_path, to_path;
    Status s = ToNative(from, &from_path);
    if (s.ok()) s = ToNative(to, &to_path);
    if (!s.ok()) return s;
    // rename puts the new file in place in one step. An existing target keeps the letter case it
    // had on disk, as ToNative matched it.
    if (rename(from_path.c_str(), to_path.c_str()) != 0)
      return Status::Error(from, "cannot be renamed over " + to + ": " + strerror(errno));
    // Make the new name itself durable, not only the data behind it.
    std::string folder = to_path.substr(0, std::max<size_t>(to_path.find_last_of('/'), 1));
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
      fsync(fd);
      close(fd);
    }
    return Status::Ok();
  }

  Status CreateFolder(const std::string& name) override {
    std::string path;
    Status s = ToNative(name, &path);
    if (!s.ok()) return s;
    // Makes one level only: a missing parent or an existing entry is a failure.
    if (mkdir(path.c_str(), 0777) != 0) return PosixError(name, errno);
    return Status::Ok();
  }

  Status LockFolder(const std::string& folder, const std::function<void()>& on_wait,
                    std::unique_ptr<FolderLock>* lock) override {
    lock->reset();
    // Looked at in UTF-8: in Shift-JIS a last byte "\" may be the second byte of a character.
    std::string utf8;
    bool has_final_backslash =
        SjisToUtf8(folder, &utf8).ok() && !utf8.empty() && utf8.back() == '\\';
    std::string name = folder + (has_final_backslash ? "" : "\\") + kFolderLockFileName;
    std::string path;
    Status s = ToNative(name, &path);
    return s.ok() ? LockNativeFile(path, name, on_wait, lock) : s;
  }

  bool SameFile(const std::string& a, const std::string& b) override {
    std::string pa, pb;
    struct stat sa, sb;
    // Device and inode together identify a file, whatever its spelling or the links leading to it;
    // a name that is missing gives false.
    return ToNative(a, &pa).ok() && ToNative(b, &pb).ok() && stat(pa.c_str(), &sa) == 0 &&
           stat(pb.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  }

  bool SetCurrentDrive(char letter) override {
    std::optional<std::string> root = drives_.Root(letter);
    struct stat st;
    if (!root || stat(root->c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    return true;
  }

  bool SetCurrentFolder(const std::string& name) override {
    std::string path;
    return ToNative(name, &path).ok() && chdir(path.c_str()) == 0;
  }

  std::string CurrentFolder() override {
    char buffer[PATH_MAX];
    // "Z:\" stands in when the folder is gone, lies outside the mapped drives or has no Shift-JIS
    // form.
    if (getcwd(buffer, sizeof buffer) == nullptr) return "Z:\\";
    std::optional<std::string> name = drives_.ToWindowsName(buffer);
    std::string sjis;
    if (!name || !Utf8ToSjis(*name, &sjis).ok()) return "Z:\\";
    return sjis;
  }

 private:
  // The native path of a Windows-form name: the drive's root, then each name of the path
  // matched regardless of case against what exists. Names that do not exist are kept as spelt.
  Status ToNative(const std::string& name, std::string* path) {
    std::string utf8;
    Status s = SjisToUtf8(name, &utf8);
    if (!s.ok()) return Status::Error(s.file(), "name is not valid Shift-JIS");
    if (utf8.size() < 2 || utf8[1] != ':' || !std::isalpha(static_cast<unsigned char>(utf8[0])))
      return Status::Error(name, "not a full name with a drive letter");
    std::optional<std::string> root = drives_.Root(utf8[0]);
    if (!root) return Status::Error(name, "drive " + utf8.substr(0, 2) + " is not ready");
    std::string native = *root;
    // Starts behind "C:". With the root "/srv/c", "C:\Data\a.txt" gives an empty leaf, which is
    // skipped, then "Data" looked for in "/srv/c" and "a.txt" in what that gave. Doubled and final
    // separators fall away the same way.
    size_t start = 2;
    while (start <= utf8.size()) {
      // Split in UTF-8, where a "\" byte is never part of another character as it may be in
      // Shift-JIS.
      size_t end = utf8.find_first_of("\\/", start);
      if (end == std::string::npos) end = utf8.size();
      std::string leaf = utf8.substr(start, end - start);
      if (!leaf.empty()) native = Join(native, MatchLeaf(native, leaf));
      start = end + 1;
    }
    *path = native;
    return Status::Ok();
  }

  // As ToNative, for a file about to be created: when a file of another letter case stands in
  // its place, it is renamed to the spelling asked for, so that the file written carries exactly
  // the name the system gives it and no second spelling is left beside it.
  Status ToNativeForCreate(const std::string& name, std::string* path) {
    Status s = ToNative(name, path);
    if (!s.ok()) return s;
    std::string utf8;
    SjisToUtf8(name, &utf8);
    size_t cut = utf8.find_last_of("\\/");
    // The spelling asked for, since ToNative gave the one found on disk: "DATA.TXT" here against
    // "data.txt" in `path`.
    std::string wanted = utf8.substr(cut == std::string::npos ? 2 : cut + 1);
    size_t slash = path->find_last_of('/');
    std::string folder = slash == 0 ? "/" : path->substr(0, slash);
    std::string exact = Join(folder, wanted);
    struct stat st;
    // Nothing to rename when the name ends in a separator, is spelt as asked, has no entry yet or
    // belongs to something other than a plain file.
    if (wanted.empty() || *path == exact || lstat(path->c_str(), &st) != 0 || !S_ISREG(st.st_mode))
      return Status::Ok();
    if (rename(path->c_str(), exact.c_str()) != 0) return PosixError(name, errno);
    *path = exact;
    return Status::Ok();
  }

  // The native path of a folder and the names of its entries in the order the system lists them.
  Status ReadFolder(const std::string& folder, std::string* path, std::vector<std::string>* names) {
    Status s = ToNative(folder, path);
    if (!s.ok()) return s;
    DIR* dir = opendir(path->c_str());
    if (dir == nullptr) return PosixError(folder, errno);
    names->clear();
    while (dirent* entry = readdir(dir)) names->push_back(entry->d_name);
    closedir(dir);
    return Status::Ok();
  }

  DriveTable drives_;
};

}  // namespace

std::unique_ptr<FileSystem> NewPosixFileSystem(DriveTable drives) {
  return std::make_unique<PosixFileSystem>(std::move(drives));
}

}  // namespace ver4conv
