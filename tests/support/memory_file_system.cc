/*
 * Models drives, folders and files as a tree of shared nodes in memory, so that a test needs no
 * disk. An operation normally enters through Call or Query: Begin journals it and consults the
 * fault plan, the work runs unless a fault was injected, and Finish records the outcome and tells
 * the observer. The work mostly starts with Resolve, which walks the tree from a Windows-form name
 * to a Lookup. Open readers and writers hold the same nodes as the tree, so they outlive a delete
 * or a rename. Calls that set up or inspect the tree bypass the journal and the fault plan.
 */
#include "support/memory_file_system.h"

#include <errno.h>
#include <string.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "base/sjis.h"
#include "platform/encoding.h"
#include "platform/error_texts.h"
#include "platform/system_error_text.h"

namespace ver4conv::testing {

// A file or a folder. Names are held in the native form (UTF-8), as the POSIX file system holds
// them, so that letter case is compared on whole characters and never on a Shift-JIS trail byte.
struct MemoryNode {
  // Empty for the root of a drive, which is reached by its letter and not by a name.
  std::string name;
  bool folder = false;
  std::string contents;
  std::vector<std::shared_ptr<MemoryNode>> children;  // in the order they were made

  static std::shared_ptr<MemoryNode> Folder(std::string name) {
    auto node = std::make_shared<MemoryNode>();
    node->name = std::move(name);
    node->folder = true;
    return node;
  }
  static std::shared_ptr<MemoryNode> File(std::string name, std::string contents = "") {
    auto node = std::make_shared<MemoryNode>();
    node->name = std::move(name);
    node->contents = std::move(contents);
    return node;
  }

  // Recurses through the whole subtree and shares no node with the original, so later changes on
  // one side do not reach the other. Files already open stay attached to the original nodes.
  std::shared_ptr<MemoryNode> DeepCopy() const {
    auto copy = folder ? Folder(name) : File(name, contents);
    for (const auto& child : children) copy->children.push_back(child->DeepCopy());
    return copy;
  }
  // Finds the child by address, not by name. It must be in this folder: erase on end() is
  // undefined behaviour. Only the tree's reference goes; an open file or a caller's shared_ptr
  // keeps the node alive.
  void Remove(const MemoryNode* child) {
    children.erase(std::find_if(children.begin(), children.end(),
                                [child](const auto& c) { return c.get() == child; }));
  }
};

namespace {

constexpr size_t kFlushSize = 64 * 1024;  // as the POSIX writer

Status SystemError(const std::string& name, int error_number) {
  return Status::Error(name, ErrnoText(error_number));
}

// A failed rename names the copy left beside the target and the target that was not replaced.
Status RenameError(const std::string& from, const std::string& to, int error_number) {
  return Status::Error(from, Cause(Errors().cannot_replace, {to, ErrnoText(error_number)}));
}

// The sizes are compared first because std::equal takes no end for `b` and would read past a
// shorter one. Case is folded byte by byte; in the default C locale that touches only A to Z, so
// the bytes of a multi-byte UTF-8 character must match exactly.
bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// The entry named `leaf`: spelt so if there is one, else the first in byte order of those equal
// regardless of case, as the POSIX file system chooses.
std::shared_ptr<MemoryNode> FindChild(const MemoryNode& folder, const std::string& leaf) {
  // An exact match ends the search at once; other matches only compete for the lowest spelling.
  // With "readme.txt" and "README.txt" in the folder, asking for "ReadMe.txt" gives "README.txt",
  // as "R" (0x52) sorts before "r" (0x72). Null when nothing matches.
  std::shared_ptr<MemoryNode> found;
  for (const auto& child : folder.children) {
    if (child->name == leaf) return child;
    if (EqualIgnoringCase(child->name, leaf) && (!found || child->name < found->name))
      found = child;
  }
  return found;
}

// A Windows-form name taken apart: the drive letter (upper case) and the names below the root,
// with "." dropped and ".." taking away the name before it.
struct ParsedName {
  char drive = 0;
  std::vector<std::string> names;
};

// Splits the name only after converting it to UTF-8, because the second byte of a Shift-JIS
// character may be 0x5C, the backslash. "c:\a\.\b\..\d.txt" gives drive C and the names "a" and
// "d.txt"; "C:" and "C:\" both give no names, which means the root.
Status Parse(const std::string& name, ParsedName* parsed) {
  std::string utf8;
  Status s = SjisToUtf8(name, &utf8);
  if (!s.ok()) return Status::Error(s.file(), Cause(Errors().name_not_sjis));
  if (utf8.size() < 2 || utf8[1] != ':' || !std::isalpha(static_cast<unsigned char>(utf8[0])))
    return Status::Error(name, Cause(Errors().not_full_name));
  parsed->drive = static_cast<char>(std::toupper(static_cast<unsigned char>(utf8[0])));
  parsed->names.clear();
  // Starts right after the colon, so "C:a" is read as "C:\a": there is no current folder per drive
  // to start from.
  size_t start = 2;
  // `start` may equal the size when the name ends in a separator. That round yields an empty leaf,
  // which is dropped, and then moves `start` past the end.
  while (start <= utf8.size()) {
    size_t end = utf8.find_first_of("\\/", start);
    if (end == std::string::npos) end = utf8.size();
    std::string leaf = utf8.substr(start, end - start);
    // Taken away in the text alone, before the tree is looked at: "C:\none\..\a" leads to "C:\a"
    // even when "none" does not exist. At the root it has no effect.
    if (leaf == "..") {
      if (!parsed->names.empty()) parsed->names.pop_back();
    } else if (!leaf.empty() && leaf != ".") {
      parsed->names.push_back(leaf);
    }
    start = end + 1;
  }
  return Status::Ok();
}

// Keeps no lock state of its own; whether the folder is still held is decided anew by the function
// LockFolder supplies, at the time of asking.
class MemoryFolderLock : public FolderLock {
 public:
  explicit MemoryFolderLock(std::function<Status()> check) : check_(std::move(check)) {}
  Status CheckHeld() override { return check_(); }

 private:
  std::function<Status()> check_;
};

// Where a name leads.
struct Lookup {
  std::shared_ptr<MemoryNode> folder;  // holds the last name; null for a root, or when a level
                                       // above is missing or is a file (see `missing`)
  std::shared_ptr<MemoryNode> node;    // the entry itself; null when there is none
  std::string leaf;                    // the last name as asked (UTF-8); empty for a root
  int missing = ENOENT;                // why `folder` is null when it is not a root
  std::string held;                    // the Windows name (UTF-8) as spelt on the disk
};

// Fails only for a name that cannot be parsed or a drive that is not there. A missing entry is
// still Ok, and the caller reads the Lookup: for "C:\a\b.txt" with a folder "a" but no such file,
// `folder` is "a", `node` is null and `leaf` is "b.txt", which is what creating the file needs.
Status Resolve(const std::map<char, std::shared_ptr<MemoryNode>>& drives, const std::string& name,
               Lookup* lookup) {
  ParsedName parsed;
  Status s = Parse(name, &parsed);
  if (!s.ok()) return s;
  auto drive = drives.find(parsed.drive);
  if (drive == drives.end())
    return Status::Error(name,
                         Cause(Errors().drive_not_ready, {std::string(1, parsed.drive) + ":"}));
  *lookup = Lookup();
  // Built from the names of the nodes found, not from those asked for: "c:\DATA" gives "C:\Data"
  // when the folder is spelt "Data".
  lookup->held = std::string(1, parsed.drive) + ":";
  std::shared_ptr<MemoryNode> at = drive->second;
  // A root has a node but no `folder`. Callers rely on that pair to recognise a root and refuse to
  // replace, rename or remove it.
  if (parsed.names.empty()) {
    lookup->node = at;
    lookup->held += "\\";
    return Status::Ok();
  }
  // Walks every level but the last. A level that does not exist leaves `missing` at ENOENT; a file
  // used as a folder sets ENOTDIR.
  for (size_t i = 0; i + 1 < parsed.names.size(); ++i) {
    if (!at->folder) {
      lookup->missing = ENOTDIR;
      return Status::Ok();
    }
    at = FindChild(*at, parsed.names[i]);
    if (!at) return Status::Ok();
    lookup->held += "\\" + at->name;
  }
  lookup->leaf = parsed.names.back();
  // The loop tests a node only before stepping below it, so the folder that should hold the last
  // name needs its own test.
  if (!at->folder) {
    lookup->missing = ENOTDIR;
    return Status::Ok();
  }
  lookup->folder = at;
  lookup->node = FindChild(*at, lookup->leaf);
  if (lookup->node) lookup->held += "\\" + lookup->node->name;
  return Status::Ok();
}

// The error of a name that leads nowhere.
Status NotFound(const std::string& name, const Lookup& lookup) {
  // With the holding folder found, only the last name can be absent, hence ENOENT. Otherwise the
  // reason noted on the way down is given.
  return SystemError(name, lookup.folder ? ENOENT : lookup.missing);
}

// Where a name of a plain file leads; an error when it leads nowhere or to a folder.
Status ResolvePlainFile(const std::map<char, std::shared_ptr<MemoryNode>>& drives,
                        const std::string& name, Lookup* lookup) {
  // After Ok both `node` and `folder` are set: a root is a folder and has been turned away with
  // EISDIR. DeleteFile counts on this when it removes the node from its folder.
  Status s = Resolve(drives, name, lookup);
  if (!s.ok()) return s;
  if (!lookup->node) return NotFound(name, *lookup);
  if (lookup->node->folder) return SystemError(name, EISDIR);
  return Status::Ok();
}

// Where a name of a folder leads; an error when it leads nowhere or to a file.
Status ResolveFolder(const std::map<char, std::shared_ptr<MemoryNode>>& drives,
                     const std::string& name, Lookup* lookup) {
  // A root passes, so after Ok `node` is set but `folder` may still be null.
  Status s = Resolve(drives, name, lookup);
  if (!s.ok()) return s;
  if (!lookup->node) return NotFound(name, *lookup);
  if (!lookup->node->folder) return SystemError(name, ENOTDIR);
  return Status::Ok();
}

// For messages and snapshots, where a name without a Shift-JIS form must still be shown; such a
// name comes back as UTF-8.
std::string ToSjisOrAsIs(const std::string& utf8) {
  std::string sjis;
  return Utf8ToSjis(utf8, &sjis).ok() ? sjis : utf8;
}

// Keys are paths below the starting folder, such as "b\c.txt". Folders get no entry of their own,
// so an empty one leaves no trace.
void CollectFiles(const MemoryNode& folder, const std::string& prefix,
                  std::map<std::string, std::string>* files) {
  for (const auto& child : folder.children) {
    std::string name = prefix + ToSjisOrAsIs(child->name);
    if (child->folder)
      CollectFiles(*child, name + "\\", files);
    else
      (*files)[name] = child->contents;
  }
}

// Compares the folded bytes as values from 0 to 255, so the bytes of non-ASCII characters sort
// after the ASCII letters.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) <
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

// --- Operations and faults.

const char* OperationName(FsOperation operation) {
  // The order must be that of FsOperation, as the value is the index. The assertion below checks
  // only the number of names, not their order, and needs kRead to stay the last operation.
  static const char* const kNames[] = {
      "Exists",
      "IsFolder",
      "FileLength",
      "ReadFile",
      "NewSequentialFile",
      "NewWritableFile",
      "ListPlainFiles",
      "ListFolders",
      "CopyFile",
      "CopyPlainFiles",
      "LinkTarget",
      "CheckName",
      "LockFolder",
      "DeleteFile",
      "ReplaceFile",
      "CreateFolder",
      "RemoveFolder",
      "RenameFolder",
      "MoveFilesInto",
      "SameFile",
      "SetCurrentDrive",
      "SetCurrentFolder",
      "CurrentFolder",
      "Append",
      "Sync",
      "Close",
      "Read",
  };
  static_assert(sizeof kNames / sizeof kNames[0] == static_cast<int>(FsOperation::kRead) + 1);
  return kNames[static_cast<int>(operation)];
}

// Each operation owns the bit numbered by its value, so values must stay below the width of an
// unsigned int.
OperationSet::OperationSet(std::initializer_list<FsOperation> operations) {
  for (FsOperation operation : operations) bits_ |= 1u << static_cast<int>(operation);
}

// kRead is the last value, 26, so this is (1 << 27) - 1, with bits 0 to 26 set.
OperationSet OperationSet::All() { return OperationSet((1u << (int(FsOperation::kRead) + 1)) - 1); }

// Leaves out what goes through Query, where the caller gets a plain answer and no Status, and also
// CheckName. A new operation that returns a Status has to be added by hand.
OperationSet OperationSet::Reporting() {
  return OperationSet(
      {FsOperation::kReadFile, FsOperation::kNewSequentialFile, FsOperation::kRead,
       FsOperation::kNewWritableFile, FsOperation::kListPlainFiles, FsOperation::kListFolders,
       FsOperation::kCopyFile, FsOperation::kCopyPlainFiles, FsOperation::kLinkTarget,
       FsOperation::kLockFolder, FsOperation::kDeleteFile, FsOperation::kReplaceFile,
       FsOperation::kCreateFolder, FsOperation::kRemoveFolder, FsOperation::kRenameFolder,
       FsOperation::kMoveFilesInto, FsOperation::kAppend, FsOperation::kSync, FsOperation::kClose});
}

// `n` starts at 1, since Begin raises its counter before comparing. Only calls in `operations` are
// counted, not all calls to the file system.
Fault Fault::NthCall(int64_t n, OperationSet operations) {
  Fault fault;
  fault.operations = operations;
  fault.first = n;
  return fault;
}

// The text may stand anywhere in either name of a call. With kEveryLater the fault does not wear
// off; it goes on until ClearFaults.
Fault Fault::OnNames(std::string text, OperationSet operations) {
  Fault fault;
  fault.operations = operations;
  fault.name_contains = std::move(text);
  fault.count = kEveryLater;
  return fault;
}

// --- The one door of every call to the journal and the fault plan.

template <typename Work>
Status MemoryFileSystem::Call(const CallNames& names, Work work,
                              const std::function<void()>& on_injected) {
  // An injected fault means the work never runs, so the tree stays as it was. `on_injected` is for
  // side effects a real failure would have, and runs before Finish so that the observer sees them.
  // Since Finish writes to the last journal entry, `work` must not start another journalled call.
  if (std::optional<Status> injected = Begin(names)) {
    if (on_injected) on_injected();
    return Finish(*injected);
  }
  return Finish(work());
}

// For operations that answer with a value and have no way to report an error. An injected fault
// gives `failed` to the caller and the error to the journal. A plain negative answer, such as
// Exists on a missing file, is journalled as Ok.
template <typename T, typename Work>
T MemoryFileSystem::Query(const CallNames& names, T failed, Work work) {
  if (std::optional<Status> injected = Begin(names)) {
    (void)Finish(*injected);
    return failed;
  }
  T answer = work();
  (void)Finish(Status::Ok());  // a query: the journal keeps the outcome
  return answer;
}

// --- Writable files.

class MemoryWritableFile : public WritableFile {
 public:
  // Appended bytes wait in `pending_` and reach the node only on a flush, so what readers and
  // Contents see can lag behind what was appended, as with a buffered writer on disk.
  MemoryWritableFile(MemoryFileSystem& fs, std::string name, std::shared_ptr<MemoryNode> file,
                     int index)
      : fs_(fs), name_(std::move(name)), file_(std::move(file)), index_(index) {}

  // As the POSIX writer: what is buffered is written, and an error goes unseen.
  ~MemoryWritableFile() override {
    // Goes around Call on purpose: no journal entry is made and no fault can strike. The
    // `abandoned` mark is how a test learns that a writer was dropped without Close.
    if (closed_) return;
    file_->contents += pending_;
    fs_.writers_[index_].abandoned = true;
  }

  Status Append(std::string_view data) override {
    return fs_.Call({FsOperation::kAppend, name_, "", index_}, [&] {
      // Tested inside the work, so that an Append after Close is journalled too and marks the
      // writer as failed.
      if (closed_) return Status::Error(name_, Cause(Errors().file_closed));
      pending_.append(data);
      // Flushes the whole buffer, not just 64 KiB of it. With two appends of 40 KiB the first
      // stays pending; the second brings the buffer to 80 KiB and all of it goes to the file.
      if (fs_.visibility_ == MemoryFileSystem::Visibility::kImmediate ||
          pending_.size() >= kFlushSize)
        Flush();
      return Status::Ok();
    });
  }

  // An injected failure of Sync or Close loses what was buffered, as a failed write does.
  Status Sync() override {
    // After an injected failure the writer stays open: later appends land in the file without the
    // bytes that were lost.
    return fs_.Call(
        {FsOperation::kSync, name_, "", index_},
        [&] {
          if (closed_) return Status::Error(name_, Cause(Errors().file_closed));
          Flush();
          return Status::Ok();
        },
        [&] { pending_.clear(); });
  }

  Status Close() override {
    return fs_.Call(
        {FsOperation::kClose, name_, "", index_},
        [&] {
          // A second Close is harmless and Ok, whereas Append and Sync on a closed writer are
          // errors.
          if (closed_) return Status::Ok();
          Flush();
          closed_ = true;
          fs_.writers_[index_].closed = true;
          return Status::Ok();
        },
        [&] {
          // The writer counts as closed even though Close failed, so the destructor neither writes
          // nor marks it abandoned. `closed` in writers_ stays unset, and Finish sets `failed`
          // instead.
          pending_.clear();
          closed_ = true;
        });
  }

 private:
  // Adds at the present end of the node; the writer keeps no position of its own.
  void Flush() {
    file_->contents += pending_;
    pending_.clear();
  }

  // The file system must outlive its writers, since even the destructor uses it.
  MemoryFileSystem& fs_;
  // The name given at opening. Later calls are journalled and matched against faults under it,
  // also after a rename.
  std::string name_;
  std::shared_ptr<MemoryNode> file_;  // kept when the file is removed or renamed, as an open fd
  // Position in writers_. An index stays valid as the list grows, where a reference might not.
  int index_;
  std::string pending_;
  bool closed_ = false;
};

// --- Sequential files.

class MemorySequentialFile : public SequentialFile {
 public:
  // The length is read through `file_`, as the parameter `file` has been moved from by then. This
  // needs `file_` to be declared before `length_`, because members are initialised in the order of
  // declaration.
  MemorySequentialFile(MemoryFileSystem& fs, std::string name, std::shared_ptr<MemoryNode> file)
      : fs_(fs),
        name_(std::move(name)),
        file_(std::move(file)),
        length_(static_cast<int64_t>(file_->contents.size())) {}

  // The length at opening. ReadAt works on the present contents, so the two can differ once the
  // file is written to.
  int64_t Length() const override { return length_; }

  // An injected failure reads nothing.
  Status ReadAt(int64_t offset, size_t n, std::string_view* got, char* scratch) override {
    *got = std::string_view();
    return fs_.Call({FsOperation::kRead, name_}, [&] {
      const std::string& contents = file_->contents;
      // Clamps first the offset and then the count. With 10 bytes, offset 8 and n 5 read 2 bytes;
      // offset 20 becomes 10 and reads none, which is Ok with an empty view. `scratch` must have
      // room for n bytes.
      size_t at = std::min(static_cast<size_t>(offset), contents.size());
      size_t count = std::min(n, contents.size() - at);
      std::copy_n(contents.data() + at, count, scratch);
      *got = std::string_view(scratch, count);
      return Status::Ok();
    });
  }

 private:
  MemoryFileSystem& fs_;
  std::string name_;
  std::shared_ptr<MemoryNode> file_;  // kept when the file is removed or renamed, as an open fd
  int64_t length_;
};

// --- Setting up and inspecting.

MemoryFileSystem::MemoryFileSystem() { AddDrive('C'); }

MemoryFileSystem::~MemoryFileSystem() = default;

// Takes over the tree and the settings but not the journal, faults, writers or observer, so the
// copy starts with a clean record. Bytes still pending in an open writer are not in the tree yet
// and so not in the copy.
std::unique_ptr<MemoryFileSystem> MemoryFileSystem::Clone() const {
  auto copy = std::make_unique<MemoryFileSystem>();
  // The constructor has already made an empty C:; the copy is to hold exactly the drives of the
  // original.
  copy->drives_.clear();
  for (const auto& [letter, root] : drives_) copy->drives_[letter] = root->DeepCopy();
  copy->current_folder_ = current_folder_;
  copy->visibility_ = visibility_;
  copy->copying_ = copying_;
  return copy;
}

// A drive that is already there keeps its contents. The letter is stored in upper case because
// Parse looks it up that way.
void MemoryFileSystem::AddDrive(char letter) {
  char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  if (!drives_.count(upper)) drives_[upper] = MemoryNode::Folder("");
}

// `name` is a Shift-JIS Windows name, while `below` holds UTF-8 names added after parsing, so
// these may have no Shift-JIS form and are not searched for separators or "..". A problem fails
// the running test and gives null.
std::shared_ptr<MemoryNode> MemoryFileSystem::MakeFolders(const std::string& name,
                                                          const std::vector<std::string>& below) {
  ParsedName parsed;
  Status s = Parse(name, &parsed);
  if (s.ok() && !drives_.count(parsed.drive)) s = Status::Error(name, "no such drive");
  if (!s.ok()) {
    ADD_FAILURE() << "memory file system: " << s.ToString();
    return nullptr;
  }
  parsed.names.insert(parsed.names.end(), below.begin(), below.end());
  std::shared_ptr<MemoryNode> at = drives_[parsed.drive];
  for (const std::string& leaf : parsed.names) {
    // A folder that differs only in letter case is used as it is and keeps its spelling.
    std::shared_ptr<MemoryNode> next = FindChild(*at, leaf);
    if (!next) {
      next = MemoryNode::Folder(leaf);
      at->children.push_back(next);
    }
    if (!next->folder) {
      ADD_FAILURE() << "memory file system: " << DisplayText(name) << ": a file stands at " << leaf;
      return nullptr;
    }
    at = next;
  }
  return at;
}

void MemoryFileSystem::AddFolder(const std::string& name) { MakeFolders(name, {}); }

void MemoryFileSystem::AddFile(const std::string& name, const std::string& bytes) {
  ParsedName parsed;
  Status s = Parse(name, &parsed);
  // No names means the root of a drive, which cannot be a file.
  if (!s.ok() || parsed.names.empty()) {
    ADD_FAILURE() << "memory file system: not a file name: " << DisplayText(name);
    return;
  }
  std::string leaf = parsed.names.back();
  parsed.names.pop_back();
  // Only the drive goes back through Parse. The remaining names are UTF-8 already and would be
  // wrongly converted a second time, so they travel as `below`.
  std::string folder = std::string(1, parsed.drive) + ":";
  std::shared_ptr<MemoryNode> at = MakeFolders(folder, parsed.names);
  if (!at) return;
  std::shared_ptr<MemoryNode> file = FindChild(*at, leaf);
  if (file && file->folder) {
    ADD_FAILURE() << "memory file system: a folder stands at " << DisplayText(name);
    return;
  }
  if (!file) {
    file = MemoryNode::File(leaf);
    at->children.push_back(file);
  }
  // An existing file is changed in place: it takes the new spelling and bytes, and readers that
  // have it open see the new contents.
  file->name = leaf;
  file->contents = bytes;
}

// Adds the file without looking for a namesake and without a Shift-JIS check. That lets a test set
// up what AddFile cannot: names with no Shift-JIS form, or two that differ only in letter case.
void MemoryFileSystem::AddNativeFile(const std::string& folder, const std::string& utf8_leaf,
                                     const std::string& bytes) {
  std::shared_ptr<MemoryNode> at = MakeFolders(folder, {});
  if (at) at->children.push_back(MemoryNode::File(utf8_leaf, bytes));
}

void MemoryFileSystem::LoadNativeFolder(const std::string& native_path, const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (!fs::is_directory(native_path, error)) {
    ADD_FAILURE() << "memory file system: no folder " << native_path;
    return;
  }
  // Made up front, so that the folder exists even when the native one is empty.
  MakeFolders(name, {});
  // Sorted, so that the listing order does not depend on the disk the example lies on.
  std::vector<fs::path> entries;
  for (const auto& entry : fs::recursive_directory_iterator(native_path, error))
    entries.push_back(entry.path());
  // Also puts a folder before the entries in it.
  std::sort(entries.begin(), entries.end());
  for (const fs::path& path : entries) {
    // The path below `native_path`, one name per level: "a/b.txt" becomes "a" and "b.txt". The
    // names are taken as the disk has them, with no conversion.
    std::vector<std::string> below;
    for (const fs::path& part : path.lexically_relative(native_path))
      below.push_back(part.string());
    // Folders are made for their own sake, or empty ones would be lost.
    if (fs::is_directory(path, error)) {
      MakeFolders(name, below);
      continue;
    }
    std::string leaf = below.back();
    below.pop_back();
    std::shared_ptr<MemoryNode> at = MakeFolders(name, below);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (at) at->children.push_back(MemoryNode::File(leaf, bytes.str()));
  }
}

// Tells a missing file (nullopt) from an empty one (an empty string). Bytes a writer has not
// flushed yet do not show.
std::optional<std::string> MemoryFileSystem::Contents(const std::string& name) const {
  Lookup lookup;
  if (!Resolve(drives_, name, &lookup).ok() || !lookup.node || lookup.node->folder)
    return std::nullopt;
  return lookup.node->contents;
}

// A folder that is missing gives an empty map, just like one without files; use Exists or IsFolder
// where the difference matters.
std::map<std::string, std::string> MemoryFileSystem::Snapshot(const std::string& folder) const {
  std::map<std::string, std::string> files;
  Lookup lookup;
  if (Resolve(drives_, folder, &lookup).ok() && lookup.node && lookup.node->folder)
    CollectFiles(*lookup.node, "", &files);
  return files;
}

// --- The fault plan and the journal.

void MemoryFileSystem::AddFault(Fault fault) { faults_.push_back({std::move(fault)}); }

// The counts of calls seen go with the faults, so a fault added again starts counting from the
// beginning.
void MemoryFileSystem::ClearFaults() { faults_.clear(); }

// Counts attempts: failed calls and injected failures are included.
int64_t MemoryFileSystem::calls(FsOperation operation) const {
  return std::count_if(journal_.begin(), journal_.end(),
                       [operation](const FsCall& call) { return call.operation == operation; });
}

// In the order of the calls. Queries are journalled as Ok whatever they answered, so a name Exists
// said no to is listed as well.
std::vector<std::string> MemoryFileSystem::NamesOf(FsOperation operation) const {
  std::vector<std::string> names;
  for (const FsCall& call : journal_)
    if (call.operation == operation && call.status.ok()) names.push_back(call.name);
  return names;
}

// Holds injected failures and genuine ones alike; `injected` tells them apart.
std::vector<FsCall> MemoryFileSystem::Failures() const {
  std::vector<FsCall> failures;
  for (const FsCall& call : journal_)
    if (!call.status.ok()) failures.push_back(call);
  return failures;
}

// Journals the call before its work runs, with the status left for Finish to fill in. Returns the
// error to inject, or nullopt to let the work go ahead.
std::optional<Status> MemoryFileSystem::Begin(const CallNames& names) {
  const std::string& name = names.name;
  const std::string& other = names.other;
  const FsOperation operation = names.operation;
  FsCall call;
  call.number = calls() + 1;
  call.operation = operation;
  call.name = name;
  call.other = other;
  call.writer = names.writer;
  std::optional<Status> injected;
  // Every rule counts the call, also when an earlier rule already fails it.
  for (ArmedFault& armed : faults_) {
    const Fault& fault = armed.fault;
    if (!fault.operations.Has(operation)) continue;
    bool in_name = fault.name_contains.empty() || sjis::Contains(name, fault.name_contains);
    // An empty text matches every name, but an operation without a second name must not match
    // through `other`, or the error would carry an empty file name.
    bool in_other = !other.empty() &&
                    (fault.name_contains.empty() || sjis::Contains(other, fault.name_contains));
    if (!in_name && !in_other) continue;
    // Only calls that match both operation and name are counted, so "the second call" means the
    // second matching one.
    ++armed.seen;
    // The window runs from `first` for `count` calls. With first 2 and count 1, call 2 fails,
    // while call 3 passes because 3 < 2 + 1 is false.
    bool fails = armed.seen >= fault.first &&
                 (fault.count == Fault::kEveryLater || armed.seen < fault.first + fault.count);
    // The destination of a copy or a rename is the file named, unless only the source matched.
    if (fails && !injected) injected = Status::Error(in_other ? other : name, fault.cause);
  }
  call.injected = injected.has_value();
  journal_.push_back(std::move(call));
  return injected;
}

Status MemoryFileSystem::Finish(Status status) {
  FsCall& call = journal_.back();
  call.status = status;
  // Covers injected and genuine failures of Append, Sync and Close, which carry the index of their
  // writer.
  if (!status.ok() && call.writer >= 0) writers_[call.writer].failed = true;
  // Last, so that the observer finds the status recorded and the tree as the call left it.
  if (observer_) observer_(call);
  return status;
}

// --- FileSystem. Each operation is one Call or Query: the journal and the fault plan are
// theirs, and what follows is only what the operation does.

bool MemoryFileSystem::Exists(const std::string& name) {
  return Query({FsOperation::kExists, name}, false, [&] {
    Lookup lookup;
    return Resolve(drives_, name, &lookup).ok() && lookup.node != nullptr;
  });
}

bool MemoryFileSystem::IsFolder(const std::string& name) {
  return Query({FsOperation::kIsFolder, name}, false, [&] {
    Lookup lookup;
    return Resolve(drives_, name, &lookup).ok() && lookup.node && lookup.node->folder;
  });
}

// -1 stands for a missing file, a folder, a malformed name and an injected fault alike. Bytes
// pending in a writer are not counted.
int64_t MemoryFileSystem::FileLength(const std::string& name) {
  return Query({FsOperation::kFileLength, name}, int64_t{-1}, [&] {
    Lookup lookup;
    bool file = Resolve(drives_, name, &lookup).ok() && lookup.node && !lookup.node->folder;
    return file ? static_cast<int64_t>(lookup.node->contents.size()) : int64_t{-1};
  });
}

Status MemoryFileSystem::ReadFile(const std::string& name, std::string* contents) {
  return Call({FsOperation::kReadFile, name}, [&] {
    Lookup lookup;
    Status s = ResolvePlainFile(drives_, name, &lookup);
    // The real one looks at what it opened before it reads: `contents` stay as they were.
    if (s.ok()) *contents = lookup.node->contents;
    return s;
  });
}

Status MemoryFileSystem::NewSequentialFile(const std::string& name,
                                           std::unique_ptr<SequentialFile>* file) {
  return Call({FsOperation::kNewSequentialFile, name}, [&] {
    Lookup lookup;
    Status s = ResolvePlainFile(drives_, name, &lookup);
    if (s.ok()) *file = std::make_unique<MemorySequentialFile>(*this, name, lookup.node);
    return s;
  });
}

// Finds or creates the file for NewWritableFile, CopyFile and LockFolder. It makes no journal
// entry, so it can be used inside their work.
Status MemoryFileSystem::OpenForWriting(const std::string& name, bool truncate,
                                        std::shared_ptr<MemoryNode>* file) {
  Lookup lookup;
  Status s = Resolve(drives_, name, &lookup);
  if (!s.ok()) return s;
  // Without a holding folder the name is either a root, which has a node and is refused as a
  // folder, or leads nowhere.
  if (!lookup.folder) return lookup.node ? SystemError(name, EISDIR) : NotFound(name, lookup);
  if (lookup.node && lookup.node->folder) return SystemError(name, EISDIR);
  if (!lookup.node) {
    lookup.node = MemoryNode::File(lookup.leaf);
    lookup.folder->children.push_back(lookup.node);
  }
  // A file of another letter case takes the spelling the system asks for.
  lookup.node->name = lookup.leaf;
  // The existing node is emptied, not exchanged, so a reader that has it open sees the file
  // shrink.
  if (truncate) lookup.node->contents.clear();
  *file = lookup.node;
  return Status::Ok();
}

Status MemoryFileSystem::NewWritableFile(const std::string& name,
                                         std::unique_ptr<WritableFile>* file) {
  return Call({FsOperation::kNewWritableFile, name}, [&] {
    std::shared_ptr<MemoryNode> node;
    Status s = OpenForWriting(name, true, &node);
    if (!s.ok()) return s;
    // The size before push_back is the position the new entry gets. A failed open returns earlier
    // and leaves no entry.
    int index = static_cast<int>(writers_.size());
    writers_.push_back({name});
    // Begin could not know the index, so this call's own journal entry is tied to the new writer
    // here.
    journal_.back().writer = index;
    *file = std::make_unique<MemoryWritableFile>(*this, name, std::move(node), index);
    return Status::Ok();
  });
}

// Names come in the order the files were made, unsorted, unlike folder names. One name that cannot
// be given fails the whole listing, and `names` then holds those that came before it.
Status MemoryFileSystem::ListPlainFiles(const std::string& folder,
                                        std::vector<std::string>* names) {
  return Call({FsOperation::kListPlainFiles, folder}, [&] {
    names->clear();
    Lookup lookup;
    Status s = ResolveFolder(drives_, folder, &lookup);
    if (!s.ok()) return s;
    for (const auto& child : lookup.node->children) {
      const std::string& name = child->name;
      // Skipped before the name checks, so a dot file or a folder with an unsuitable name does not
      // fail the listing.
      if (name[0] == '.' || child->folder) continue;
      std::string sjis;
      if (!Utf8ToSjis(name, &sjis).ok())
        return Status::Error(name, "file name has no Shift-JIS form and cannot be copied");
      // A POSIX name may hold a backslash, but in a Windows-form name it would be read as a
      // separator.
      if (name.find('\\') != std::string::npos)
        return Status::Error(name, "file name holds a \"\\\" and cannot be copied");
      names->push_back(sjis);
    }
    return Status::Ok();
  });
}

// Unlike ListPlainFiles, a folder without a usable Windows name is no error: it goes to
// `unnameable`, in UTF-8, and the listing goes on.
Status MemoryFileSystem::ListFolderNames(const std::string& folder, FolderNames* folders) {
  return Call({FsOperation::kListFolders, folder}, [&] {
    folders->names.clear();
    folders->unnameable.clear();
    Lookup lookup;
    Status s = ResolveFolder(drives_, folder, &lookup);
    if (!s.ok()) return s;
    for (const auto& child : lookup.node->children) {
      if (child->name[0] == '.' || !child->folder) continue;
      std::string sjis;
      if (child->name.find('\\') == std::string::npos && Utf8ToSjis(child->name, &sjis).ok())
        folders->names.push_back(sjis);
      else
        folders->unnameable.push_back(child->name);
    }
    std::sort(folders->names.begin(), folders->names.end(), LessIgnoringCase);
    std::sort(folders->unnameable.begin(), folders->unnameable.end(), LessIgnoringCase);
    return Status::Ok();
  });
}

Status MemoryFileSystem::CopyFile(const std::string& from, const std::string& to) {
  // Decided before Call, so no kCopyFile entry is made here and a fault on kCopyFile does not
  // strike in this mode.
  if (copying_ == Copying::kThroughFileSystem) return CopyThroughFileSystem(*this, from, to);
  return Call({FsOperation::kCopyFile, from, to}, [&] {
    Lookup source;
    Status s = ResolvePlainFile(drives_, from, &source);
    if (!s.ok()) return s;
    // Copied out before the target is opened, because opening empties it: when both names lead to
    // the same file, the bytes would otherwise be gone.
    std::string bytes = source.node->contents;
    std::shared_ptr<MemoryNode> target;
    s = OpenForWriting(to, true, &target);
    if (s.ok()) target->contents = std::move(bytes);
    return s;
  });
}

// Works in two passes: the first gathers the files and refuses clashing names before the target is
// touched, the second copies. An error in the second pass leaves the files copied so far in place.
Status MemoryFileSystem::CopyPlainFiles(const std::string& from_folder,
                                        const std::string& to_folder,
                                        std::vector<std::string>* links_not_copied,
                                        FilesLeftInPlace* left) {
  return Call({FsOperation::kCopyPlainFiles, from_folder, to_folder}, [&] {
    // Stays empty, as this file system has no links.
    links_not_copied->clear();
    Lookup source, target;
    Status s = ResolveFolder(drives_, from_folder, &source);
    if (s.ok()) s = ResolveFolder(drives_, to_folder, &target);
    if (!s.ok()) return s;
    std::vector<std::shared_ptr<MemoryNode>> files;
    for (const auto& child : source.node->children) {
      if (child->name[0] == '.' || child->folder) continue;
      // "A.txt" and "a.txt" can stand side by side here but would be one file under Windows rules.
      for (const auto& earlier : files)
        if (EqualIgnoringCase(earlier->name, child->name))
          return Status::Error(ToSjisOrAsIs(earlier->name) + ", " + ToSjisOrAsIs(child->name),
                               "two files whose names differ only in letter case");
      files.push_back(child);
    }
    if (left) left->names.clear();
    for (const auto& file : files) {
      // `left` may be null, and then everything is copied. Otherwise `chosen` picks by name the
      // files to leave, and these are reported in `left->names`.
      if (left && left->chosen(ToSjisOrAsIs(file->name))) {
        left->names.push_back(ToSjisOrAsIs(file->name));
        continue;
      }
      std::shared_ptr<MemoryNode> copy;
      // Only the exact spelling counts as the same file. A target that differs in letter case is
      // kept, and the copy is placed beside it.
      for (const auto& child : target.node->children)
        if (child->name == file->name) copy = child;
      if (copy && copy->folder)
        return SystemError(ToSjisOrAsIs(to_folder) + "\\" + ToSjisOrAsIs(file->name), EISDIR);
      if (!copy) {
        copy = MemoryNode::File(file->name);
        target.node->children.push_back(copy);
      }
      copy->contents = file->contents;
    }
    return Status::Ok();
  });
}

// With no links to follow, a name is its own target. It is not looked up, so a missing file is Ok
// too.
Status MemoryFileSystem::LinkTarget(const std::string& name, std::string* target) {
  return Call({FsOperation::kLinkTarget, name}, [&] {
    *target = name;
    return Status::Ok();
  });
}

// Ok says that the name is well formed and its drive is there, not that something stands at it.
Status MemoryFileSystem::CheckName(const std::string& name) {
  return Call({FsOperation::kCheckName, name}, [&] {
    Lookup lookup;
    return Resolve(drives_, name, &lookup);
  });
}

// The lock is granted at once, so the wait callback is not used; BusyLockFileSystem calls it
// itself. `lock` is reset before Call so that an injected fault leaves it null too.
Status MemoryFileSystem::LockFolder(const std::string& folder, const std::function<void()>&,
                                    std::unique_ptr<FolderLock>* lock) {
  lock->reset();
  return Call({FsOperation::kLockFolder, folder}, [&] {
    std::string name = folder;
    // The last character is compared whole, since a trail byte may equal the backslash. "C:\"
    // stays as it is and "C:\a" gets a separator.
    size_t chars = sjis::CharCount(name);
    if (chars == 0 || sjis::CharSlice(name, chars - 1) != "\\") name += "\\";
    name += kFolderLockFileName;
    std::shared_ptr<MemoryNode> file;
    // Not truncated: a lock file that is already there keeps its contents.
    Status s = OpenForWriting(name, false, &file);
    if (s.ok()) {
      // Held while the lock file at the name is still the one locked, as on the disk.
      *lock = std::make_unique<MemoryFolderLock>([this, name, file] {
        // Compares nodes, not names, so a lock file deleted and made again counts as lost. The
        // captured `file` keeps the old node alive, so a new one cannot have its address. The file
        // system must still exist when the lock is checked.
        Lookup lookup;
        if (Resolve(drives_, name, &lookup).ok() && lookup.node == file) return Status::Ok();
        return Status::Error(name, Cause(Errors().lock_file_removed));
      });
    }
    return s;
  });
}

Status MemoryFileSystem::DeleteFile(const std::string& name) {
  return Call({FsOperation::kDeleteFile, name}, [&] {
    Lookup lookup;
    Status s = ResolvePlainFile(drives_, name, &lookup);
    if (s.ok()) lookup.folder->Remove(lookup.node.get());
    return s;
  });
}

// As rename(2), with both names in every failure.
Status MemoryFileSystem::ReplaceFile(const std::string& from, const std::string& to) {
  return Call({FsOperation::kReplaceFile, from, to}, [&] {
    Lookup source, target;
    Status s = Resolve(drives_, from, &source);
    if (s.ok()) s = Resolve(drives_, to, &target);
    if (!s.ok()) return s;
    if (!source.node) return RenameError(from, to, source.folder ? ENOENT : source.missing);
    // Tested after `node`: a node without a holding folder can only be a root.
    if (!source.folder) return RenameError(from, to, EBUSY);  // a root
    if (!target.folder) return RenameError(from, to, target.node ? EBUSY : target.missing);
    // Reached also when the names differ only in letter case and lead to the same entry: the call
    // is Ok and the spelling stays as it was.
    if (source.node == target.node) return Status::Ok();
    std::shared_ptr<MemoryNode> moving = source.node;
    if (target.node) {
      // The types must match, and a folder may only replace an empty one. All tests come before
      // the first change, so a failure leaves the tree as it was.
      if (target.node->folder && !moving->folder) return RenameError(from, to, EISDIR);
      if (!target.node->folder && moving->folder) return RenameError(from, to, ENOTDIR);
      if (target.node->folder && !target.node->children.empty())
        return RenameError(from, to, ENOTEMPTY);
      // The file takes the place and the spelling of the one it replaces.
      source.folder->Remove(moving.get());
      // The target is then found by its pointer, not by position, because the removal above may
      // have shifted the list when both share a folder.
      moving->name = target.node->name;
      std::replace(target.folder->children.begin(), target.folder->children.end(), target.node,
                   moving);
    } else {
      source.folder->Remove(moving.get());
      moving->name = target.leaf;
      target.folder->children.push_back(moving);
    }
    return Status::Ok();
  });
}

Status MemoryFileSystem::CreateFolder(const std::string& name) {
  return Call({FsOperation::kCreateFolder, name}, [&] {
    Lookup lookup;
    Status s = Resolve(drives_, name, &lookup);
    if (!s.ok()) return s;
    // Comes before the test of `folder`, so that a root gives EEXIST. Files count too, as do names
    // that differ only in letter case.
    if (lookup.node) return SystemError(name, EEXIST);
    if (!lookup.folder) return NotFound(name, lookup);
    lookup.folder->children.push_back(MemoryNode::Folder(lookup.leaf));
    return Status::Ok();
  });
}

Status MemoryFileSystem::RemoveFolder(const std::string& name) {
  return Call({FsOperation::kRemoveFolder, name}, [&] {
    Lookup lookup;
    Status s = Resolve(drives_, name, &lookup);
    if (!s.ok()) return s;
    if (!lookup.node) return NotFound(name, lookup);
    // A missing `folder` means a root, which cannot be removed.
    if (!lookup.node->folder || !lookup.folder) return SystemError(name, ENOTDIR);
    // Looks for subfolders before anything is removed, so a refusal changes nothing. Plain files
    // do not stand in the way and go with the folder.
    for (const auto& child : lookup.node->children) {
      if (child->folder) return SystemError(name + "\\" + ToSjisOrAsIs(child->name), EISDIR);
    }
    lookup.folder->Remove(lookup.node.get());
    return Status::Ok();
  });
}

Status MemoryFileSystem::RenameFolder(const std::string& from, const std::string& to) {
  return Call({FsOperation::kRenameFolder, from, to}, [&] {
    Lookup source, target;
    Status s = Resolve(drives_, from, &source);
    if (s.ok()) s = Resolve(drives_, to, &target);
    if (!s.ok()) return s;
    if (!source.node || !source.node->folder || !source.folder)
      return RenameError(from, to, source.node ? ENOTDIR : ENOENT);
    // Unlike ReplaceFile, nothing is ever replaced, not even an empty folder. Letter case is
    // ignored, so a rename from "a" to "A" finds the folder itself and is refused.
    if (target.node) return SystemError(to, EEXIST);
    if (!target.folder) return RenameError(from, to, target.missing);
    std::shared_ptr<MemoryNode> moving = source.node;
    source.folder->Remove(moving.get());
    moving->name = target.leaf;
    target.folder->children.push_back(moving);
    return Status::Ok();
  });
}

Status MemoryFileSystem::MoveFilesInto(const std::string& from_folder,
                                       const std::string& to_folder) {
  return Call({FsOperation::kMoveFilesInto, from_folder, to_folder}, [&] {
    Lookup source, target;
    Status s = Resolve(drives_, from_folder, &source);
    if (s.ok()) s = Resolve(drives_, to_folder, &target);
    if (!s.ok()) return s;
    if (!source.node || !source.node->folder) return NotFound(from_folder, source);
    if (!target.node || !target.node->folder) return NotFound(to_folder, target);
    // A copy of the list, because Remove changes the original while the loop runs. It holds all
    // children, subfolders and dot names included.
    std::vector<std::shared_ptr<MemoryNode>> moving = source.node->children;
    for (const auto& file : moving) {
      std::shared_ptr<MemoryNode> namesake = FindChild(*target.node, file->name);
      // Ends the move halfway: entries already moved stay in the target, the others in the source.
      if (namesake && namesake->folder)
        return SystemError(to_folder + "\\" + ToSjisOrAsIs(namesake->name), EISDIR);
      source.node->Remove(file.get());
      // A namesake in another letter case is replaced at its position, but the moved entry keeps
      // its own spelling, unlike in ReplaceFile.
      if (namesake)
        std::replace(target.node->children.begin(), target.node->children.end(), namesake, file);
      else
        target.node->children.push_back(file);
    }
    return Status::Ok();
  });
}

// Compares the nodes reached, so letter case, "." and ".." make no difference. Two names that lead
// nowhere are not the same file.
bool MemoryFileSystem::SameFile(const std::string& a, const std::string& b) {
  return Query({FsOperation::kSameFile, a, b}, false, [&] {
    Lookup first, second;
    return Resolve(drives_, a, &first).ok() && Resolve(drives_, b, &second).ok() && first.node &&
           first.node == second.node;
  });
}

// As on POSIX, where there is one current folder for every drive: the answer only says whether
// the drive is there.
bool MemoryFileSystem::SetCurrentDrive(char letter) {
  return Query({FsOperation::kSetCurrentDrive, std::string(1, letter)}, false, [&] {
    return drives_.count(static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))) > 0;
  });
}

bool MemoryFileSystem::SetCurrentFolder(const std::string& name) {
  return Query({FsOperation::kSetCurrentFolder, name}, false, [&] {
    Lookup lookup;
    if (!Resolve(drives_, name, &lookup).ok() || !lookup.node || !lookup.node->folder) return false;
    std::string sjis;
    // Stores the spelling held on the disk, not the one asked for: "c:\DATA\" is kept as
    // "C:\Data". On failure the former folder stays.
    current_folder_ = Utf8ToSjis(lookup.held, &sjis).ok() ? sjis : "Z:\\";
    return true;
  });
}

std::string MemoryFileSystem::CurrentFolder() {
  // There is no name to journal, so a fault made with OnNames for some text does not match this
  // call; one chosen by operation does.
  return Query({FsOperation::kCurrentFolder, ""}, std::string("Z:\\"),
               [&] { return current_folder_; });
}

}  // namespace ver4conv::testing
