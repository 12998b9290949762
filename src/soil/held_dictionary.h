// One of the old release's dictionaries as a run holds it while it has the pattern folder's lock:
// read once, its entries served from memory, the run's additions made to this copy, and the
// whole written once when the run's lookups are over. This is the one implementation of the
// addition rule: AddDictionaryEntry, below, is a held dictionary with one addition. Under the
// lock no other run changes the file, so every lookup sees what re-reading the file after each
// addition would have shown.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_system.h"
#include "settings/dictionary_entries.h"
#include "soil/dictionary_addition.h"

namespace ver4conv {

// The size of a dictionary file below which it is read and split on the calling thread: starting
// a thread would cost more than the work, and in a batch the pattern folder's lock is held
// meanwhile.
inline constexpr size_t kBytesWorthAThread = 64 << 10;

class HeldDictionary {
 public:
  // `folder` is OldPatternFolder, with its final "\".
  HeldDictionary(SoilDictionary dictionary, const std::string& folder);

  // Reads the file. A failure (the file missing, or its entries unreadable) is what every lookup
  // of the dictionary then gives. With `split_beside`, its lines are split on a thread of their
  // own while its entries are read, unless the file is small.
  Status Load(FileSystem& fs, bool split_beside = false);
  // As Load, the file's bytes having been read already; `entries`, when given, are what
  // ParseDictionaryEntries gave for them (start-up's reading), taken over.
  Status Take(std::string bytes, bool split_beside = false,
              std::vector<DictionaryEntry>* entries = nullptr);

  // The entries in file order, each with a rank that orders them so; the ranks of entries already
  // seen stay valid after an addition.
  void ForEachEntry(const std::function<void(int64_t rank, const DictionaryEntry& entry)>& f) const;

  // Adds `term` to the copy held, by the rule of AddDictionaryEntry, and gives its code. On success
  // either `*moved` is true (every entry may have changed: take them all again) or `*rank` and
  // `*entry` give the new entry as a lookup reads it.
  Status Add(const std::string& term, std::string* code, bool* moved, int64_t* rank,
             DictionaryEntry* entry);

  bool changed() const { return changed_; }
  // The bytes the file held when read, or was given by Write since: what the entries held read
  // from while nothing is changed().
  const std::shared_ptr<const std::string>& file_bytes() const { return file_bytes_; }
  // Replaces the file by the copy with the additions, atomically and after checking that the
  // copy, read back, holds the bytes meant and reads as the entries held; nothing when there
  // were none. Fails keeping the file as it was. With `check_beside`, the copy's bytes are read
  // as entries on a thread of their own while they go to the disk, unless the file is small.
  Status Write(FileSystem& fs, bool check_beside = false);
  // Write for several dictionaries at once, each as Write replaces it, in one round, so that no
  // one of them waits for the disk while the others could be on their way: every copy is written
  // and handed to the disk, then each is waited for and checked, and only when all are on the
  // disk and checked is each renamed over its dictionary, in order; the new names are made
  // durable together. A failure before the renames replaces none. A rename that fails stops
  // the round: the dictionaries before it hold their copies (they are no longer changed()), it
  // and those after it are as they were. Those not changed() are left out.
  static Status WriteTogether(FileSystem& fs, const std::vector<HeldDictionary*>& dictionaries,
                              bool check_beside = false);
  // For a caller whose lookups are over and who has other work before Write: the copy is made
  // now and, unless it is small, read as entries on a thread of its own meanwhile. Write takes
  // both over, unless an entry is added first. Nothing when nothing changed.
  void PrepareCopy();

 private:
  // True when every line is an entry of six plain fields (or empty), so that a line added
  // anywhere reads back as one more entry there and the others read as before.
  bool PlainLines() const;
  // OK when `bytes` read as the entries held, in order; otherwise a failure naming the
  // dictionary. Part of Write's read-back check.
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
  std::shared_ptr<const std::string> file_bytes_;

  // The copy Write is to write, and whether it reads as the entries held, found beside.
  struct Copy {
    std::string bytes;
    Status reads_as_held;
    bool out_of_memory = false;  // beside: asked again where running out is handled
    std::jthread checker;        // not joinable when the question is left to Write
  };
  std::unique_ptr<Copy> StartCopy(bool check_beside) const;
  // Last: its thread, which reads the entries, ends before they go.
  std::unique_ptr<Copy> prepared_;
};

// Adds `term` to the dictionary of `folder` (OldPatternFolder, with its final "\") and gives its
// code (3 digits, or 4 for KISHITU.TXT). The new line goes before the first line whose code is at
// or above the threshold (400, or 4000), with the code after the last one below it (at least
// 200, or 2000). The whole new copy is written to the ".TMP" file beside the dictionary and then
// renamed over it, so the dictionary is the old one or the new one, never a mix.
//
// The term is stored as SafeTerm gives it. A lone end-of-file mark (0x1A) after the last line
// stays the last byte of the file.
//
// Fails, leaving the dictionary as it was, when it is missing or cannot be read as entries, when
// the copy cannot be written or renamed, when the copy does not read back as exactly the old
// entries plus the new one, or when the range for added entries is full: a code that already
// stands on a line is never written twice.
Status AddDictionaryEntry(FileSystem& fs, const std::string& folder, SoilDictionary dictionary,
                          const std::string& term, std::string* code);

}  // namespace ver4conv
