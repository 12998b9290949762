#include "soil/held_dictionary.h"

#include <algorithm>
#include <functional>
#include <new>
#include <system_error>
#include <thread>

#include "platform/error_texts.h"
#include "platform/file_replacement.h"

namespace ver4conv {
namespace {

// The ranks of the entries after the added ones: above any rank an added entry can have.
constexpr int64_t kAfterAdded = int64_t{1} << 40;

// Lookups read the code and the name only.
bool SameCodesAndNames(const std::vector<DictionaryEntry>& a,
                       const std::vector<DictionaryEntry>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const DictionaryEntry& x, const DictionaryEntry& y) {
                      return x[0] == y[0] && x[1] == y[1];
                    });
}

// `work` on a thread of its own; when the system gives no thread, a thread that is not joinable,
// and the caller does the work itself.
std::jthread StartBeside(const std::function<void()>& work) {
  try {
    return std::jthread(work);
  } catch (const std::system_error&) {
    return std::jthread();
  }
}

}  // namespace

HeldDictionary::HeldDictionary(SoilDictionary dictionary, const std::string& folder)
    : dictionary_(dictionary),
      name_(folder + DictionaryFileName(dictionary)),
      temporary_(folder + DictionaryTemporaryFileName(dictionary)) {}

bool HeldDictionary::PlainLines() const {
  for (size_t i = 0; i < lines_->line_count(); ++i) {
    std::string_view line = lines_->line(i);
    // No quote (a quoted field may run over its line end) and exactly six fields: each line is
    // one entry and ends where its sixth field does.
    if (line.empty()) continue;
    if (line.find('"') != std::string_view::npos) return false;
    if (std::count(line.begin(), line.end(), ',') != 5) return false;
  }
  return true;
}

Status HeldDictionary::Load(FileSystem& fs, bool split_beside) {
  std::string bytes;
  Status s = fs.ReadFile(name_, &bytes);
  if (!s.ok()) return s;
  return Take(std::move(bytes), split_beside);
}

Status HeldDictionary::Take(std::string bytes, bool split_beside,
                            std::vector<DictionaryEntry>* entries) {
  Status s;
  // The lines are split and looked at while the entries are read: beside, on a thread of their
  // own.
  bool plain_lines = false;
  // Shared by the lines and file_bytes().
  auto shared = std::make_shared<const std::string>(std::move(bytes));
  const std::string& text = *shared;
  auto split = [&] {
    lines_.emplace(dictionary_, shared);
    plain_lines = PlainLines();
  };
  // Joined before the bytes it reads go; without it the lines are split after the entries. With
  // the entries read already, nothing goes on beside it.
  std::jthread splitter = split_beside && !entries && text.size() >= kBytesWorthAThread
                              ? StartBeside(split)
                              : std::jthread();
  // What a lookup reading the file sees, the end-of-file mark included.
  std::vector<DictionaryEntry> read;
  if (entries)
    read = std::move(*entries);
  else
    s = ParseDictionaryEntries(name_, text, &read);
  // What an addition takes for the old entries; an addition fails when they do not read. Without
  // an end-of-file mark the bytes are the same, and so are the entries.
  std::vector<DictionaryEntry> read_without_mark;
  const std::vector<DictionaryEntry>* before = &read;
  if (s.ok() && DictionaryLines::HasEndMark(text)) {
    addition_status_ =
        ParseDictionaryEntries(name_, DictionaryLines::WithoutEndMark(text), &read_without_mark);
    before = &read_without_mark;
  }
  if (splitter.joinable())
    splitter.join();
  else if (s.ok())
    split();
  if (!s.ok()) {
    lines_.reset();
    return s;
  }
  plain_ = addition_status_.ok() && plain_lines && SameCodesAndNames(read, *before);
  if (plain_) {
    entries_ = before == &read ? std::move(read) : std::move(read_without_mark);
    added_at_ = 0;
    for (size_t i = 0; i < lines_->insert_at(); ++i)
      if (!lines_->line(i).empty()) ++added_at_;
  } else {
    entries_ = std::move(read);
    bytes_ = text;
    lines_.reset();
  }
  file_bytes_ = std::move(shared);
  return Status::Ok();
}

void HeldDictionary::ForEachEntry(
    const std::function<void(int64_t rank, const DictionaryEntry& entry)>& f) const {
  if (!plain_) {
    for (size_t i = 0; i < entries_.size(); ++i) f(static_cast<int64_t>(i), entries_[i]);
    return;
  }
  for (size_t i = 0; i < added_at_; ++i) f(static_cast<int64_t>(i), entries_[i]);
  for (size_t k = 0; k < added_.size(); ++k) f(static_cast<int64_t>(added_at_ + k), added_[k]);
  for (size_t i = added_at_; i < entries_.size(); ++i)
    f(static_cast<int64_t>(i) + kAfterAdded, entries_[i]);
}

Status HeldDictionary::Add(const std::string& term, std::string* code, bool* moved, int64_t* rank,
                           DictionaryEntry* entry) {
  // A copy made before is no longer the one to write; its thread reads what is about to change.
  prepared_.reset();
  if (!addition_status_.ok()) return addition_status_;
  if (Status s = CheckTermIsShiftJis(name_, term); !s.ok()) return s;
  if (plain_) {
    // A plain line added among plain lines reads as one more entry in its place.
    Status s = lines_->NextCode(name_, code);
    if (!s.ok()) return s;
    const std::string new_line = lines_->NewLine(*code, term);
    std::vector<DictionaryEntry> read;
    if (!ParseDictionaryEntries(name_, new_line, &read).ok() || read.size() != 1)
      return CheckOneMoreEntry(name_, {}, {}, new_line);
    lines_->Add(new_line);
    *moved = false;
    *rank = static_cast<int64_t>(added_at_ + added_.size());
    *entry = read[0];
    added_.push_back(std::move(read[0]));
    changed_ = true;
    return Status::Ok();
  }
  // Any other file: the whole rewrite on the bytes, with the check of the copy, as on the disk.
  std::vector<DictionaryEntry> before, written;
  Status s = ParseDictionaryEntries(name_, DictionaryLines::WithoutEndMark(bytes_), &before);
  if (!s.ok()) return s;
  DictionaryLines lines(dictionary_, bytes_);
  s = lines.NextCode(name_, code);
  if (!s.ok()) return s;
  const std::string new_line = lines.NewLine(*code, term);
  lines.Add(new_line);
  std::string new_bytes = lines.Bytes();
  s = ParseDictionaryEntries(name_, new_bytes, &written);
  if (s.ok()) s = CheckOneMoreEntry(name_, before, written, new_line);
  if (!s.ok()) return s;
  bytes_ = std::move(new_bytes);
  entries_ = std::move(written);
  *moved = true;
  changed_ = true;
  return Status::Ok();
}

Status HeldDictionary::ReadsAsHeld(const std::string& bytes) const {
  std::vector<const DictionaryEntry*> held;
  ForEachEntry([&](int64_t, const DictionaryEntry& entry) { held.push_back(&entry); });
  // Compared as they are read: the entries of the bytes are never all kept at once.
  size_t i = 0;
  bool same = true;
  Status read = ForEachDictionaryEntry(name_, bytes, [&](const DictionaryEntry& entry) {
    same = same && i < held.size() && *held[i] == entry;
    ++i;
  });
  if (!read.ok() || !same || i != held.size())
    return Status::Error(name_, Cause(Errors().not_read_back_many));
  return Status::Ok();
}

std::unique_ptr<HeldDictionary::Copy> HeldDictionary::StartCopy(bool check_beside) const {
  auto copy = std::make_unique<Copy>();
  copy->bytes = plain_ ? lines_->Bytes() : bytes_;
  // Whether the bytes read as the entries held is the same question before they are written as
  // after, once the copy read back holds them exactly: it is answered while the copy goes to
  // the disk, or sooner.
  Copy* c = copy.get();
  if (check_beside && c->bytes.size() >= kBytesWorthAThread) {
    c->checker = StartBeside([this, c] {
      try {
        c->reads_as_held = ReadsAsHeld(c->bytes);
      } catch (const std::bad_alloc&) {
        c->out_of_memory = true;
      }
    });
  }
  return copy;
}

void HeldDictionary::PrepareCopy() {
  if (changed_ && !prepared_) prepared_ = StartCopy(true);
}

Status HeldDictionary::Write(FileSystem& fs, bool check_beside) {
  return WriteTogether(fs, {this}, check_beside);
}

Status HeldDictionary::WriteTogether(FileSystem& fs,
                                     const std::vector<HeldDictionary*>& dictionaries,
                                     bool check_beside) {
  // One dictionary's way to the disk.
  struct Pending {
    HeldDictionary* held;
    std::unique_ptr<Copy> copy;
    std::unique_ptr<FileReplacement> replacement;
  };
  std::vector<Pending> pending;
  for (HeldDictionary* held : dictionaries)
    if (held->changed_)
      pending.push_back(
          {held, held->prepared_ ? std::move(held->prepared_) : held->StartCopy(check_beside),
           nullptr});
  // Each copy to its temporary, and on its way to the disk while the next one is written.
  for (Pending& p : pending) {
    p.replacement = std::make_unique<FileReplacement>(fs, p.held->name_, p.held->temporary_);
    Status s = p.replacement->Open();
    if (s.ok()) s = p.replacement->Append(p.copy->bytes);
    if (s.ok()) s = p.replacement->StartSync();
    if (!s.ok()) return s;
  }
  // The one check before a copy may take the place of its dictionary: read back from the disk,
  // it holds exactly the bytes meant and reads, by the reader every lookup uses, as the entries
  // the lookups saw. A disk that did not keep what was written fails it, and so does a rewrite
  // that would not read as the additions made: either would break every later run against the
  // shared dictionary.
  for (Pending& p : pending) {
    const HeldDictionary& held = *p.held;
    Copy& copy = *p.copy;
    Status s = p.replacement->Settle([&](const std::string& temporary) {
      std::string read;
      Status r = fs.ReadFile(temporary, &read);
      if (!r.ok()) return r;
      if (read != copy.bytes) return Status::Error(held.name_, Cause(Errors().not_read_back_many));
      if (!copy.checker.joinable()) return held.ReadsAsHeld(read);
      copy.checker.join();
      return copy.out_of_memory ? held.ReadsAsHeld(read) : copy.reads_as_held;
    });
    if (!s.ok()) return s;
  }
  std::vector<FileReplacement*> replacements;
  for (Pending& p : pending) replacements.push_back(p.replacement.get());
  size_t committed = 0;
  Status s = FileReplacement::CommitTogether(replacements, &committed);
  for (size_t i = 0; i < committed; ++i) {
    HeldDictionary& held = *pending[i].held;
    held.changed_ = false;
    held.file_bytes_ = std::make_shared<const std::string>(std::move(pending[i].copy->bytes));
  }
  return s;
}

Status AddDictionaryEntry(FileSystem& fs, const std::string& folder, SoilDictionary dictionary,
                          const std::string& term, std::string* code) {
  HeldDictionary held(dictionary, folder);
  Status s = held.Load(fs);
  bool moved = false;
  int64_t rank = 0;
  DictionaryEntry entry;
  std::string new_code;
  if (s.ok()) s = held.Add(term, &new_code, &moved, &rank, &entry);
  if (s.ok()) s = held.Write(fs);
  if (s.ok()) *code = new_code;
  return s;
}

}  // namespace ver4conv
