/*
 * Groups a run's notices by file and kind and serves the results list one row at a time, building
 * a row's text only when it is asked for. The constructor makes one pass over the notices,
 * counting each group and keeping the indexes of its first few, then numbers the rows: added
 * entries under a heading, then the groups. RowAt finds a row's group from those numbers, so it
 * must agree with GroupRows on how many rows a group has.
 */
#include "app/form/run_results.h"

#include <string_view>
#include <unordered_map>

#include "app/messages.h"
#include "base/sjis.h"
#include "platform/encoding.h"

namespace ver4conv {
namespace {

// 1234567 as "1,234,567", as a person reads a count.
std::string Counted(size_t n) {
  std::string digits = std::to_string(n), text;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where the digits left are a multiple of three: in "1234567" before i = 1 (six
    // left) and i = 4 (three left).
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

void RunResults::FileAndKind(const std::string& notice, std::string* file, std::string* kind) {
  static const std::string kColon = ": ";
  static const std::string kRecord = Sjis("件目");
  static const std::string kOpen = Sjis("「"), kClose = Sjis("」"), kElided = Sjis("…");
  size_t colon = sjis::Find(notice, kColon);
  if (colon == std::string::npos) {
    file->clear();
    *kind = notice;
    return;
  }
  std::string_view head(notice.data(), colon);
  // "X5.TXT 12件目": the file, then the record, which is no part of the kind.
  size_t blank = sjis::Find(head, " ");
  // For "X5.TXT 12件目" the blank is at 6 and the length 13 - 4 - 6 - 1 = 2 bytes, "12". With
  // anything but digits there, or nothing, the head stays whole.
  if (blank != std::string::npos && head.size() > kRecord.size() &&
      head.substr(head.size() - kRecord.size()) == kRecord &&
      AllDigits(head.substr(blank + 1, head.size() - kRecord.size() - blank - 1)))
    head = head.substr(0, blank);
  file->assign(head);
  // The values quoted in 「」 differ from notice to notice; the kind keeps the words around them.
  kind->clear();
  size_t at = colon + kColon.size();
  for (;;) {
    size_t open = sjis::Find(notice, kOpen, at);
    size_t close = open == std::string::npos ? open : sjis::Find(notice, kClose, open);
    // An opening quote that is never closed ends the loop too, and the rest is copied unchanged.
    if (close == std::string::npos) break;
    kind->append(notice, at, open + kOpen.size() - at);
    *kind += kElided;
    // The closing quote is left for the next copy: 「A」と「B」 becomes 「…」と「…」.
    at = close;
  }
  kind->append(notice, at, std::string::npos);
}

namespace {

DataSetOutcome Converted(std::vector<AddedEntry> added, std::vector<int> added_for_record,
                         std::vector<std::string> notices) {
  DataSetOutcome outcome;
  outcome.relative_path = ".";
  outcome.result = DataSetResult::kConverted;
  outcome.added = std::move(added);
  outcome.added_for_record = std::move(added_for_record);
  outcome.notices = std::move(notices);
  return outcome;
}

}  // namespace

RunResults::RunResults(std::vector<AddedEntry> added, std::vector<int> added_for_record,
                       std::vector<std::string> notices)
    : RunResults(Converted(std::move(added), std::move(added_for_record), std::move(notices))) {}

void RunResults::set_counts(std::map<std::string, int> records, std::map<std::string, int> lines) {
  outcome_.records = std::move(records);
  outcome_.lines = std::move(lines);
}

RunResults::RunResults(DataSetOutcome outcome) : outcome_(std::move(outcome)) {
  // In the order the groups first appear, which is the order of the files in the run.
  std::unordered_map<std::string, size_t> group_of;
  std::string file, kind, key;  // reused: a notice of a known group costs no allocation
  for (size_t i = 0; i < notices().size(); ++i) {
    FileAndKind(notices()[i], &file, &kind);
    key.assign(file);
    // The separator keeps file "A" with kind "BC" apart from file "AB" with kind "C".
    key += '\n';
    key += kind;
    auto found = group_of.find(key);
    if (found == group_of.end()) {
      // The map holds an index, not a pointer, because groups_ moves its elements as it grows.
      found = group_of.emplace(key, groups_.size()).first;
      groups_.emplace_back();
      groups_.back().file = file;
      groups_.back().kind = kind;
    }
    Group& group = groups_[found->second];
    ++group.count;
    if (group.first.size() < kNoticesShownPerGroup) group.first.push_back(static_cast<int>(i));
  }
  // Rows are numbered only after the pass, since GroupRows needs final counts. With two added
  // entries, rows 0 to 2 are theirs and the first group starts at 3.
  row_count_ = added().empty() ? 0 : 1 + static_cast<int>(added().size());
  for (Group& group : groups_) {
    group.first_row = row_count_;
    row_count_ += GroupRows(group);
  }
}

int RunResults::GroupRows(const Group& group) const {
  int shown = static_cast<int>(group.first.size());
  // Five notices with three kept take 1 + 3 + 1 = 5 rows; with all kept there is no last line.
  return 1 + shown + (group.count > shown ? 1 : 0);
}

std::string RunResults::Summary() const {
  const std::string counts =
      messages::ResultsSummary(Counted(added().size()), Counted(notices().size()));
  // The dialog after a failure must not read as a success's.
  switch (outcome_.result) {
    case DataSetResult::kConverted:
      return counts;
    case DataSetResult::kInterrupted:
      return messages::InterruptedRunKeptEntries() + counts;
    case DataSetResult::kFailed:
    case DataSetResult::kRefused:
      break;
  }
  return messages::FailedRunKeptEntries() + counts;
}

RunResults::Row RunResults::RowAt(int row) const {
  // Past this check, a row beyond the added entries implies at least one group, which the search
  // below relies on.
  if (row < 0 || row >= row_count_) return {};
  if (!added().empty()) {
    if (row == 0) return {messages::AddedEntriesHeading(Counted(added().size())), true};
    if (row <= static_cast<int>(added().size())) {
      size_t i = static_cast<size_t>(row - 1);
      const AddedEntry& entry = added()[i];
      // The term stays the bytes the dictionary holds.
      std::string text = "  " + entry.dictionary + "  " + entry.code + "  " + entry.term;
      // The record list may be shorter than the entries; a missing or zero number adds no suffix.
      int record = i < added_for_record().size() ? added_for_record()[i] : 0;
      if (record > 0) text += messages::AddedForRecord(record);
      return {text, false};
    }
  }
  // The last group whose heading is at or before the row.
  size_t low = 0, high = groups_.size();
  // groups_[low] starts at or before the row throughout. With groups starting at 3, 8 and 12, row
  // 9 ends on the second, one row below its heading.
  while (high - low > 1) {
    size_t mid = (low + high) / 2;
    (groups_[mid].first_row <= row ? low : high) = mid;
  }
  const Group& group = groups_[low];
  int within = row - group.first_row;
  if (within == 0) {
    std::string heading = group.file.empty() ? group.kind : group.file + ": " + group.kind;
    return {heading + messages::GroupCount(Counted(group.count)), true};
  }
  if (within <= static_cast<int>(group.first.size()))
    return {"  " + notices()[group.first[within - 1]], false};
  return {messages::MoreNotices(Counted(group.count - group.first.size())), false};
}

}  // namespace ver4conv
