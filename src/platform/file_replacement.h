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
  bool committed_ = false;
};

}  // namespace ver4conv
