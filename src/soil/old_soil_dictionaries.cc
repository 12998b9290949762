#include "soil/old_soil_dictionaries.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <thread>

#include "base/sjis.h"
#include "base/trim.h"
#include "platform/encoding.h"
#include "platform/error_texts.h"
#include "platform/folder_lock.h"
#include "soil/dictionary_memo.h"
#include "textio/number_format.h"

namespace ver4conv {
namespace {

constexpr size_t npos = std::string::npos;

const std::string& Mix() {
  static const std::string word = Sjis("混");
  return word;
}
const std::string& Quality() {
  static const std::string word = Sjis("質");
  return word;
}
const std::string& Paren() {
  static const std::string word = Sjis("（");
  return word;
}

// Calls `work` for each of the dictionaries `wanted` marks, each on a thread of its own but the
// last, which runs on the calling thread as does any the system gives no thread for.
void RunSideBySide(const std::array<bool, 3>& wanted, const std::function<void(size_t)>& work) {
  std::vector<size_t> dictionaries;
  for (size_t d = 0; d < wanted.size(); ++d)
    if (wanted[d]) dictionaries.push_back(d);
  std::vector<std::thread> threads;
  size_t i = 0;
  for (; i + 1 < dictionaries.size(); ++i) {
    try {
      threads.emplace_back(work, dictionaries[i]);
    } catch (const std::system_error&) {
      break;
    }
  }
  for (; i < dictionaries.size(); ++i) work(dictionaries[i]);
  for (std::thread& thread : threads) thread.join();
}

// The key of lowest rank that occurs in `text`.
void FirstInFileOrder(const KeyIndex& keys, const std::string& text, KeyMatch* match) {
  int64_t best = 0;
  *match = KeyMatch();
  keys.ForEachOccurrence(text, [&](size_t pos, size_t length, const KeyIndex::Value& value) {
    if (match->found && value.rank >= best) return;
    best = value.rank;
    *match = {true, value.code, text.substr(pos, length)};
  });
}

}  // namespace

OldSoilDictionaries::OldSoilDictionaries(FileSystem& fs, std::string folder,
                                         std::string settings_file, FolderWaitListener on_wait,
                                         int threads, std::shared_ptr<DictionaryMemo> memo)
    : fs_(fs),
      folder_(std::move(folder)),
      settings_file_(std::move(settings_file)),
      on_wait_(std::move(on_wait)),
      threads_(threads),
      memo_(std::move(memo)),
      lock_status_(Status::Error(folder_ + kFolderLockFileName, Cause(Errors().lock_not_taken))) {}

OldSoilDictionaries::~OldSoilDictionaries() {
  if (folder_.empty() || !memo_) return;
  for (SoilDictionary d :
       {SoilDictionary::kMajiri, SoilDictionary::kShitu, SoilDictionary::kKishitu})
    memo_->DropEntries(folder_ + DictionaryFileName(d));
}

Status OldSoilDictionaries::CheckFolder() const {
  if (folder_.empty()) return Status::Error(settings_file_, Cause(Errors().no_old_pattern_folder));
  return Status::Ok();
}

Status OldSoilDictionaries::TakeLock() {
  if (folder_.empty() || lock_) return Status::Ok();
  bool waited = false;
  lock_status_ = fs_.LockFolder(
      folder_,
      [&] {
        waited = true;
        if (on_wait_) on_wait_(folder_, true);
      },
      &lock_);
  if (waited && on_wait_) on_wait_(folder_, false);
  return lock_status_;
}

void OldSoilDictionaries::ReleaseLock() {
  lock_.reset();
  lock_status_ = Status::Error(folder_ + kFolderLockFileName, Cause(Errors().lock_not_taken));
}

Status OldSoilDictionaries::MayAdd(SoilDictionary dictionary, const Held& held) const {
  // An addition without the lock could be lost to, or hand its code to, another run; so could
  // one to entries read before the lock was taken.
  Status why = !lock_status_.ok() ? lock_status_
               : !held.read_under_lock
                   ? Status::Error(folder_ + kFolderLockFileName, Cause(Errors().lock_not_taken))
                   : Status::Ok();
  if (why.ok()) return why;
  return Status::Error(
      why.file(), why.cause() + Sjis("。") +
                      Cause(Errors().no_addition_without_lock, {DictionaryFileName(dictionary)}));
}

Status OldSoilDictionaries::Get(SoilDictionary dictionary, Held** held) {
  Status s = CheckFolder();
  if (!s.ok()) return s;
  const size_t wanted = static_cast<size_t>(dictionary);
  if (!held_[wanted]) {
    // A conversion that looks up one dictionary looks up the others soon after; reading them
    // together costs one reading's time. Each keeps its own outcome, which only its lookups give.
    if (threads_ > 1) {
      // The files are read first, which is quick; the entries are taken in side by side when
      // one of them is large.
      const std::array<bool, 3> missing = {!held_[0], !held_[1], !held_[2]};
      std::array<Status, 3> read;
      std::array<std::string, 3> bytes;
      for (size_t d = 0; d < missing.size(); ++d) {
        if (!missing[d]) continue;
        read[d] =
            fs_.ReadFile(folder_ + DictionaryFileName(static_cast<SoilDictionary>(d)), &bytes[d]);
      }
      TakeAll(missing, read, bytes);
    } else {
      Load(wanted);
    }
  }
  *held = held_[wanted].get();
  return (*held)->status;
}

void OldSoilDictionaries::TakeAll(const std::array<bool, 3>& read, std::array<Status, 3>& outcomes,
                                  std::array<std::string, 3>& bytes) {
  size_t largest = 0;
  for (size_t d = 0; d < read.size(); ++d)
    if (read[d]) largest = std::max(largest, bytes[d].size());
  auto take = [&](size_t d) { Take(d, outcomes[d], std::move(bytes[d])); };
  if (threads_ > 1 && largest >= kBytesWorthAThread) {
    RunSideBySide(read, take);
  } else {
    for (size_t d = 0; d < read.size(); ++d)
      if (read[d]) take(d);
  }
}

bool OldSoilDictionaries::ReadAgain() {
  std::array<bool, 3> changed = {false, false, false};
  std::array<Status, 3> read;
  std::array<std::string, 3> bytes;
  for (size_t d = 0; d < held_.size(); ++d) {
    Held* held = held_[d].get();
    if (!held) continue;
    read[d] = fs_.ReadFile(folder_ + DictionaryFileName(static_cast<SoilDictionary>(d)), &bytes[d]);
    // Compared byte for byte: a file rewritten within the same second and size is another file.
    const std::shared_ptr<const std::string>& before = held->dictionary.file_bytes();
    const bool same = read[d].ok() && held->status.ok() && !held->dictionary.changed() && before &&
                      *before == bytes[d];
    if (same)
      held->read_under_lock = lock_ != nullptr;
    else
      changed[d] = true;
  }
  TakeAll(changed, read, bytes);
  return !changed[0] && !changed[1] && !changed[2];
}

void OldSoilDictionaries::Load(size_t d) {
  std::string bytes;
  Status read = fs_.ReadFile(folder_ + DictionaryFileName(static_cast<SoilDictionary>(d)), &bytes);
  Take(d, read, std::move(bytes));
}

void OldSoilDictionaries::Take(size_t d, const Status& read, std::string bytes) {
  auto slot = std::make_unique<Held>(static_cast<SoilDictionary>(d), folder_);
  // What is read under the lock stays true until the run lets go.
  slot->read_under_lock = lock_ != nullptr;
  // Start-up took the same bytes apart already, unless another program changed them since.
  std::vector<DictionaryEntry> entries;
  const bool read_before =
      read.ok() && memo_ &&
      memo_->TakeEntries(folder_ + DictionaryFileName(static_cast<SoilDictionary>(d)), bytes,
                         &entries);
  slot->status = read.ok() ? slot->dictionary.Take(std::move(bytes), threads_ > 1,
                                                   read_before ? &entries : nullptr)
                           : read;
  // The codes too, for the check of the outputs, while the dictionaries are read side by side.
  if (slot->status.ok()) {
    IndexAll(static_cast<SoilDictionary>(d), *slot);
    CodesOf(*slot);
  }
  held_[d] = std::move(slot);
}

bool OldSoilDictionaries::KeyOf(SoilDictionary dictionary, const DictionaryEntry& entry,
                                std::string_view* key) {
  switch (dictionary) {
    case SoilDictionary::kMajiri: {
      size_t mix = sjis::Find(entry[1], Mix());
      if (mix == npos) return false;
      *key = std::string_view(entry[1]).substr(0, mix + Mix().size());
      return true;
    }
    case SoilDictionary::kShitu:
      *key = entry[1];
      return true;
    case SoilDictionary::kKishitu: {
      double code = NumberFromText(entry[0]);
      if (!(code > 4999 && code < 5500)) return false;
      size_t paren = sjis::Find(entry[1], Paren());
      *key = std::string_view(entry[1]).substr(0, paren);
      return true;
    }
  }
  return false;
}

void OldSoilDictionaries::Index(SoilDictionary dictionary, Held& held, int64_t rank,
                                const DictionaryEntry& entry) {
  std::string_view key;
  if (KeyOf(dictionary, entry, &key)) held.keys.Add(key, rank, entry[0]);
  if (dictionary != SoilDictionary::kKishitu) return;
  double code = NumberFromText(entry[0]);
  if (code >= 2000 && code <= 3999) {
    auto [it, inserted] = held.added_names.try_emplace(entry[1], KeyIndex::Value{rank, entry[0]});
    if (!inserted && rank < it->second.rank) it->second = {rank, entry[0]};
  }
}

void OldSoilDictionaries::IndexAll(SoilDictionary dictionary, Held& held) {
  held.keys = KeyIndex();
  held.added_names.clear();
  // Room for the keys, each ending on an edge of its own: only the entries that have one, which
  // in KISHITU.TXT are few of many. Keys share their beginnings, so how many edges they need in
  // all is not known before; the index grows as they come.
  size_t keys = 0;
  std::string_view key;
  held.dictionary.ForEachEntry([&](int64_t, const DictionaryEntry& entry) {
    if (KeyOf(dictionary, entry, &key)) ++keys;
  });
  held.keys.Reserve(keys, keys);
  held.dictionary.ForEachEntry(
      [&](int64_t rank, const DictionaryEntry& entry) { Index(dictionary, held, rank, entry); });
}

Status OldSoilDictionaries::FindAdmixture(const std::string& text, KeyMatch* match) {
  Held* held = nullptr;
  Status s = Get(SoilDictionary::kMajiri, &held);
  if (s.ok()) FirstInFileOrder(held->keys, text, match);
  return s;
}

Status OldSoilDictionaries::FindQuality(const std::string& text, KeyMatch* match) {
  Held* held = nullptr;
  Status s = Get(SoilDictionary::kShitu, &held);
  if (s.ok()) FirstInFileOrder(held->keys, text, match);
  return s;
}

Status OldSoilDictionaries::FindBaseSoil(const std::string& text, bool need_quality,
                                         KeyMatch* match) {
  Held* held = nullptr;
  Status s = Get(SoilDictionary::kKishitu, &held);
  if (!s.ok()) return s;
  *match = KeyMatch();
  size_t best_length = 0;
  int64_t best_rank = 0;
  held->keys.ForEachOccurrence(text, [&](size_t pos, size_t length, const KeyIndex::Value& value) {
    std::string_view key(text.data() + pos, length);
    if (need_quality && !sjis::Contains(key, Quality())) return;
    size_t chars = sjis::CharCount(key);
    if (match->found && (chars < best_length || (chars == best_length && value.rank >= best_rank)))
      return;
    best_length = chars;
    best_rank = value.rank;
    *match = {true, value.code, std::string(key)};
  });
  return Status::Ok();
}

Status OldSoilDictionaries::FindAddedBaseSoil(const std::string& term, KeyMatch* match) {
  Held* held = nullptr;
  Status s = Get(SoilDictionary::kKishitu, &held);
  if (!s.ok()) return s;
  *match = KeyMatch();
  const std::string name = AddedEntryName(term);
  auto it = held->added_names.find(name);
  if (it != held->added_names.end()) *match = {true, it->second.code, name};
  return Status::Ok();
}

Status OldSoilDictionaries::Add(SoilDictionary dictionary, const std::string& term,
                                std::string* code) {
  Held* held = nullptr;
  Status s = Get(dictionary, &held);
  if (s.ok()) s = MayAdd(dictionary, *held);
  bool moved = false;
  int64_t rank = 0;
  DictionaryEntry entry;
  if (s.ok()) s = held->dictionary.Add(term, code, &moved, &rank, &entry);
  if (!s.ok()) return s;
  if (moved) {
    held->codes.reset();
    IndexAll(dictionary, *held);
  } else {
    Index(dictionary, *held, rank, entry);
    if (held->codes) {
      // Codes handed to the memo stand for the bytes written then: they are not added to.
      if (held->codes.use_count() > 1)
        held->codes = std::make_shared<DictionaryCodes>(*held->codes);
      held->codes->Add(entry[0]);
    }
  }
  // Reported as the dictionary holds it: made safe and cut to its 20 bytes.
  added_.push_back({DictionaryFileName(dictionary), *code, AddedEntryName(term)});
  added_to_.push_back(dictionary);
  ++added_count_[static_cast<size_t>(dictionary)];
  return Status::Ok();
}

std::shared_ptr<DictionaryCodes> OldSoilDictionaries::CodesOf(Held& held) {
  if (!held.codes) {
    held.codes = std::make_shared<DictionaryCodes>();
    held.dictionary.ForEachEntry(
        [&](int64_t, const DictionaryEntry& entry) { held.codes->Add(entry[0]); });
  }
  return held.codes;
}

Status OldSoilDictionaries::HeldCodes(SoilDictionary dictionary, const DictionaryCodes** codes) {
  Held* held = nullptr;
  Status s = Get(dictionary, &held);
  if (s.ok()) *codes = CodesOf(*held).get();
  return s;
}

void OldSoilDictionaries::PrepareChanges() {
  // Only where the run may use threads: a large copy is read as entries on a thread of its own.
  if (threads_ <= 1) return;
  for (const std::unique_ptr<Held>& held : held_)
    if (held) held->dictionary.PrepareCopy();
}

Status OldSoilDictionaries::WriteChanges() {
  Status s;
  auto changed = [&](size_t d) { return held_[d] && held_[d]->dictionary.changed(); };
  bool any_changed = changed(0) || changed(1) || changed(2);
  // Additions are only made under the lock, so a change means one is held.
  if (any_changed) s = lock_ ? lock_->CheckHeld() : lock_status_;
  if (!s.ok()) return s;
  // All in one round, in the order of the dictionaries; the copies of large ones are read as
  // entries on threads of their own where the run may use them.
  std::vector<HeldDictionary*> to_write;
  for (size_t d = 0; d < held_.size(); ++d)
    if (changed(d)) to_write.push_back(&held_[d]->dictionary);
  std::array<bool, 3> was_changed = {changed(0), changed(1), changed(2)};
  s = HeldDictionary::WriteTogether(fs_, to_write, threads_ > 1);
  for (size_t d = 0; d < held_.size(); ++d)
    if (was_changed[d] && !changed(d)) written_count_[d] = added_count_[d];
  // What the files now hold, as held: the check of the outputs reads them next.
  for (size_t d = 0; d < held_.size() && memo_; ++d) {
    if (!held_[d] || !held_[d]->status.ok() || held_[d]->dictionary.changed()) continue;
    memo_->Remember(folder_ + DictionaryFileName(static_cast<SoilDictionary>(d)),
                    held_[d]->dictionary.file_bytes(), CodesOf(*held_[d]));
  }
  written_.clear();
  std::array<size_t, 3> seen = {0, 0, 0};
  for (size_t i = 0; i < added_.size(); ++i) {
    size_t d = static_cast<size_t>(added_to_[i]);
    if (seen[d]++ < written_count_[d]) written_.push_back(added_[i]);
  }
  return s;
}

}  // namespace ver4conv
