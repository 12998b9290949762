// A file system held in memory, for tests that must see every call the system makes to the disk
// and make any one of them fail.
//
// It behaves as the POSIX file system does behind its drive table: Windows-form names
// ("C:\SITE\X1.TXT", Shift-JIS) matched regardless of ASCII letter case, the same refusals and
// the same error texts ("No such file or directory", "Is a directory", ...), a file created as
// "N1.txt" where "n1.TXT" stands taking the new spelling, and data appended to a file reaching
// readers only when it is flushed (64 KiB gathered, Sync or Close) unless told otherwise. Folders
// list their entries in the order they were made; the real disk promises no order, so a test that
// cares may build its folder in the order it wants to exercise.
//
// Every call through the FileSystem, WritableFile and SequentialFile interfaces is counted and
// journalled, and a fault plan can make chosen calls fail: the n-th call of all, the n-th of one
// kind, every call on a name holding a text, or a run of calls from one on. A failing call does
// nothing and returns a Status naming the file; a query that fails answers "no". What the test
// sets up or inspects through the other members is neither counted nor ever failed.
//
// Writable and sequential files keep a pointer to their file system, which must outlive them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace ver4conv::testing {

struct MemoryNode;

enum class FsOperation {
  kExists,
  kIsFolder,
  kFileLength,
  kReadFile,
  kNewSequentialFile,
  kNewWritableFile,
  kListPlainFiles,
  kListFolders,
  kCopyFile,
  kCopyPlainFiles,
  kLinkTarget,
  kCheckName,
  kLockFolder,
  kDeleteFile,
  kReplaceFile,
  kCreateFolder,
  kRemoveFolder,
  kRenameFolder,
  kMoveFilesInto,
  kSameFile,
  kSetCurrentDrive,
  kSetCurrentFolder,
  kCurrentFolder,
  kAppend,
  kSync,
  kClose,
  kRead,  // Read and ReadAt of a sequential file
};
// "ReadFile", "Append", ... for messages.
const char* OperationName(FsOperation operation);

class OperationSet {
 public:
  OperationSet(std::initializer_list<FsOperation> operations);
  static OperationSet All();
  // The operations that report a failure as a Status, so that the system can notice it; the
  // queries (Exists, FileLength, SameFile, the current drive and folder) can only answer "no".
  static OperationSet Reporting();
  bool Has(FsOperation operation) const { return (bits_ >> static_cast<int>(operation)) & 1; }

 private:
  explicit OperationSet(uint32_t bits) : bits_(bits) {}
  uint32_t bits_ = 0;
};

// One rule of the fault plan. Each rule counts the calls it matches, from the moment it is added;
// of those, the calls numbered `first` to `first + count - 1` fail.
struct Fault {
  static constexpr int64_t kEveryLater = -1;

  OperationSet operations = OperationSet::All();
  // Only calls on a name holding this text (Shift-JIS, found on character boundaries; either
  // name of CopyFile, ReplaceFile and SameFile) match. Empty: every name.
  std::string name_contains;
  int64_t first = 1;
  int64_t count = 1;  // kEveryLater: the call numbered `first` and every later one
  std::string cause = "injected failure";

  // The n-th call of all that the operations in `operations` make (from 1).
  static Fault NthCall(int64_t n, OperationSet operations = OperationSet::All());
  // Every call of `operation` (every operation when empty) on a name holding `text`.
  static Fault OnNames(std::string text, OperationSet operations = OperationSet::All());
};

// One call as the journal keeps it.
struct FsCall {
  int64_t number = 0;  // from 1, among every call
  FsOperation operation = FsOperation::kExists;
  std::string name;   // the first name given; for Append, Sync, Close and Read the file's name
  std::string other;  // the second name of CopyFile, ReplaceFile, SameFile and the folder moves
  Status status;      // the outcome; a query that answered "no" is still Ok unless injected
  bool injected = false;
  int writer = -1;  // for NewWritableFile, Append, Sync and Close: the index into writers()
};

// The life of one file opened for writing.
struct WriterRecord {
  std::string name;
  bool closed = false;     // Close() returned Ok
  bool failed = false;     // an Append, Sync or Close failed
  bool abandoned = false;  // destroyed without Close(): flushed, but any error went unseen
};

class MemoryFileSystem : public FileSystem {
 public:
  enum class Visibility {
    kOnFlush,    // as the POSIX writer buffers: readers see data once 64 KiB, Sync or Close push it
    kImmediate,  // readers see every Append at once
  };

  // Drive C: alone, empty; the current folder is "C:\".
  MemoryFileSystem();
  ~MemoryFileSystem() override;
  MemoryFileSystem(const MemoryFileSystem&) = delete;
  MemoryFileSystem& operator=(const MemoryFileSystem&) = delete;

  // A copy of the drives, folders, files and current folder, with no journal, faults or writers:
  // the fresh start for each run of a sweep.
  std::unique_ptr<MemoryFileSystem> Clone() const;

  // --- Setting up. Bad names are test errors (reported through GoogleTest).
  void AddDrive(char letter);
  // Creates the folder and any missing folder above it.
  void AddFolder(const std::string& name);
  // Creates or replaces the file (taking this spelling), and any missing folder above it.
  void AddFile(const std::string& name, const std::string& bytes);
  // A file whose name is given in the native (UTF-8) form, for names that the system cannot
  // name: one without a Shift-JIS form, or one holding a "\".
  void AddNativeFile(const std::string& folder, const std::string& utf8_leaf,
                     const std::string& bytes);
  // Copies a folder of the real disk, with everything in it, into `name`.
  void LoadNativeFolder(const std::string& native_path, const std::string& name);
  void set_visibility(Visibility visibility) { visibility_ = visibility; }
  // How CopyFile copies: in one call of its own, or as the native file systems do, through the
  // system's own copy (CopyThroughFileSystem) over the calls below, so that a failed read, write
  // or close of a copy meets the system where the disk would.
  enum class Copying { kOwnCall, kThroughFileSystem };
  void set_copying(Copying copying) { copying_ = copying; }

  // --- Inspecting (what readers would see now; unflushed data is not there).
  std::optional<std::string> Contents(const std::string& name) const;
  // Every file below `folder`, by its name relative to the folder as spelt ("SUB\X1.TXT"),
  // with its bytes. Empty when there is no such folder.
  std::map<std::string, std::string> Snapshot(const std::string& folder) const;

  // --- The fault plan.
  void AddFault(Fault fault);
  void ClearFaults();

  // --- The journal.
  int64_t calls() const { return static_cast<int64_t>(journal_.size()); }
  int64_t calls(FsOperation operation) const;
  const std::vector<FsCall>& journal() const { return journal_; }
  const std::vector<WriterRecord>& writers() const { return writers_; }
  // The first names of the calls of `operation` that succeeded, in order: what was read
  // (kReadFile), opened for writing (kNewWritableFile), removed (kDeleteFile), ...
  std::vector<std::string> NamesOf(FsOperation operation) const;
  // The calls that failed, injected or not, in order.
  std::vector<FsCall> Failures() const;
  // Called after every call has done its work, to look at the files as they are at that moment.
  void set_observer(std::function<void(const FsCall&)> observer) {
    observer_ = std::move(observer);
  }

  // --- FileSystem.
  bool Exists(const std::string& name) override;
  bool IsFolder(const std::string& name) override;
  int64_t FileLength(const std::string& name) override;
  Status ReadFile(const std::string& name, std::string* contents) override;
  // The file read is the one of that name when it was opened, as an open file descriptor keeps
  // it; its length is the one at the opening.
  Status NewSequentialFile(const std::string& name, std::unique_ptr<SequentialFile>* file) override;
  Status NewWritableFile(const std::string& name, std::unique_ptr<WritableFile>* file) override;
  Status ListPlainFiles(const std::string& folder, std::vector<std::string>* names) override;
  Status ListFolderNames(const std::string& folder, FolderNames* folders) override;
  Status CopyFile(const std::string& from, const std::string& to) override;
  // There are no links here: nothing is ever left out as a link.
  Status CopyPlainFiles(const std::string& from_folder, const std::string& to_folder,
                        std::vector<std::string>* links_not_copied,
                        FilesLeftInPlace* left = nullptr) override;
  Status LinkTarget(const std::string& name, std::string* target) override;
  Status CheckName(const std::string& name) override;
  // Creates the lock file as the real one does; one process never waits for itself, so the lock
  // is always granted.
  Status LockFolder(const std::string& folder, const std::function<void()>& on_wait,
                    std::unique_ptr<FolderLock>* lock) override;
  Status DeleteFile(const std::string& name) override;
  Status ReplaceFile(const std::string& from, const std::string& to) override;
  Status CreateFolder(const std::string& name) override;
  Status RemoveFolder(const std::string& name) override;
  Status RenameFolder(const std::string& from, const std::string& to) override;
  Status MoveFilesInto(const std::string& from_folder, const std::string& to_folder) override;
  bool SameFile(const std::string& a, const std::string& b) override;
  bool SetCurrentDrive(char letter) override;
  bool SetCurrentFolder(const std::string& name) override;
  std::string CurrentFolder() override;

 private:
  friend class MemoryWritableFile;
  friend class MemorySequentialFile;

  // One call as it is journalled and matched against the fault plan.
  struct CallNames {
    FsOperation operation;
    std::string name;
    std::string other = "";  // the second name of CopyFile, ReplaceFile and SameFile
    int writer = -1;         // for Append, Sync and Close: the index into writers()
  };
  // Every operation of the file system and of its files is one of these two. A call that reports
  // its outcome: counted and journalled, then failed when the plan says so (after `on_injected`
  // has done what such a failure leaves behind), else what `work` returns.
  template <typename Work>
  Status Call(const CallNames& names, Work work,
              const std::function<void()>& on_injected = nullptr);
  // A query: counted and journalled, then `failed` when the plan fails it, else what `work`
  // answers; its journal entry is Ok whatever the answer.
  template <typename T, typename Work>
  T Query(const CallNames& names, T failed, Work work);
  // Counts and journals a call and, when the plan says so, returns the injected failure.
  std::optional<Status> Begin(const CallNames& names);
  // Records the outcome of the call begun last.
  Status Finish(Status status);

  // Opens `name` for writing, creating it when missing; emptied when `truncate` (the lock file
  // keeps what it holds).
  Status OpenForWriting(const std::string& name, bool truncate, std::shared_ptr<MemoryNode>* file);
  // The folder of `name` (a Windows-form name) followed by the native names `below`, made with
  // every missing level; null, after reporting a test error, when that cannot be done.
  std::shared_ptr<MemoryNode> MakeFolders(const std::string& name,
                                          const std::vector<std::string>& below);

  std::map<char, std::shared_ptr<MemoryNode>> drives_;
  std::string current_folder_ = "C:\\";
  Visibility visibility_ = Visibility::kOnFlush;
  Copying copying_ = Copying::kOwnCall;

  struct ArmedFault {
    Fault fault;
    int64_t seen = 0;
  };
  std::vector<ArmedFault> faults_;
  std::vector<FsCall> journal_;
  std::vector<WriterRecord> writers_;
  std::function<void(const FsCall&)> observer_;
};

}  // namespace ver4conv::testing
