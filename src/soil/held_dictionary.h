// One of the old release's dictionaries as a run holds it while it has the pattern folder's lock:
// read once, its entries served from memory, the run's additions made to this copy exactly as
// AddDictionaryEntry would make them to the file, and the whole written once when the run's
// lookups are over. Under the lock no other run changes the file, so every lookup sees what
// re-reading the file after each addition would have shown.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "settings/dictionary_entries.h"
#include "soil/dictionary_addition.h"

namespace ver4conv {

class HeldDictionary {
 public:
  // `folder` is OldPatternFolder, with its final "\".
  HeldDictionary(SoilDictionary dictionary, const std::string& folder);

  // Reads the file. A failure (the file missing, or its entries unreadable) is what every lookup
  // of the dictionary then gives. With `split_beside`, its lines are split on a thread of their
  // own while its entries are read.
  Status Load(FileSystem& fs, bool split_beside = false);

  // The entries in file order, each with a rank that orders them so; the ranks of entries already
  // seen stay valid after an addition.
  void ForEachEntry(const std::function<void(int64_t rank, const DictionaryEntry& entry)>& f) const;

  // Adds `term` as AddDictionaryEntry would and gives its code. On success either `*moved` is
  // true (every entry may have changed: take them all again) or `*rank` and `*entry` give the new
  // entry as a lookup reads it.
  Status Add(const std::string& term, std::string* code, bool* moved, int64_t* rank,
             DictionaryEntry* entry);

  bool changed() const { return changed_; }
  // Replaces the file by the copy with the additions, atomically and after checking that it
  // reads back as the entries held; nothing when there were none. Fails keeping the file as it
  // was. With `check_beside`, part of the check runs on a thread of its own while the copy is
  // written.
  Status Write(FileSystem& fs, bool check_beside = false);

 private:
  // True when every line is an entry of six plain fields (or empty), so that a line added
  // anywhere reads back as one more entry there and the others read as before.
  bool PlainLines() const;
  // OK when `bytes` read as the entries held, in order; otherwise a failure naming the
  // dictionary.
  Status ReadsAsHeld(const std::string& bytes) const;

  SoilDictionary dictionary_;
  std::string name_, temporary_;
  bool changed_ = false;
  // Plain lines: the entries as read (less the end-of-file mark), the lines, the entries added
  // (they stand together before entry `added_at_`).
  bool plain_ = false;
  Status
      addition_status_;  // why no entry can be added, when the entries do not read without the mark
  std::vector<DictionaryEntry> entries_;
  std::optional<DictionaryLines> lines_;
  std::vector<DictionaryEntry> added_;
  size_t added_at_ = 0;
  // Any other file: the bytes it would now hold, each addition made to them as to the file.
  std::string bytes_;
};

}  // namespace ver4conv
