/*
 * Keeps the list of a source folder's files and marks those a conversion has consumed, so that
 * CopyUnconsumed() passes on just the rest. Names are matched without regard to ASCII case, and
 * the mutex guards the consumed marks and the record counts.
 */
#include "conversions/ver4_files.h"

#include <algorithm>
#include <cctype>

namespace ver4conv {
namespace {

// Every file a conversion opens as its Ver4 file, or passes on and then deletes.
constexpr const char* kConsumable[] = {
    "CNT.TXT",    "X1.TXT",     "X4.TXT",     "X11.TXT",  "X3.TXT",   "X12.TXT",
    "X120.TXT",   "X5.TXT",     "R30.TXT",    "R31.TXT",  "R34.TXT",  "R35.TXT",
    "R32.TXT",    "R33.TXT",    "R41.TXT",    "X14.TXT",  "R72.TXT",  "R13.TXT",
    "X6.TXT",     "X7.TXT",     "L200.TXT",   "L201.TXT", "K100.TXT", "L202.TXT",
    "titl01.txt", "titl02.txt", "titl03.txt", "X5.hed",   "X5.hd2",
};

// Only ASCII letters are folded: the names above are ASCII, and a Shift-JIS trail byte that
// happens to be a letter must not make another name match.
bool SameIgnoringAsciiCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto fold = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
           return fold(x) == fold(y);
         });
}

}  // namespace

bool Ver4Files::Consumable(const std::string& name) {
  return std::any_of(std::begin(kConsumable), std::end(kConsumable),
                     [&](const char* known) { return SameIgnoringAsciiCase(name, known); });
}

Ver4Files::Ver4Files(std::string source_folder, const std::vector<std::string>& names)
    : source_folder_(std::move(source_folder)) {
  // The methods below look names up before taking the mutex, which holds only as long as the
  // entries' names and number stay as they are set here.
  for (const std::string& name : names) entries_.push_back({name, false});
}

// The first match wins; a name not in the list gives entries_.size(), which callers must test
// before indexing.
size_t Ver4Files::IndexOf(const std::string& name) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (SameIgnoringAsciiCase(entries_[i].name, name)) return i;
  return entries_.size();
}

std::string Ver4Files::SourcePathOf(const std::string& name) const {
  size_t i = IndexOf(name);
  // The path carries the name as listed, not as asked for. The folder must already end in its
  // separator, since none is added here.
  return i < entries_.size() ? source_folder_ + entries_[i].name : std::string();
}

bool Ver4Files::Consume(const std::string& name) {
  size_t i = IndexOf(name);
  if (i == entries_.size()) return false;
  std::lock_guard<std::mutex> guard(mutex_);
  entries_[i].consumed = true;
  return true;
}

void Ver4Files::NoteRecords(const std::string& name, int records) {
  if (IndexOf(name) == entries_.size()) return;
  std::lock_guard<std::mutex> guard(mutex_);
  // Kept under the caller's spelling of the name; a later count for the same spelling replaces the
  // earlier one.
  records_read_[name] = records;
}

std::map<std::string, int> Ver4Files::RecordsRead() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return records_read_;
}

Status Ver4Files::CopyUnconsumed(FileSystem& fs, const std::string& staging_folder) const {
  // Held through all the copying, so a Consume() from another thread waits until it ends. The
  // first failure stops the loop, and files copied before it stay.
  std::lock_guard<std::mutex> guard(mutex_);
  for (const Entry& entry : entries_) {
    if (entry.consumed) continue;
    Status s = fs.CopyFile(source_folder_ + entry.name, staging_folder + "\\" + entry.name);
    if (!s.ok()) return s;
  }
  return Status::Ok();
}

}  // namespace ver4conv
