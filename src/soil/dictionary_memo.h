// What this process last knew of each old-release dictionary file, so that the same bytes are
// not taken apart twice: the entries start-up read, which the first run's X1 takes over when it
// reads the very same bytes under the folder's lock; and the bytes a run read or wrote with the
// codes they give, for the check after the run, which reads the dictionaries right after X1
// wrote them. Matched by the bytes themselves, never by times or sizes: a file that another
// program changed meanwhile reads as new. One is held by the application's state and handed to
// its runs, which share it across their threads.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "settings/dictionary_entries.h"
#include "soil/dictionary_codes.h"

namespace ver4conv {

class DictionaryMemo {
 public:
  // `name` (the file's full name) holds `bytes`, whose entries have `codes`.
  void Remember(const std::string& name, std::shared_ptr<const std::string> bytes,
                std::shared_ptr<const DictionaryCodes> codes);
  // The codes remembered for `name` when it was remembered holding exactly `bytes`; null
  // otherwise.
  std::shared_ptr<const DictionaryCodes> CodesOf(const std::string& name,
                                                 const std::string& bytes) const;

  // `entries` were read from `bytes`, the content of `name`.
  void KeepEntries(const std::string& name, std::string bytes,
                   std::vector<DictionaryEntry> entries);
  // The entries kept for `name` when they were read from exactly `bytes`, handed over once: the
  // taker changes them. False otherwise; entries kept from other bytes are dropped.
  bool TakeEntries(const std::string& name, const std::string& bytes,
                   std::vector<DictionaryEntry>* entries);
  // Drops the entries kept for `name`, taken or not.
  void DropEntries(const std::string& name);

 private:
  struct Known {
    std::string name;
    std::shared_ptr<const std::string> bytes;
    std::shared_ptr<const DictionaryCodes> codes;
  };
  // A run uses three dictionaries; a few more are kept for the folders of other runs.
  static constexpr size_t kMostKept = 6;

  struct Read {
    std::string name;
    std::string bytes;
    std::vector<DictionaryEntry> entries;
  };

  mutable std::mutex mutex_;
  std::vector<Known> known_;  // the latest last
  std::vector<Read> read_;    // the latest last
};

}  // namespace ver4conv
