#include "platform/posix_file_system.h"
#include "platform/remembered_folder_list.h"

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
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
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

std::string LeafOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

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

// Opens a plain file for reading: a folder gives the system's own "is a directory", anything
// else that is no plain file (a pipe, a device) is refused. O_NONBLOCK keeps the open from
// waiting on a pipe; on a plain file it changes nothing.
Status OpenPlainFileForReading(const std::string& path, const std::string& name, int* fd,
                               struct stat* st) {
  *fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (*fd < 0) return PosixError(name, errno);
  Status s;
  if (fstat(*fd, st) != 0)
    s = PosixError(name, errno);
  else if (S_ISDIR(st->st_mode))
    s = PosixError(name, EISDIR);
  else if (!S_ISREG(st->st_mode))
    s = Status::Error(name, Cause(Errors().not_plain_file_not_read));
  if (!s.ok()) {
    close(*fd);
    *fd = -1;
  }
  return s;
}

// Reads a whole plain file. A pipe or a device of that name is refused as the source files are:
// reading a pipe named like a dictionary would wait for a writer that never comes.
Status ReadNative(const std::string& path, const std::string& name, std::string* contents) {
  int fd = -1;
  struct stat st;
  Status s = OpenPlainFileForReading(path, name, &fd, &st);
  if (!s.ok()) return s;
  contents->clear();
  if (st.st_size > 0) contents->reserve(st.st_size);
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

// Both reads go by offset (pread), so that looking at the end does not move the read position.
class PosixSequentialFile : public SequentialFile {
 public:
  PosixSequentialFile(std::string name, int fd, int64_t length)
      : name_(std::move(name)), fd_(fd), length_(length) {}
  ~PosixSequentialFile() override { close(fd_); }

  int64_t Length() const override { return length_; }

  Status ReadAt(int64_t offset, size_t n, std::string_view* got, char* scratch) override {
    size_t done = 0;
    while (done < n) {
      ssize_t r = pread(fd_, scratch + done, n - done, static_cast<off_t>(offset + done));
      if (r < 0) {
        if (errno == EINTR) continue;
        return PosixError(name_, errno);
      }
      if (r == 0) break;
      done += static_cast<size_t>(r);
    }
    *got = std::string_view(scratch, done);
    return Status::Ok();
  }

 private:
  std::string name_;
  int fd_;
  int64_t length_;
};

// Copies what is left of `from` to `to` from their current offsets, through a fixed buffer.
Status CopyThroughBuffer(int from, const std::string& from_name, int to,
                         const std::string& to_name) {
  std::unique_ptr<char[]> buffer(new char[kReadChunkSize]);
  for (;;) {
    ssize_t n = read(from, buffer.get(), kReadChunkSize);
    if (n < 0) {
      if (errno == EINTR) continue;
      return PosixError(from_name, errno);
    }
    if (n == 0) return Status::Ok();
    for (ssize_t done = 0; done < n;) {
      ssize_t w = write(to, buffer.get() + done, static_cast<size_t>(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        return PosixError(to_name, errno);
      }
      done += w;
    }
  }
}

// Copies the whole of `from` (at offset 0) into the empty `to`. On Linux the kernel copies the
// bytes itself; where it cannot (another file system, an old kernel, a file system that does not
// take part) the buffer goes on from wherever the kernel stopped, and reports any error naming
// the file it concerns, which the kernel's copy cannot tell.
Status CopyContents(int from, const std::string& from_name, int to, const std::string& to_name) {
#ifdef __linux__
  bool copied_any = false;
  for (;;) {
    ssize_t n = copy_file_range(from, nullptr, to, nullptr, size_t{1} << 30, 0);
    if (n > 0) {
      copied_any = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // Nothing at the first call may also be a file whose length the system does not know.
    if (n == 0 && copied_any) return Status::Ok();
    break;
  }
#endif
  return CopyThroughBuffer(from, from_name, to, to_name);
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
    // A piece as large as the buffer goes to the file as it is: the writers hand over theirs in
    // pieces of that size, and copying them first would double the work.
    if (buffer_.empty() && data.size() >= kFlushSize) return WriteAll(data);
    buffer_.append(data);
    return buffer_.size() >= kFlushSize ? Flush() : Status::Ok();
  }

  Status Sync() override {
    Status s = Flush();
    if (s.ok() && fsync(fd_) != 0) return PosixError(name_, errno);
    return s;
  }

  Status StartSync() override {
    Status s = Flush();
#ifdef __linux__
    // Only a head start for the Sync() that follows, which reports any failure to write.
    if (s.ok()) (void)sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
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
    Status s = WriteAll(buffer_);
    buffer_.clear();
    return s;
  }

  Status WriteAll(std::string_view data) {
    if (fd_ < 0) return Status::Error(name_, Cause(Errors().file_closed));
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
      ssize_t n = write(fd_, p, left);
      if (n < 0) {
        if (errno == EINTR) continue;
        return PosixError(name_, errno);
      }
      p += n;
      left -= static_cast<size_t>(n);
    }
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
    return OnEntry(name, [](const std::string& path) { return PathExists(path); }).ok();
  }

  bool IsFolder(const std::string& name) override {
    struct stat st;
    return OnEntry(name, [&st](const std::string& path) { return stat(path.c_str(), &st) == 0; })
               .ok() &&
           S_ISDIR(st.st_mode);
  }

  int64_t FileLength(const std::string& name) override {
    struct stat st;
    if (!OnEntry(name, [&st](const std::string& path) { return stat(path.c_str(), &st) == 0; })
             .ok() ||
        !S_ISREG(st.st_mode))
      return -1;
    return st.st_size;
  }

  Status ReadFile(const std::string& name, std::string* contents) override {
    Status read;
    Status s = OnEntry(name, [&](const std::string& path) {
      read = ReadNative(path, name, contents);
      return read.ok();
    });
    return s.ok() || !read.ok() ? read : s;
  }

  Status NewSequentialFile(const std::string& name,
                           std::unique_ptr<SequentialFile>* file) override {
    std::string path;
    int fd = -1;
    struct stat st;
    Status s;
    // Opened as spelt first: for the names of a data set that is the one look at the disk.
    const Place place = Locate(name);
    if (!SpeltAsItNames(place, &path) ||
        !(s = OpenPlainFileForReading(path, name, &fd, &st)).ok()) {
      s = ToNative(place, name, &path);
      if (!s.ok()) return s;
      s = OpenPlainFileForReading(path, name, &fd, &st);
    }
    if (s.ok()) *file = std::make_unique<PosixSequentialFile>(name, fd, st.st_size);
    return s;
  }

  Status NewWritableFile(const std::string& name, std::unique_ptr<WritableFile>* file) override {
    for (int attempt = 0;; ++attempt) {
      std::string path;
      Lookup lookup;
      bool gone = false;
      Status s = ToNativeForCreate(name, &path, &lookup, &gone);
      // A remembered spelling whose file another program took away: look at the folder again.
      if (gone && Retry(lookup, attempt)) continue;
      int fd = -1;
      if (s.ok()) s = OpenPlainFileForWriting(path, name, O_WRONLY | O_CREAT | O_TRUNC, &fd);
      Note(lookup, s.ok(), LeafOf(path));
      if (!s.ok() && Retry(lookup, attempt)) continue;
      if (!s.ok()) return s;
      *file = std::make_unique<PosixWritableFile>(name, fd);
      return Status::Ok();
    }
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
                        std::vector<std::string>* links_not_copied,
                        FilesLeftInPlace* left = nullptr) override {
    std::string from_path, to_path;
    std::vector<std::string> entries;
    Lookup to_lookup;
    Status s = ReadFolder(from_folder, &from_path, &entries);
    if (s.ok()) s = ToNative(to_folder, &to_path, &to_lookup);
    if (!s.ok()) return s;
    // Into a remembered folder, the names of the copies are matched against what is remembered.
    RememberedFolder* remembered =
        to_lookup.folder && to_lookup.entry.empty() ? to_lookup.folder.get() : nullptr;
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
    if (left) left->names.clear();
    for (size_t i = 0; s.ok() && i < plain.size(); ++i) {
      std::optional<SjisForms> forms = left ? SjisFormsOf(plain[i]) : std::nullopt;
      if (forms && left->chosen(forms->sjis)) {
        left->names.push_back(forms->sjis);
        continue;
      }
      s = CopyNative(Join(from_path, plain[i]), from_folder, to_path, to_folder, plain[i],
                     remembered);
    }
    if (!s.ok() && to_lookup.folder) Forget(*to_lookup.folder);
    return s;
  }

  Status DeleteFile(const std::string& name) override {
    for (int attempt = 0;; ++attempt) {
      std::string path;
      Lookup lookup;
      Status s = ToNative(name, &path, &lookup);
      if (!s.ok()) return s;
      bool deleted = unlink(path.c_str()) == 0;
      int e = errno;
      Note(lookup, deleted, "");
      if (deleted) return Status::Ok();
      if (!Retry(lookup, attempt)) return PosixError(name, e);
    }
  }

  Status ReplaceFile(const std::string& from, const std::string& to) override {
    std::string folder;
    Status s = ReplaceLeavingFolder(from, to, &folder);
    if (s.ok()) SyncFolder(folder);
    return s;
  }

  Status ReplaceFiles(const std::vector<FileRenaming>& renamings, size_t* replaced) override {
    *replaced = 0;
    // The folders of the new names, each once: a folder made durable once holds every rename
    // made in it before.
    std::vector<std::string> folders;
    Status s;
    for (const FileRenaming& renaming : renamings) {
      std::string folder;
      s = ReplaceLeavingFolder(renaming.from, renaming.to, &folder);
      if (!s.ok()) break;
      ++*replaced;
      if (std::find(folders.begin(), folders.end(), folder) == folders.end())
        folders.push_back(folder);
    }
    // Those replaced before a failure stay replaced, and are made as durable.
    for (const std::string& folder : folders) SyncFolder(folder);
    return s;
  }

  // ReplaceFile but for making the new name durable, which is left to the caller: `*folder` is
  // the native folder that holds it.
  Status ReplaceLeavingFolder(const std::string& from, const std::string& to, std::string* folder) {
    for (int attempt = 0;; ++attempt) {
      std::string from_path, to_path;
      Lookup from_lookup, to_lookup;
      Status s = ToNative(from, &from_path, &from_lookup);
      if (s.ok()) s = ToNative(to, &to_path, &to_lookup);
      if (!s.ok()) return s;
      s = ReplaceNative(from, to, from_path, to_path);
      Note(from_lookup, s.ok(), "");
      Note(to_lookup, s.ok(), LeafOf(to_path));
      if (s.ok()) *folder = FolderOf(to_path);
      if (s.ok() || !(Retry(from_lookup, attempt) || Retry(to_lookup, attempt))) return s;
    }
  }

  // Gives the file at `from_path` the name at `to_path`, as ReplaceFile says, but for making the
  // new name durable.
  static Status ReplaceNative(const std::string& from, const std::string& to,
                              const std::string& from_path, const std::string& to_path) {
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
    Lookup lookup;
    Status s = ToNative(name, &path, &lookup);
    if (!s.ok()) return s;
    bool made = mkdir(path.c_str(), 0777) == 0;
    int e = errno;
    if (lookup.folder == lookup.holder)
      Note(lookup, made, LeafOf(path));
    else
      NoteInHolder(lookup, made, "", LeafOf(path));
    ForgetItself(lookup);
    return made ? Status::Ok() : PosixError(name, e);
  }

  Status RemoveFolder(const std::string& name) override {
    std::string path;
    std::vector<std::string> entries;
    Lookup lookup;
    Status s = ReadFolder(name, &path, &entries, &lookup);
    if (!s.ok()) return s;
    // Its files go whether or not the folder itself does.
    ForgetItself(lookup);
    // A folder within is not ours to remove: only what a run writes, plain files, goes. It is
    // looked for first, so that a folder that is not a run's loses nothing.
    for (const std::string& leaf : entries) {
      struct stat st;
      if (leaf != "." && leaf != ".." && lstat(Join(path, leaf).c_str(), &st) == 0 &&
          S_ISDIR(st.st_mode))
        return PosixError(InFolder(name, FaithfulSjisName(leaf)), EISDIR);
    }
    for (const std::string& leaf : entries) {
      if (leaf == "." || leaf == "..") continue;
      if (unlink(Join(path, leaf).c_str()) != 0 && errno != ENOENT)
        return PosixError(InFolder(name, FaithfulSjisName(leaf)), errno);
    }
    if (rmdir(path.c_str()) != 0) return PosixError(name, errno);
    NoteInHolder(lookup, true, LeafOf(path), "");
    SyncFolderOf(path);
    return Status::Ok();
  }

  Status RenameFolder(const std::string& from, const std::string& to) override {
    std::string from_path, to_path;
    Lookup from_lookup, to_lookup;
    Status s = ToNative(from, &from_path, &from_lookup);
    if (s.ok()) s = ToNative(to, &to_path, &to_lookup);
    if (!s.ok()) return s;
    struct stat st;
    // rename(2) would replace an empty folder: the caller asked for a name that is free.
    if (lstat(to_path.c_str(), &st) == 0) {
      if (!to_lookup.listed) NoteInHolder(to_lookup, false, "", "");
      return PosixError(to, EEXIST);
    }
    bool renamed = rename(from_path.c_str(), to_path.c_str()) == 0;
    int e = errno;
    NoteInHolder(from_lookup, renamed, LeafOf(from_path), "");
    NoteInHolder(to_lookup, renamed, "", LeafOf(to_path));
    ForgetItself(from_lookup);
    ForgetItself(to_lookup);
    if (!renamed) return Status::Error(from, Cause(Errors().cannot_replace, {to, ErrnoText(e)}));
    SyncFolderOf(to_path);
    return Status::Ok();
  }

  Status MoveFilesInto(const std::string& from_folder, const std::string& to_folder) override {
    std::string from_path, to_path;
    std::vector<std::string> entries;
    Status s = ReadFolder(from_folder, &from_path, &entries);
    if (s.ok()) s = ToNative(to_folder, &to_path);
    if (!s.ok()) return s;
    for (const std::string& leaf : entries) {
      if (leaf == "." || leaf == "..") continue;
      std::string shown = FaithfulSjisName(leaf);
      std::string found;
      s = MatchEntry(to_path, leaf, &found);
      if (!s.ok()) return Status::Error(InFolder(to_folder, shown), s.cause());
      std::string target = Join(to_path, found);
      s = ReplaceNative(InFolder(from_folder, shown), InFolder(to_folder, shown),
                        Join(from_path, leaf), target);
      if (!s.ok()) return s;
      // Durable before the next one leaves the moving folder: a move cut off loses no file.
      SyncFolder(to_path);
      // The namesake spelt otherwise has been replaced; the file takes the spelling it was
      // given.
      if (found != leaf && rename(target.c_str(), Join(to_path, leaf).c_str()) != 0)
        return PosixError(InFolder(to_folder, shown), errno);
    }
    return Status::Ok();
  }

  Status CheckPlaceForFile(const std::string& name) override {
    std::string path;
    Status s = ToNative(name, &path);
    if (!s.ok()) return s;
    std::string folder = path.substr(0, std::max<size_t>(path.find_last_of('/'), 1));
    struct stat in, at;
    if (stat(folder.c_str(), &in) != 0) return PosixError(name, errno);
    // A rename into a folder needs the right to write and to enter it, whether it replaces a
    // file or adds one.
    if (access(folder.c_str(), W_OK | X_OK) != 0)
      return Status::Error(name, Cause(Errors().no_right_to_add));
    if (lstat(path.c_str(), &at) != 0)
      return errno == ENOENT ? Status::Ok() : PosixError(name, errno);
    if (S_ISDIR(at.st_mode)) return Status::Error(name, Cause(Errors().not_plain_file_not_written));
    // As ReplaceNative refuses it; the write bits are looked at too because the superuser passes
    // every access test.
    if (S_ISREG(at.st_mode) && ((at.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0))
      return Status::Error(name, Cause(Errors().read_only_in_the_way));
    // In a folder with the sticky bit (such as /tmp) only a file's owner, the folder's or the
    // superuser may replace it.
    uid_t me = geteuid();
    if ((in.st_mode & S_ISVTX) && me != 0 && at.st_uid != me && in.st_uid != me)
      return Status::Error(name, Cause(Errors().no_right_to_replace));
    return Status::Ok();
  }

  Status TryLockFile(const std::string& name, bool* held_elsewhere,
                     std::unique_ptr<FolderLock>* lock) override {
    // The lock keeps two runs apart only when both find one file: its name is matched against
    // a fresh look at the folder, never against what was remembered of it.
    const Place place = Locate(name);
    if (place.holder) Forget(*place.holder);
    std::string path;
    Lookup lookup;
    Status s = ToNative(place, name, &path, &lookup);
    if (s.ok()) s = TryLockNativeFile(path, name, held_elsewhere, lock);
    // A lock file that was there already may have been another run's, which may have ended, its
    // result moved into place, between the look and the lock: the folder is read again. One
    // made now is noted, and the folder stays as read.
    bool there = s.ok() && (*lock != nullptr || *held_elsewhere);
    NoteInHolder(lookup, there && !lookup.listed, "", LeafOf(path));
    ForgetItself(lookup);
    return s;
  }

  // The native folder holding `path`.
  static std::string FolderOf(const std::string& path) {
    return path.substr(0, std::max<size_t>(path.find_last_of('/'), 1));
  }

  // Makes the entries of the native `folder` durable.
  static void SyncFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
      fsync(fd);
      close(fd);
    }
  }

  // Makes the entries of the folder holding `path` durable.
  static void SyncFolderOf(const std::string& path) { SyncFolder(FolderOf(path)); }

  Status LockFolder(const std::string& folder, const std::function<void()>& on_wait,
                    std::unique_ptr<FolderLock>* lock) override {
    lock->reset();
    // Looked at in UTF-8: in Shift-JIS a last byte "\" may be the second byte of a character.
    std::string utf8;
    bool has_final_backslash =
        SjisToUtf8(folder, &utf8).ok() && !utf8.empty() && utf8.back() == '\\';
    std::string name = folder + (has_final_backslash ? "" : "\\") + kFolderLockFileName;
    std::string path;
    Lookup lookup;
    Status s = ToNative(name, &path, &lookup);
    if (s.ok()) s = LockNativeFile(path, name, on_wait, lock);
    // The lock file may have been made in a remembered folder.
    if (lookup.folder) Forget(*lookup.folder);
    return s;
  }

  bool SameFile(const std::string& a, const std::string& b) override {
    struct stat sa, sb;
    return OnEntry(a, [&sa](const std::string& path) { return stat(path.c_str(), &sa) == 0; })
               .ok() &&
           OnEntry(b, [&sb](const std::string& path) { return stat(path.c_str(), &sb) == 0; })
               .ok() &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  }

  // A file open for reading or writing is its descriptor or handle and its name alone.
  bool OpenFilesStandAlone() const override { return true; }
  // What threads share is what is remembered of folders, which is guarded; the system's calls
  // on the files and folders themselves run side by side.
  bool SafeForThreads() const override { return true; }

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

  std::unique_ptr<RememberedNames> RememberNames(const std::string& folder) override {
    auto remembered = std::make_shared<RememberedFolder>();
    std::string root;
    // A name no operation could use is remembered as nothing.
    if (!ParseName(folder, &root, &remembered->drive, &remembered->levels).ok())
      return std::make_unique<RememberedNames>();
    // A folder another run remembers already is shared, so that each run's changes keep it
    // exact for all; it is read again for the new run, which may ask of names another program
    // changed since it was read.
    std::shared_ptr<RememberedFolder> added =
        remembered_.AddSharing(remembered, [&remembered](const RememberedFolder& other) {
          return other.drive == remembered->drive && other.levels == remembered->levels;
        });
    if (added != remembered) Forget(*added);
    return std::make_unique<SharedRememberedFolderHold<RememberedFolder>>(remembered_, added.get());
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
  // A folder whose entries are remembered for a run (see RememberNames). Each has a lock of its
  // own: side by side, every run reads and changes its own folder, and none waits while another
  // one's is read from the disk or a file is copied into it. The lock is not held while the
  // folder is read from the disk (see Know).
  struct RememberedFolder {
    char drive = 0;
    std::vector<std::string> levels;  // the names of its path below the drive, as given (UTF-8)
    std::mutex mutex;                 // guards what follows
    bool known = false;               // `native` and `entries` have been read from the disk
    uint64_t changes = 0;             // counts every change noted or forgotten
    std::string native;
    FolderEntries entries;
  };

  // How a name was looked up: in a remembered folder or not, the native name of its entry there
  // (empty for the folder itself), and whether that entry was one of the remembered ones. `holder`
  // is the remembered folder that holds the entry, also when the name is itself a remembered
  // folder and was looked up as that: a change to the entry is noted there.
  struct Lookup {
    std::shared_ptr<RememberedFolder> folder;  // kept alive while it is used
    std::string entry;
    bool listed = false;
    std::shared_ptr<RememberedFolder> holder;
  };

  // A Windows-form name taken apart: the native root of its drive, the drive letter as given,
  // and the names of its levels below the drive (UTF-8, empty levels left out).
  Status ParseName(const std::string& name, std::string* root, char* drive,
                   std::vector<std::string>* levels) {
    std::string utf8;
    Status s = SjisToUtf8(name, &utf8);
    if (!s.ok()) return Status::Error(s.file(), Cause(Errors().name_not_sjis));
    if (utf8.size() < 2 || utf8[1] != ':' || !std::isalpha(static_cast<unsigned char>(utf8[0])))
      return Status::Error(name, Cause(Errors().not_full_name));
    std::optional<std::string> drive_root = drives_.Root(utf8[0]);
    if (!drive_root)
      return Status::Error(name, Cause(Errors().drive_not_ready, {name.substr(0, 2)}));
    *root = *drive_root;
    *drive = utf8[0];
    levels->clear();
    size_t start = 2;
    while (start <= utf8.size()) {
      size_t end = utf8.find_first_of("\\/", start);
      if (end == std::string::npos) end = utf8.size();
      if (end > start) levels->push_back(utf8.substr(start, end - start));
      start = end + 1;
    }
    return Status::Ok();
  }

  // The native path of the levels below `root`, each matched regardless of case against what
  // exists. Names that do not exist are kept as spelt.
  static Status Walk(const std::string& name, const std::string& root,
                     const std::vector<std::string>& levels, std::string* path) {
    std::string native = root;
    size_t matched = LevelsAsSpelt(root, levels, &native);
    for (size_t i = matched; i < levels.size(); ++i) {
      const std::string& leaf = levels[i];
      std::string found;
      Status s = MatchEntry(native, leaf, &found);
      if (!s.ok()) return Status::Error(name, s.cause());
      native = Join(native, found);
    }
    *path = native;
    return Status::Ok();
  }

  // How many of the first levels below `root` are their own entries as spelt, and in `*native`
  // their path: matching them one by one would give each as spelt, at a look at the disk per
  // level, where one look at the deepest of them shows that all exist. The levels that may have
  // neighbours of their Shift-JIS form are matched one by one; so is a path of which one level is
  // missing or spelt otherwise on the disk, though its folder is often there: the last level of
  // the run is left out for a second look.
  static size_t LevelsAsSpelt(const std::string& root, const std::vector<std::string>& levels,
                              std::string* native) {
    size_t plain = 0;
    while (plain < levels.size() && NeedsNoNeighbours(levels[plain])) ++plain;
    for (size_t count : {plain, plain - 1}) {
      if (count == 0 || count > plain) break;
      std::string path = root;
      for (size_t i = 0; i < count; ++i) path = Join(path, levels[i]);
      if (!PathExists(path)) continue;
      *native = path;
      return count;
    }
    *native = root;
    return 0;
  }

  // A Windows-form name taken apart, and what the remembered folders say of it, from one look at
  // their list: an operation asks several questions of one name, and each look is a turn at the
  // list's lock, which every run of a batch takes a thousand times per data set.
  struct Place {
    Status parsed;  // when not ok, the rest is empty
    std::string root;
    char drive = 0;
    std::vector<std::string> levels;
    std::shared_ptr<RememberedFolder> itself;  // the remembered folder the name names
    std::shared_ptr<RememberedFolder> holder;  // the remembered folder holding it as an entry
    bool near_remembered = false;              // either, or "." or ".." in a remembered folder
  };

  Place Locate(const std::string& name) {
    Place place;
    place.parsed = ParseName(name, &place.root, &place.drive, &place.levels);
    if (!place.parsed.ok()) return place;
    const std::vector<std::string>& levels = place.levels;
    // "." and ".." lead elsewhere than to an entry of the folder above.
    const bool entry = !levels.empty() && levels.back() != "." && levels.back() != "..";
    const std::shared_ptr<const RememberedFolderList<RememberedFolder>> remembered =
        remembered_.Latest();
    // The latest one of each: a folder held twice is in the list twice.
    for (auto it = remembered->rbegin(); it != remembered->rend(); ++it) {
      const RememberedFolder& folder = **it;
      const size_t depth = folder.levels.size();
      if (folder.drive != place.drive || depth > levels.size() || depth + 1 < levels.size() ||
          !std::equal(folder.levels.begin(), folder.levels.end(), levels.begin()))
        continue;
      if (!levels.empty()) place.near_remembered = true;
      if (depth == levels.size()) {
        if (!place.itself) place.itself = *it;
      } else if (entry && !place.holder) {
        place.holder = *it;
      }
    }
    return place;
  }

  // The native path of a Windows-form name: the drive's root, then each name of the path
  // matched regardless of case against what exists (for a name in a remembered folder, against
  // what is remembered of it). Names that do not exist are kept as spelt.
  Status ToNative(const std::string& name, std::string* path, Lookup* lookup = nullptr) {
    return ToNative(Locate(name), name, path, lookup);
  }

  Status ToNative(const Place& place, const std::string& name, std::string* path,
                  Lookup* lookup = nullptr) {
    Lookup unused;
    if (lookup == nullptr) lookup = &unused;
    *lookup = Lookup();
    if (!place.parsed.ok()) return place.parsed;
    const std::string& root = place.root;
    const std::vector<std::string>& levels = place.levels;
    Status s;
    lookup->holder = place.holder;
    if (const std::shared_ptr<RememberedFolder>& itself = place.itself) {
      std::unique_lock<std::mutex> guard(itself->mutex);
      if (Know(*itself, root, guard)) {
        lookup->folder = itself;
        lookup->listed = true;
        *path = itself->native;
        return Status::Ok();
      }
    }
    if (std::shared_ptr<RememberedFolder> folder = lookup->holder) {
      std::unique_lock<std::mutex> guard(folder->mutex);
      if (Know(*folder, root, guard)) {
        lookup->folder = folder;
        std::string found;
        s = folder->entries.Match(levels.back(), &found, &lookup->listed);
        if (!s.ok()) return Status::Error(name, s.cause());
        lookup->entry = found;
        *path = Join(folder->native, found);
        return Status::Ok();
      }
    }
    return Walk(name, root, levels, path);
  }

  // The native path of a name spelt exactly as given, when an entry there would be the one it
  // names and nothing remembered needs to hear of it: no level shares a Shift-JIS form with
  // another spelling (NeedsNoNeighbours) and the name lies in no remembered folder. An operation
  // that finds the entry there needs no other look at the disk; one that does not is made
  // through ToNative.
  bool SpeltAsItNames(const Place& place, std::string* path) {
    if (!place.parsed.ok()) return false;
    if (!std::all_of(place.levels.begin(), place.levels.end(), NeedsNoNeighbours)) return false;
    if (place.near_remembered) return false;
    *path = place.root;
    for (const std::string& level : place.levels) *path = Join(*path, level);
    return true;
  }

  // Reads the remembered folder's path and entries from the disk when they are not known; false
  // when that fails (the folder is missing or its name is ambiguous), and names in it are then
  // looked up on the disk. Called with the folder locked by `guard`. The disk is read without
  // the lock: the folder of a batch's destinations is read again for every run that remembers
  // it, and the other runs go on with their lookups meanwhile. A read during which a change was
  // noted may lack that change and is not kept; after a few such reads, one is made under the
  // lock.
  static bool Know(RememberedFolder& folder, const std::string& root,
                   std::unique_lock<std::mutex>& guard) {
    constexpr int kReadsBesideChanges = 3;
    for (int attempt = 0; !folder.known; ++attempt) {
      const uint64_t changes = folder.changes;
      const bool unlocked = attempt < kReadsBesideChanges;
      if (unlocked) guard.unlock();
      std::string native;
      FolderEntries entries;
      const bool read = Walk("", root, folder.levels, &native).ok() && entries.Read(native);
      if (unlocked) guard.lock();
      if (folder.known) break;  // another thread's read, kept exact since
      if (folder.changes != changes) continue;
      if (!read) return false;
      folder.native = std::move(native);
      folder.entries = std::move(entries);
      folder.known = true;
    }
    return true;
  }

  static void Forget(RememberedFolder& folder) {
    std::lock_guard<std::mutex> guard(folder.mutex);
    ++folder.changes;
    folder.known = false;
  }

  // Keeps a remembered folder exact after an operation on the entry of `lookup`: when it
  // succeeded, that entry is gone and `now` (when not empty) is there; after a failure, or a
  // change to the folder itself, the folder is read again when next needed. Other threads' changes
  // in between are of other entries, and a folder read again in between may or may not show this
  // one's: removing and adding an entry leave it right either way.
  void Note(const Lookup& lookup, bool succeeded, const std::string& now) {
    if (lookup.folder == nullptr) return;
    if (!succeeded || lookup.entry.empty()) return Forget(*lookup.folder);
    std::lock_guard<std::mutex> guard(lookup.folder->mutex);
    ++lookup.folder->changes;
    lookup.folder->entries.Remove(lookup.entry);
    if (!now.empty()) lookup.folder->entries.Add(now);
  }

  // Keeps the remembered folder holding the entry of `lookup` exact after an operation on a
  // folder or the lock file there: when it succeeded, `gone` (when not empty) is no longer there
  // and `now` (when not empty) is; after a failure the folder is read again when next needed.
  void NoteInHolder(const Lookup& lookup, bool succeeded, const std::string& gone,
                    const std::string& now) {
    if (lookup.holder == nullptr) return;
    if (!succeeded) return Forget(*lookup.holder);
    std::lock_guard<std::mutex> guard(lookup.holder->mutex);
    ++lookup.holder->changes;
    if (!lookup.holder->known) return;
    if (!gone.empty()) lookup.holder->entries.Remove(gone);
    if (!now.empty()) lookup.holder->entries.Add(now);
  }

  // A remembered folder that an operation changed as a whole (removed, renamed) is read again
  // when next needed.
  static void ForgetItself(const Lookup& lookup) {
    if (lookup.folder && lookup.folder != lookup.holder) Forget(*lookup.folder);
  }

  // True when an operation that failed on a remembered entry is to be tried once more: the
  // entry may have been taken away by another program, and the folder is looked at anew.
  bool Retry(const Lookup& lookup, int attempt) {
    if (lookup.folder == nullptr || !lookup.listed || attempt > 0) return false;
    Forget(*lookup.folder);
    return true;
  }

  // Runs `op` on the native path of a name. `op` answers whether the entry is there; when that
  // differs from what was remembered, the folder is read again, and an entry remembered but not
  // found is looked for once more. An error when the name cannot be used or the entry is not
  // there.
  template <typename Op>
  Status OnEntry(const std::string& name, Op op) {
    std::string spelt;
    const Place place = Locate(name);
    if (SpeltAsItNames(place, &spelt) && op(spelt)) return Status::Ok();
    for (int attempt = 0;; ++attempt) {
      std::string path;
      Lookup lookup;
      // Looked up afresh for the second try, as the first found the folder changed.
      Status s =
          attempt == 0 ? ToNative(place, name, &path, &lookup) : ToNative(name, &path, &lookup);
      if (!s.ok()) return s;
      bool there = op(path);
      if (lookup.folder && there != lookup.listed) {
        Forget(*lookup.folder);
        if (!there && attempt == 0) continue;
      }
      return there ? Status::Ok() : Status::Error(name, "");
    }
  }

  // As ToNative, for a file about to be created: when a file of another letter case stands in
  // its place, it is renamed to the spelling asked for, so that the file written carries exactly
  // the name the system gives it and no second spelling is left beside it. `*gone` tells that
  // the file to be renamed was not there.
  Status ToNativeForCreate(const std::string& name, std::string* path, Lookup* lookup, bool* gone) {
    Status s = ToNative(name, path, lookup);
    if (!s.ok()) return s;
    std::string utf8;
    (void)SjisToUtf8(name, &utf8);  // cannot fail: ToNative has just converted the same name
    size_t cut = utf8.find_last_of("\\/");
    std::string wanted = utf8.substr(cut == std::string::npos ? 2 : cut + 1);
    return Respell(name, wanted, path, gone);
  }

  // Gives the entry at `*path` the native name `wanted` when it is a plain file spelt otherwise;
  // `*path` then leads to the new spelling. `*gone` tells that there was no entry to respell.
  static Status Respell(const std::string& name, const std::string& wanted, std::string* path,
                        bool* gone) {
    *gone = false;
    size_t slash = path->find_last_of('/');
    std::string folder = slash == 0 ? "/" : path->substr(0, slash);
    std::string exact = Join(folder, wanted);
    struct stat st;
    if (wanted.empty() || *path == exact) return Status::Ok();
    if (lstat(path->c_str(), &st) != 0) {
      *gone = true;
      return Status::Ok();
    }
    if (!S_ISREG(st.st_mode)) return Status::Ok();
    if (rename(path->c_str(), exact.c_str()) != 0) return PosixError(name, errno);
    *path = exact;
    return Status::Ok();
  }

  // Copies the plain file at `from_path` into the native folder `to_path` under its own native
  // name, replacing a file of that name (matched as every name is) in the destination.
  // `from_folder` and `to_folder` are the Windows forms, for messages.
  // `remembered`, when given, is `to_path` remembered, its entries kept up to date.
  Status CopyNative(const std::string& from_path, const std::string& from_folder,
                    const std::string& to_path, const std::string& to_folder,
                    const std::string& leaf, RememberedFolder* remembered) {
    std::string shown = FaithfulSjisName(leaf);
    std::string source = InFolder(from_folder, shown);
    std::string target = InFolder(to_folder, shown);
    int from_fd = -1;
    struct stat from_st;
    Status s = OpenPlainFileForReading(from_path, source, &from_fd, &from_st);
    if (!s.ok()) return s;
    std::string path;
    s = PlaceOfCopy(to_path, leaf, target, remembered, &path);
    // Emptied only once it is known not to be the source itself, which would be lost.
    int to_fd = -1;
    if (s.ok()) s = OpenPlainFileForWriting(path, target, O_WRONLY | O_CREAT, &to_fd);
    struct stat to_st;
    bool known = s.ok() && fstat(to_fd, &to_st) == 0;
    bool same = known && to_st.st_dev == from_st.st_dev && to_st.st_ino == from_st.st_ino;
    // A new file is empty already, and is left so: emptying it all the same would make the
    // system push its blocks to the disk at every close, as it does for a file rewritten in place.
    bool empty = known && to_st.st_size == 0;
    if (s.ok() && !same && !empty && ftruncate(to_fd, 0) != 0) s = PosixError(target, errno);
    if (s.ok() && !same) s = CopyContents(from_fd, source, to_fd, target);
    close(from_fd);
    if (to_fd >= 0 && close(to_fd) != 0 && s.ok()) s = PosixError(target, errno);
    return s;
  }

  // The native path at which the copy `leaf` is written into the native folder `to_path`: the
  // entry of that name, matched as every name is and respelt as `leaf`. A remembered entry that
  // is gone sends the look to the disk once more.
  Status PlaceOfCopy(const std::string& to_path, const std::string& leaf, const std::string& target,
                     RememberedFolder* remembered, std::string* path) {
    std::unique_lock<std::mutex> guard;
    if (remembered) guard = std::unique_lock<std::mutex>(remembered->mutex);
    for (int attempt = 0;; ++attempt) {
      std::string found;
      bool listed = false;
      Status s = remembered ? remembered->entries.Match(leaf, &found, &listed)
                            : MatchEntry(to_path, leaf, &found);
      if (!s.ok()) return Status::Error(target, s.cause());
      *path = Join(to_path, found);
      bool gone = false;
      s = Respell(target, leaf, path, &gone);
      if (gone && listed && attempt == 0) {
        ++remembered->changes;
        remembered->entries.Read(to_path);
        continue;
      }
      if (s.ok() && remembered) {
        ++remembered->changes;
        remembered->entries.Remove(found);
        remembered->entries.Add(LeafOf(*path));
      }
      return s;
    }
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
  // `*lookup`, when given, tells how the folder's name was looked up.
  Status ReadFolder(const std::string& folder, std::string* path, std::vector<std::string>* names,
                    Lookup* lookup = nullptr) {
    Lookup unused;
    if (lookup == nullptr) lookup = &unused;
    DIR* dir = nullptr;
    for (int attempt = 0; dir == nullptr; ++attempt) {
      Status s = ToNative(folder, path, lookup);
      if (!s.ok()) return s;
      dir = opendir(path->c_str());
      int e = errno;
      if (dir == nullptr && !Retry(*lookup, attempt)) return PosixError(folder, e);
    }
    names->clear();
    while (dirent* entry = readdir(dir)) names->push_back(entry->d_name);
    closedir(dir);
    return Status::Ok();
  }

  DriveTable drives_;
  // The folders remembered for runs now under way, the latest last, shared by the threads of a
  // run and by the runs of a batch.
  SharedRememberedFolders<RememberedFolder> remembered_;
};

}  // namespace

std::unique_ptr<FileSystem> NewPosixFileSystem(DriveTable drives) {
  return std::make_unique<PosixFileSystem>(std::move(drives));
}

}  // namespace ver4conv
