// The one seam between the system and the disk. Every name given to it is a Windows-form name
// ("C:\DATA\SITE1\X1.TXT") in Shift-JIS; the implementation maps it to the native file system.
// Names are matched regardless of letter case on every operation, as the data sets need: a
// lookup of "X7.TXT" finds "x7.txt", and creating "N1.txt" replaces an existing "n1.TXT" and
// leaves the file spelt "N1.txt". A native name is matched on its Shift-JIS form, so a folder
// spelt with a character that reads back as another one (〜 as ～) is still found; a level of a
// name that matches two entries the system cannot tell apart is an error naming both (and a
// query answers "no").
//
// No write follows a link: a file is created, emptied or respelt only when the
// entry of its name is a plain file or missing; a symbolic link, a folder or a device there is
// refused, naming it. Replacing a dictionary (ReplaceFile with LinkTarget) is the one place that
// follows a link, on purpose.
//
// Every operation that can fail returns a Status naming the file and the cause; queries that the
// system uses as tests (Exists, FileLength) answer "no" on any failure.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "platform/folder_lock.h"

namespace ver4conv {

// A file open for writing. Data is buffered; Close() (or Sync()) pushes it to the disk and
// reports any failure. A file destroyed without Close() is closed, and errors are lost, so every
// caller that cares calls Close().
class WritableFile {
 public:
  virtual ~WritableFile() = default;
  virtual Status Append(std::string_view data) = 0;
  // Writes what is buffered and asks the disk to keep it (fsync), for files replaced atomically.
  virtual Status Sync() = 0;
  // Writes what is buffered and lets the disk begin keeping it without waiting, so that the Syncs
  // of several files that follow overlap instead of each waiting in turn. Sync() must still
  // follow. The default does nothing: Sync() then does all of it.
  virtual Status StartSync() { return Status::Ok(); }
  virtual Status Close() = 0;
};

// The size of the pieces in which files are read and copied: memory stays flat at any file size.
inline constexpr size_t kReadChunkSize = 64 * 1024;

// A plain file open for reading, from its first byte on. Both reads give fewer bytes than asked
// only at the end of the file (none there); `*got` then holds what was read, in `scratch` (room
// for `n` bytes) or in the file system's own memory, valid until the next call.
class SequentialFile {
 public:
  virtual ~SequentialFile() = default;
  // The length in bytes when the file was opened.
  virtual int64_t Length() const = 0;
  // The next bytes from the read position, which moves past them.
  Status Read(size_t n, std::string_view* got, char* scratch) {
    Status s = ReadAt(offset_, n, got, scratch);
    if (s.ok()) offset_ += static_cast<int64_t>(got->size());
    return s;
  }
  // The bytes from `offset` on, leaving the read position where it is: a reader may look at the
  // end of a file before it reads it from the start.
  virtual Status ReadAt(int64_t offset, size_t n, std::string_view* got, char* scratch) = 0;
  // Moves the read position to `offset`, for a reader that starts inside the file.
  void SetReadPosition(int64_t offset) { offset_ = offset; }

 private:
  int64_t offset_ = 0;  // the read position
};

// Held by one run for as long as the file system may remember the spelling of the names in its
// folder (see FileSystem::RememberNames); destroying it ends that. It must not outlive the file
// system that gave it.
class RememberedNames {
 public:
  virtual ~RememberedNames() = default;
};

// The plain files that CopyPlainFiles leaves where they are, for a caller that reads them in
// their folder and copies only those it must.
struct FilesLeftInPlace {
  // Asked with the Shift-JIS name of each plain file that has one: true leaves it uncopied.
  std::function<bool(const std::string& name)> chosen;
  // The Shift-JIS names of the files left, spelt as in the folder.
  std::vector<std::string> names;
};

// The folders of a folder as the folder lists show them.
struct FolderNames {
  std::vector<std::string> names;  // Shift-JIS
  // UTF-8, each name as it is spelt; a byte that is not UTF-8 (POSIX) or a unit that is not
  // UTF-16 (Windows) shows as U+FFFD. These folders can be shown but never named.
  std::vector<std::string> unnameable;
};

// A file to give another name in its folder (FileSystem::ReplaceFiles).
struct FileRenaming {
  std::string from, to;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // True when a file or folder of that name exists.
  virtual bool Exists(const std::string& name) = 0;
  virtual bool IsFolder(const std::string& name) = 0;
  // The length in bytes of a plain file; -1 when there is none of that name.
  virtual int64_t FileLength(const std::string& name) = 0;

  virtual Status ReadFile(const std::string& name, std::string* contents) = 0;
  // Opens a plain file for reading in pieces, so that a large file is never held whole. A
  // folder or anything else that is no plain file is refused, naming it.
  virtual Status NewSequentialFile(const std::string& name,
                                   std::unique_ptr<SequentialFile>* file) = 0;

  // Creates the file, or empties it when it exists.
  virtual Status NewWritableFile(const std::string& name, std::unique_ptr<WritableFile>* file) = 0;

  // The names of the plain files of a folder (not folders, not hidden, not system files; on
  // POSIX a name beginning with "." is hidden, and a plain file is a regular file or a link to
  // one), in the order the file system lists them. A name without a usable Shift-JIS form (none,
  // or one holding a "\") is left out: the system could not name it. CopyPlainFiles copies such
  // files all the same.
  virtual Status ListPlainFiles(const std::string& folder, std::vector<std::string>* names) = 0;

  // The folders in a folder (not hidden; on POSIX not beginning with "."), for the folder lists
  // of the window: those the system can name, and apart from them, for display only, those whose
  // names have no usable Shift-JIS form (none, or one holding a "\"). Each list sorted regardless
  // of case.
  virtual Status ListFolderNames(const std::string& folder, FolderNames* folders) = 0;
  // The folders the system can name, as ListFolderNames gives them.
  Status ListFolders(const std::string& folder, std::vector<std::string>* names);

  // Copies a plain file, replacing a file of that name at the destination.
  virtual Status CopyFile(const std::string& from, const std::string& to) = 0;
  // Copies every plain file of `from_folder` (as ListPlainFiles counts them; a link to a plain
  // file gives that file's content) into `to_folder` under its own native name, exactly as it
  // is spelt: blanks at its ends, characters without a Shift-JIS form and all. A file of that
  // name in `to_folder` is replaced. Links that lead to no plain file are not copied; their
  // names go to `links_not_copied`. Two files whose names differ only in letter case (or have
  // the same Shift-JIS form) are an error naming both, found before anything is copied.
  // Messages name a file by its Shift-JIS form where that is faithful, and by "<U+XXXX>" for a
  // character where it is not. With `left`, the files it chooses are not copied but named in it
  // (the check of names still covers them).
  virtual Status CopyPlainFiles(const std::string& from_folder, const std::string& to_folder,
                                std::vector<std::string>* links_not_copied,
                                FilesLeftInPlace* left = nullptr) = 0;
  virtual Status DeleteFile(const std::string& name) = 0;
  // Gives `from` the name `to` in one step, replacing `to` when it exists: readers see the old
  // file or the new one, never neither. Both names lie in the same folder. The new file keeps
  // the mode of the one it replaces (and its owner where the system allows). A `to` that is
  // read-only is not replaced: an error naming it, and `from` stays. A failed rename names both.
  virtual Status ReplaceFile(const std::string& from, const std::string& to) = 0;
  // As ReplaceFile for each pair in order, stopping at the first that fails: it and those after
  // it are left as they were. `*replaced` counts those done. The new names are as durable as
  // ReplaceFile makes them once the call returns, whether it succeeded or not, but they may be
  // made so together (once per folder) rather than after each rename.
  virtual Status ReplaceFiles(const std::vector<FileRenaming>& renamings, size_t* replaced);
  // When `name` is a symbolic link, the Windows-form name of the file it leads to, so that a
  // file shared through links is replaced where it lies; otherwise `name` itself. Fails when the
  // link leads nowhere or to a place the system cannot name.
  virtual Status LinkTarget(const std::string& name, std::string* target) = 0;
  virtual Status CreateFolder(const std::string& name) = 0;
  // Removes a folder with the files in it (every entry that is no folder, whatever its name);
  // a folder inside it is refused, naming it, before anything is removed.
  virtual Status RemoveFolder(const std::string& name) = 0;
  // Gives the folder `from` the name `to`, which must be free, in one step. Both lie on the same
  // volume (a staging folder beside its destination).
  virtual Status RenameFolder(const std::string& from, const std::string& to) = 0;
  // Moves every entry of `from_folder` into `to_folder`, each in one step over its namesake
  // there (matched as every name is, and then spelt as in `from_folder`), as ReplaceFile
  // replaces a file: a read-only namesake is refused. Both folders lie on the same volume. Not
  // for a folder whose names are remembered (RememberNames).
  virtual Status MoveFilesInto(const std::string& from_folder, const std::string& to_folder) = 0;

  // OK when a file moved over `name` (by MoveFilesInto) would be let in: nothing is there, or a
  // plain file that neither its read-only mark nor, on POSIX, its mode, its folder's mode or the
  // folder's sticky bit keeps this user from replacing; a missing one needs a folder this user
  // may add to. Otherwise an error naming `name` that says what to do, so that a move is refused
  // before its first file rather than stopped half way. What the system can foresee only: access
  // rights of Windows and other programs' doings are not. The default, for a file system with
  // no such marks, lets every file in.
  virtual Status CheckPlaceForFile(const std::string& name) {
    (void)name;
    return Status::Ok();
  }

  // Keeps every other run away from the file `name` for as long as `*lock` lives, without
  // waiting: when another run holds it, `*lock` stays empty and `*held_elsewhere` is set. The
  // file is created when missing and removed when the hold ends, so that no run that ends,
  // whether it converted or not, leaves it behind; a run that is killed leaves it for the next
  // run, which takes it over (the operating system has let go of the lock). Fails, giving no
  // lock, when it cannot be created or locked. The default, for a file system that only one run
  // uses, always gives a lock.
  virtual Status TryLockFile(const std::string& name, bool* held_elsewhere,
                             std::unique_ptr<FolderLock>* lock) {
    (void)name;
    *held_elsewhere = false;
    *lock = std::make_unique<FolderLock>();
    return Status::Ok();
  }

  // Keeps every other run out of `folder` (with or without its final "\") until `*lock` is
  // destroyed, through the lock file "VER4CONV.LCK" in it (see platform/folder_lock.h). When
  // another run holds the folder, `on_wait` is called once and the call waits until it is free.
  // Fails, giving no lock, when the lock file cannot be created or locked (a read-only folder).
  virtual Status LockFolder(const std::string& folder, const std::function<void()>& on_wait,
                            std::unique_ptr<FolderLock>* lock) = 0;

  // True when both names lead to the same file or folder (through links, case or spelling).
  virtual bool SameFile(const std::string& a, const std::string& b) = 0;
  // OK when every existing level of `name` is matched unambiguously; otherwise the error every
  // operation on it would give, so that a caller whose queries answered "no" can say why.
  virtual Status CheckName(const std::string& name) = 0;

  // Until `*names` is destroyed, the file system may remember how `folder` and the entries in it
  // are spelt on the disk, instead of reading the folder again for every name in it: for the
  // staging folder of one run, a folder that only the run changes, and for the folder holding
  // a destination, whose names beside the destination only the run holding its lock changes.
  // Its own changes through this file system keep what is remembered exact, whichever thread
  // makes them; a folder remembered twice is remembered once, and read again for the newer hold.
  // An entry that another program removes or renames meanwhile is looked for afresh (the
  // operation on it finds it gone); one that another program adds in a spelling other than the
  // one asked for is not seen until `*names` is destroyed, except by TryLockFile, which always
  // looks at the disk. Names elsewhere, and every name once `*names` is gone, are looked up on
  // the disk each time. Matching, ambiguity errors included, is the same either way.
  virtual std::unique_ptr<RememberedNames> RememberNames(const std::string& folder);

  // True when each file it opens holds nothing but its own handle, so that a thread may read or
  // write it while other threads call the file system (see SerializedFileSystem).
  virtual bool OpenFilesStandAlone() const { return false; }
  // True when several threads may call it at once (a SerializedFileSystem, the native ones).
  virtual bool SafeForThreads() const { return false; }

  // The drive of a letter becomes the current drive; false when there is no such drive or it is
  // not ready.
  virtual bool SetCurrentDrive(char letter) = 0;
  virtual bool SetCurrentFolder(const std::string& name) = 0;
  // The current folder in Windows form, without a final backslash (but "C:\" for a root).
  virtual std::string CurrentFolder() = 0;
};

// Sorts folder names as the folder lists show them: regardless of ASCII letter case.
void SortRegardlessOfCase(std::vector<std::string>* names);

// Copies a plain file by reading it piece by piece and writing it anew through `fs`: the copy is
// spelt as asked and carries none of the source's attributes (read-only, hidden), and no write
// follows a link. A file copied onto itself is left as it is.
Status CopyThroughFileSystem(FileSystem& fs, const std::string& from, const std::string& to);

}  // namespace ver4conv
