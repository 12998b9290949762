// The old release's three soil dictionaries as one run's soil conversion uses them: each read
// once, its lookups answered from an index of its keys, the run's additions made in memory, and
// every dictionary that gained entries written once when the lookups are over.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/file_system.h"
#include "soil/dictionary_addition.h"
#include "soil/dictionary_codes.h"
#include "soil/dictionary_memo.h"
#include "soil/held_dictionary.h"
#include "soil/key_index.h"

namespace ver4conv {

// A dictionary entry added during a run, for the report.
struct AddedEntry {
  std::string dictionary;  // "KISHITU.TXT"
  std::string code;
  std::string term;
};

// Told when the run starts waiting for another run to leave the old pattern folder (`waiting`
// true) and when it goes on (false); `folder` is the folder as set, with its final "\".
using FolderWaitListener = std::function<void(const std::string& folder, bool waiting)>;

// An entry a lookup found: its code, and its key as it stands in the text looked in.
struct KeyMatch {
  bool found = false;
  std::string code;
  std::string key;
};

// Several users may convert at once against one pattern folder. A run takes the folder's lock
// (TakeLock) before its first lookup and lets go (ReleaseLock, or the end of this object) once
// the dictionaries are written, so that no other run extends a dictionary between this run's
// reading and its writing: no addition is lost and no code is handed out twice. A run that finds
// the folder held waits for it. When the lock cannot be taken (a read-only folder) the lookups
// still work, but no term can be added; nor to a dictionary read before the lock was taken.
//
// Every lookup answers as if it read the file afresh and every addition had been written at
// once; the files themselves change only in WriteChanges(), so a run that fails or is stopped
// before it leaves every dictionary as it was.
class OldSoilDictionaries {
 public:
  // `folder` is OldPatternFolder (with its final "\"), empty when not set; `settings_file` names
  // the file that should have set it, for the message when it is needed.
  // With `threads` above 1 (only where `fs` may be shared between threads), the three
  // dictionaries are read together at the first lookup, and a large copy is read back as
  // entries on a thread of its own while it is written. `memo`, when
  // given, is what the application last knew of the files: entries start-up read are taken
  // over from it, and what the run leaves in the files is remembered in it.
  OldSoilDictionaries(FileSystem& fs, std::string folder, std::string settings_file,
                      FolderWaitListener on_wait = {}, int threads = 1,
                      std::shared_ptr<DictionaryMemo> memo = nullptr);
  // Drops what start-up kept of the dictionaries for the run that did not look them up: the next
  // run reads them under its own lock, and meanwhile they would only take up room.
  ~OldSoilDictionaries();

  // Takes the folder's lock, waiting while another run holds it (and telling the listener). A
  // failure is kept: Add gives it, the lookups do not need the lock. Does nothing when the
  // folder is not set (every lookup then names the settings file).
  Status TakeLock();
  // Lets the folder go; nothing more can be added or written.
  void ReleaseLock();
  // For lookups made before TakeLock: reads each dictionary read so far again. One whose file
  // still holds the very bytes it was read from, unchanged since, stays as held, as if read now
  // (under the lock, if taken: it may gain entries); any other is taken afresh from what is read
  // now, as the next lookup would have. True when every one stayed.
  bool ReadAgain();

  // MAJIRI.TXT: of the entries whose key (the name up to its first "混") occurs in `text`, the
  // first in file order.
  Status FindAdmixture(const std::string& text, KeyMatch* match);
  // SHITU.TXT: of the entries whose name occurs in `text`, the first in file order.
  Status FindQuality(const std::string& text, KeyMatch* match);
  // KISHITU.TXT, codes 5000 to 5499: of the entries whose key (the name up to its first "（")
  // occurs in `text`, the one with the longest key in characters, the first in file order on
  // equal length; `need_quality` takes only keys that hold "質".
  Status FindBaseSoil(const std::string& text, bool need_quality, KeyMatch* match);
  // KISHITU.TXT, codes 2000 to 3999: the first entry in file order named as the entry added for
  // `term` is named.
  Status FindAddedBaseSoil(const std::string& term, KeyMatch* match);

  // Adds `term` to the copy held of the dictionary and gives its code; later lookups find it.
  Status Add(SoilDictionary dictionary, const std::string& term, std::string* code);

  // The codes of the dictionary as held (additions included); valid until the next addition.
  Status HeldCodes(SoilDictionary dictionary, const DictionaryCodes** codes);

  // First makes sure the lock is still this run's (its file was not deleted meanwhile): a run
  // that lost it writes nothing and fails naming the lock file.
  // Replaces each dictionary that gained entries by its new copy, each atomically, all in one
  // round (HeldDictionary::WriteTogether); once done, nothing is left to write. A failure
  // before the first rename leaves every dictionary as it was; a rename that fails stops the
  // round: the dictionaries before it hold their additions, it and those after it are as they
  // were. written() tells which additions the files now hold.
  //
  // Each dictionary whose file now holds what is held (written, or read and not changed) is
  // remembered with its codes (DictionaryMemo), for the check of the run's outputs that reads
  // it next.
  Status WriteChanges();
  // For a run whose lookups are over and whose next step is the check of its outputs: the copies
  // that WriteChanges will write are made and, side by side, read as entries meanwhile.
  void PrepareChanges();

  // The entries added so far, in the order they were added, written or not.
  const std::vector<AddedEntry>& added() const { return added_; }
  // Those of them that the dictionaries now hold on the disk.
  const std::vector<AddedEntry>& written() const { return written_; }

 private:
  struct Held {
    explicit Held(SoilDictionary d, const std::string& folder) : dictionary(d, folder) {}
    HeldDictionary dictionary;
    Status status;                 // of reading it; every lookup gives a failure
    bool read_under_lock = false;  // only then may it gain entries
    // MAJIRI.TXT: the admixture keys; SHITU.TXT: the names; KISHITU.TXT: the keys of the search
    // range.
    KeyIndex keys;
    // KISHITU.TXT: the names of codes 2000 to 3999.
    std::unordered_map<std::string, KeyIndex::Value> added_names;
    // Every code held, made as the dictionary is read; an addition adds its code, or drops them
    // all when every entry may have changed.
    std::shared_ptr<DictionaryCodes> codes;
  };

  Status CheckFolder() const;
  // OK when entries may be added to `held`: the lock was taken before it was read.
  Status MayAdd(SoilDictionary dictionary, const Held& held) const;
  // The dictionary, read on the first call (all three at once when threads_ allows).
  Status Get(SoilDictionary dictionary, Held** held);
  void Load(size_t dictionary);
  // Takes in the dictionaries `read` marks, the files' bytes and the outcomes of reading them
  // given; side by side when the run may use threads and one of them is large.
  void TakeAll(const std::array<bool, 3>& read, std::array<Status, 3>& outcomes,
               std::array<std::string, 3>& bytes);
  // As Load, the dictionary's file having been read into `bytes` with the outcome `read`.
  void Take(size_t dictionary, const Status& read, std::string bytes);
  // The key by which the lookups find `entry` in held.keys; false when they do not look for it.
  static bool KeyOf(SoilDictionary dictionary, const DictionaryEntry& entry, std::string_view* key);
  void Index(SoilDictionary dictionary, Held& held, int64_t rank, const DictionaryEntry& entry);
  void IndexAll(SoilDictionary dictionary, Held& held);
  static std::shared_ptr<DictionaryCodes> CodesOf(Held& held);

  FileSystem& fs_;
  std::string folder_;
  std::string settings_file_;
  FolderWaitListener on_wait_;
  int threads_ = 1;
  std::shared_ptr<DictionaryMemo> memo_;
  std::vector<AddedEntry> added_, written_;
  Status lock_status_;  // of TakeLock; until then, that it was not taken
  std::unique_ptr<FolderLock> lock_;
  std::array<std::unique_ptr<Held>, 3> held_;
  // The dictionary of each entry of added_; per dictionary, its additions so far and those the
  // file holds.
  std::vector<SoilDictionary> added_to_;
  std::array<size_t, 3> added_count_ = {0, 0, 0};
  std::array<size_t, 3> written_count_ = {0, 0, 0};
};

}  // namespace ver4conv
