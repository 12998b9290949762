// Replacing a file that must never be half-written, such as a dictionary shared by every data
// set. The new content goes to a temporary file beside the target; Commit() pushes it to the
// disk, closes it and renames it over the target in one step. Readers see the old file or the
// new one, never a mix and never neither. Until Commit() succeeds the target is untouched; on
// any failure, and when the object is destroyed without Commit(), the temporary is removed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace ver4conv {

class FileReplacement {
 public:
  // `temporary` lies in the same folder as `target`; a leftover of an earlier run is overwritten.
  // When `target` is a symbolic link, Open() turns to the file it leads to: that file is
  // replaced, keeping its mode, and the temporary, of the same name, lies beside it. A read-only
  // target is not replaced: Commit() fails naming it.
  FileReplacement(FileSystem& fs, std::string target, std::string temporary);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  Status Open();
  Status Append(std::string_view data);
  // Reads back what the temporary holds once it is on the disk and closed, before it may take
  // the target's place; a failure keeps the target as it was.
  using CopyCheck = std::function<Status(const std::string& temporary)>;
  Status Commit(const CopyCheck& check = nullptr);

  // Commit() in steps, for several files replaced together, so that no one waits for the disk
  // while the others could be on their way: StartSync() hands what was appended to the disk
  // without waiting, Settle() waits until it is there, closes the temporary and checks it, and
  // CommitTogether() renames them all. A failure of either step removes the temporary.
  Status StartSync();
  Status Settle(const CopyCheck& check = nullptr);
  // Gives each settled temporary its target's name, in order, stopping at the first that fails;
  // the new names are made durable together, whether or not all were given. `*committed` counts
  // the targets that now hold their new content; the others are as they were, and their
  // temporaries are removed. All the replacements are of one file system.
  static Status CommitTogether(const std::vector<FileReplacement*>& replacements,
                               size_t* committed);

  // The file replaced and the temporary written, as Open() settled them (a link's target and
  // the temporary beside it), for a caller that reads the new content back before Commit().
  const std::string& target() const { return target_; }
  const std::string& temporary() const { return temporary_; }

 private:
  void RollBack();

  FileSystem& fs_;
  std::string target_;
  std::string temporary_;
  std::unique_ptr<WritableFile> file_;
  bool temporary_made_ = false;  // and not yet renamed: removed unless committed
  bool settled_ = false;
  bool committed_ = false;
};

}  // namespace ver4conv
