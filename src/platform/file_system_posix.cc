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
#include <map>
#include <optional>

#include "base/sjis.h"
#include "platform/encoding.h"
#include "platform/error_texts.h"
#include "platform/native_names_posix.h"
#include "platform/system_error_text.h"

namespace ver4conv {
namespace {

Status PosixError(const std::string& name, int error_number) {
  return Status::Error(name, ErrnoText(error_number));
}

bool PathExists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

std::string Join(const std::string& folder, const std::string& leaf) {
  return folder == "/" ? "/" + leaf : folder + "/" + leaf;
}

// Opens a file of the destination for writing without ever writing through a link or into
// something that is not a plain file: such an entry is refused, naming it. O_NOFOLLOW refuses a
// link even one put in place a moment before; the look after the open refuses a device or pipe.
Status OpenPlainFileForWriting(const std::string& path, const std::string& name, int flags,
                               int* fd) {
  // O_NONBLOCK keeps the open from waiting on a pipe; on a plain file it changes nothing.
  *fd = open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  struct stat st;
  if (*fd < 0) {
    int e = errno;
    if (e == ELOOP && lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
      return Status::Error(name, Cause(Errors().symbolic_link_not_written));
    if (e == ENXIO) return Status::Error(name, Cause(Errors().not_plain_file_not_written));
    return PosixError(name, e);
  }
  if (fstat(*fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(*fd);
    *fd = -1;
    return Status::Error(name, Cause(Errors().not_plain_file_not_written));
  }
  return Status::Ok();
}

Status ReadNative(const std::string& path, const std::string& name, std::string* contents) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return PosixError(name, errno);
  contents->clear();
  struct stat st;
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

// `folder` (Windows form) and a name in it, with one "\" between them.
std::string InFolder(const std::string& folder, const std::string& leaf) {
  size_t count = sjis::CharCount(folder);
  bool separated = count > 0 && sjis::CharSlice(folder, count - 1, 1) == "\\";
  return separated ? folder + leaf : folder + "\\" + leaf;
}

class PosixWritableFile : public WritableFile {
 public:
  PosixWritableFile(std::string name, int fd) : name_(std::move(name)), fd_(fd) {}
  ~PosixWritableFile() override {
    // Ignored on purpose: a file destroyed unclosed loses its errors, as the interface says.
    if (fd_ >= 0) (void)Close();
  }

  Status Append(std::string_view data) override {
    buffer_.append(data);
    return buffer_.size() >= kFlushSize ? Flush() : Status::Ok();
  }

  Status Sync() override {
    Status s = Flush();
    if (s.ok() && fsync(fd_) != 0) return PosixError(name_, errno);
    return s;
  }

  Status Close() override {
    if (fd_ < 0) return Status::Ok();
    Status s = Flush();
    if (close(fd_) != 0 && s.ok()) s = PosixError(name_, errno);
    fd_ = -1;
    return s;
  }

 private:
  static constexpr size_t kFlushSize = 64 * 1024;

  Status Flush() {
    if (fd_ < 0) return Status::Error(name_, Cause(Errors().file_closed));
    const char* p = buffer_.data();
    size_t left = buffer_.size();
    while (left > 0) {
      ssize_t n = write(fd_, p, left);
      if (n < 0) {
        if (errno == EINTR) continue;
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
    return ReadNative(path, name, contents);
  }

  Status NewWritableFile(const std::string& name, std::unique_ptr<WritableFile>* file) override {
    std::string path;
    Status s = ToNativeForCreate(name, &path);
    if (!s.ok()) return s;
    int fd = -1;
    s = OpenPlainFileForWriting(path, name, O_WRONLY | O_CREAT | O_TRUNC, &fd);
    if (!s.ok()) return s;
    *file = std::make_unique<PosixWritableFile>(name, fd);
    return Status::Ok();
  }

  Status ListPlainFiles(const std::string& folder, std::vector<std::string>* names) override {
    std::string path;
    std::vector<std::string> entries;
    Status s = ReadFolder(folder, &path, &entries);
    names->clear();
    for (const std::string& name : entries) {
      std::optional<SjisForms> forms = SjisFormsOf(name);
      if (forms && IsPlainFile(Join(path, name), name)) names->push_back(forms->sjis);
    }
    return s;
  }

  Status ListFolderNames(const std::string& folder, FolderNames* folders) override {
    std::string path;
    std::vector<std::string> entries;
    Status s = ReadFolder(folder, &path, &entries);
    folders->names.clear();
    folders->unnameable.clear();
    for (const std::string& name : entries) {
      struct stat st;
      if (name[0] == '.' || stat(Join(path, name).c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        continue;
      std::optional<SjisForms> forms = SjisFormsOf(name);
      if (forms)
        folders->names.push_back(forms->sjis);
      else
        folders->unnameable.push_back(ShownUtf8(name));
    }
    SortRegardlessOfCase(&folders->names);
    SortRegardlessOfCase(&folders->unnameable);
    return s;
  }

  Status CopyFile(const std::string& from, const std::string& to) override {
    return CopyThroughFileSystem(*this, from, to);
  }

  Status CopyPlainFiles(const std::string& from_folder, const std::string& to_folder,
                        std::vector<std::string>* links_not_copied) override {
    std::string from_path, to_path;
    std::vector<std::string> entries;
    Status s = ReadFolder(from_folder, &from_path, &entries);
    if (s.ok()) s = ToNative(to_folder, &to_path);
    if (!s.ok()) return s;
    links_not_copied->clear();
    std::vector<std::string> plain;
    for (const std::string& name : entries) {
      if (IsPlainFile(Join(from_path, name), name))
        plain.push_back(name);
      else if (IsLink(Join(from_path, name)) && name[0] != '.')
        links_not_copied->push_back(InFolder(from_folder, FaithfulSjisName(name)));
    }
    // On the destination's system these would be one file: copying both would lose one.
    std::map<std::string, std::string> by_key;
    for (const std::string& name : plain) {
      auto [it, added] = by_key.emplace(CollisionKey(name), name);
      if (!added) {
        return Status::Error(InFolder(from_folder, FaithfulSjisName(it->second)),
                             Cause(Errors().would_be_one_file, {FaithfulSjisName(name)}));
      }
    }
    for (size_t i = 0; s.ok() && i < plain.size(); ++i)
      s = CopyNative(Join(from_path, plain[i]), from_folder, to_path, to_folder, plain[i]);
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
    struct stat st;
    if (stat(to_path.c_str(), &st) == 0) {
      // Made read-only, a file is not to be changed, although its folder would allow the rename.
      // The write bits are looked at too because the superuser passes every access test.
      if ((st.st_mode & 0222) == 0 || access(to_path.c_str(), W_OK) != 0)
        return Status::Error(to, Cause(Errors().read_only_not_replaced));
      if (chmod(from_path.c_str(), st.st_mode & 07777) != 0)
        return Status::Error(from, Cause(Errors().cannot_replace, {to, ErrnoText(errno)}));
      // Only the superuser may give a file away; for anyone else the owner stays theirs.
      if (chown(from_path.c_str(), st.st_uid, st.st_gid) != 0) {
        // Ignored on purpose: keeping the owner is done where the system allows it.
      }
    }
    // Both names: the copy left beside the target, and the target that was not replaced.
    if (rename(from_path.c_str(), to_path.c_str()) != 0)
      return Status::Error(from, Cause(Errors().cannot_replace, {to, ErrnoText(errno)}));
    // Make the new name itself durable, not only the data behind it.
    std::string folder = to_path.substr(0, std::max<size_t>(to_path.find_last_of('/'), 1));
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
      fsync(fd);
      close(fd);
    }
    return Status::Ok();
  }

  Status LinkTarget(const std::string& name, std::string* target) override {
    std::string path;
    Status s = ToNative(name, &path);
    if (!s.ok()) return s;
    *target = name;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return Status::Ok();
    char buffer[PATH_MAX];
    if (realpath(path.c_str(), buffer) == nullptr) return PosixError(name, errno);
    std::optional<std::string> windows = drives_.ToWindowsName(buffer);
    std::string sjis;
    // Each "\" of the Windows form must be a separator: a name holding ¥ or "\" would add one.
    if (!windows || !Utf8ToSjis(*windows, &sjis).ok() ||
        sjis::CountOccurrences(sjis, "\\") !=
            static_cast<size_t>(std::count(windows->begin(), windows->end(), '\\')))
      return Status::Error(name, Cause(Errors().link_to_unnameable, {FaithfulSjisName(buffer)}));
    *target = sjis;
    return Status::Ok();
  }

  Status CheckName(const std::string& name) override {
    std::string path;
    return ToNative(name, &path);
  }

  Status CreateFolder(const std::string& name) override {
    std::string path;
    Status s = ToNative(name, &path);
    if (!s.ok()) return s;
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
    if (!s.ok()) return Status::Error(s.file(), Cause(Errors().name_not_sjis));
    if (utf8.size() < 2 || utf8[1] != ':' || !std::isalpha(static_cast<unsigned char>(utf8[0])))
      return Status::Error(name, Cause(Errors().not_full_name));
    std::optional<std::string> root = drives_.Root(utf8[0]);
    if (!root) return Status::Error(name, Cause(Errors().drive_not_ready, {name.substr(0, 2)}));
    std::string native = *root;
    size_t start = 2;
    while (start <= utf8.size()) {
      size_t end = utf8.find_first_of("\\/", start);
      if (end == std::string::npos) end = utf8.size();
      std::string leaf = utf8.substr(start, end - start);
      if (!leaf.empty()) {
        std::string found;
        s = MatchEntry(native, leaf, &found);
        if (!s.ok()) return Status::Error(name, s.cause());
        native = Join(native, found);
      }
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
    (void)SjisToUtf8(name, &utf8);  // cannot fail: ToNative has just converted the same name
    size_t cut = utf8.find_last_of("\\/");
    std::string wanted = utf8.substr(cut == std::string::npos ? 2 : cut + 1);
    return Respell(name, wanted, path);
  }

  // Gives the entry at `*path` the native name `wanted` when it is a plain file spelt otherwise;
  // `*path` then leads to the new spelling.
  static Status Respell(const std::string& name, const std::string& wanted, std::string* path) {
    size_t slash = path->find_last_of('/');
    std::string folder = slash == 0 ? "/" : path->substr(0, slash);
    std::string exact = Join(folder, wanted);
    struct stat st;
    if (wanted.empty() || *path == exact || lstat(path->c_str(), &st) != 0 || !S_ISREG(st.st_mode))
      return Status::Ok();
    if (rename(path->c_str(), exact.c_str()) != 0) return PosixError(name, errno);
    *path = exact;
    return Status::Ok();
  }

  // Copies the plain file at `from_path` into the native folder `to_path` under its own native
  // name, replacing a file of that name (matched as every name is) in the destination.
  // `from_folder` and `to_folder` are the Windows forms, for messages.
  static Status CopyNative(const std::string& from_path, const std::string& from_folder,
                           const std::string& to_path, const std::string& to_folder,
                           const std::string& leaf) {
    std::string shown = FaithfulSjisName(leaf);
    std::string target = InFolder(to_folder, shown);
    std::string contents;
    Status s = ReadNative(from_path, InFolder(from_folder, shown), &contents);
    std::string found;
    if (s.ok()) s = MatchEntry(to_path, leaf, &found);
    if (!s.ok()) return s.file().empty() ? Status::Error(target, s.cause()) : s;
    std::string path = Join(to_path, found);
    s = Respell(target, leaf, &path);
    int fd = -1;
    if (s.ok()) s = OpenPlainFileForWriting(path, target, O_WRONLY | O_CREAT | O_TRUNC, &fd);
    if (!s.ok()) return s;
    PosixWritableFile file(target, fd);
    s = file.Append(contents);
    Status closed = file.Close();
    return s.ok() ? closed : s;
  }

  // A plain file as the listing and the copy see it: not hidden, and a regular file itself or a
  // link that leads to one (whose content is what is copied).
  static bool IsPlainFile(const std::string& path, const std::string& name) {
    struct stat st;
    return name[0] != '.' && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  }

  static bool IsLink(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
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
