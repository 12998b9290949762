// The Ver4 files of a run, read where they lie in the source folder instead of being copied
// into the staging folder first: a file that the conversions consume is read once and never
// written. The conversions tell when they are done with one (where a converted copy would have
// been deleted); those they were not done with are copied into the staging folder at the end,
// under the source's spelling, so that the result holds what converting copies would have left.
// A file that was not left in the source is in the staging folder and handled there.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace ver4conv {

class Ver4Files {
 public:
  // True for the files a conversion may consume, in any letter case: the count file, the record
  // files, the title files and X5's companions. The copy of the source leaves these to us.
  static bool Consumable(const std::string& name);

  // `names` are the files left in `source_folder` (with its final "\"), spelt as there.
  Ver4Files(std::string source_folder, const std::vector<std::string>& names);

  // The file of that name (in any letter case) left in the source; empty when there is none.
  std::string SourcePathOf(const std::string& name) const;
  // Marks the file left in the source as one that is not to reach the result; false when no
  // such file was left there. Safe to call from the threads of one run.
  bool Consume(const std::string& name);
  // Copies every file not consumed into `staging_folder` (without its final "\").
  Status CopyUnconsumed(FileSystem& fs, const std::string& staging_folder) const;

  // The records a conversion read from the whole of a file left in the source, under the name
  // the conversion gave (X1.TXT): the check after the run need not read the file again to count
  // them. Safe to call from the threads of one run.
  void NoteRecords(const std::string& name, int records);
  std::map<std::string, int> RecordsRead() const;

 private:
  struct Entry {
    std::string name;  // as the source spells it
    bool consumed = false;
  };
  // The entry of that name in any letter case; entries_.size() when there is none.
  size_t IndexOf(const std::string& name) const;

  std::string source_folder_;
  std::vector<Entry> entries_;
  std::map<std::string, int> records_read_;
  mutable std::mutex mutex_;
};

}  // namespace ver4conv
