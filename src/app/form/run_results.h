// What the results dialog shows after a run, decided here for every view: the entries added to
// the old release's dictionaries first (dictionary, code, term as stored, the X1.TXT record that
// brought it), then the run's notices grouped by file and kind, each group with its count and
// its first notices. Built in one pass over the run's lists, which it takes over; the rows are
// made only when a view asks for one, so that a million notices cost that one pass and no text
// of their own, and a view shows them as a virtual list.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/report/data_set_outcome.h"

namespace ver4conv {

class RunResults {
 public:
  // At most this many notices of a group are rows of their own; the rest are counted.
  static constexpr int kNoticesShownPerGroup = 20;

  RunResults() = default;
  // `added_for_record`: of each entry of `added`, the X1.TXT record it was added for (from 1),
  // 0 when not known; may be shorter than `added`.
  RunResults(std::vector<AddedEntry> added, std::vector<int> added_for_record,
             std::vector<std::string> notices);
  // The whole outcome of the run, kept for the report the dialog saves.
  explicit RunResults(DataSetOutcome outcome);

  bool empty() const { return added().empty() && notices().empty(); }
  // One line over the list (Shift-JIS): how many additions and notices, after a failure saying
  // that the additions stay.
  std::string Summary() const;

  struct Row {
    std::string text;  // Shift-JIS
    bool heading = false;
  };
  int row_count() const { return row_count_; }
  Row RowAt(int row) const;

  const std::vector<AddedEntry>& added() const { return outcome_.added; }
  const std::vector<int>& added_for_record() const { return outcome_.added_for_record; }
  const std::vector<std::string>& notices() const { return outcome_.notices; }
  const DataSetOutcome& outcome() const { return outcome_; }
  // The counts of the files read and written, once the report needs them.
  void set_counts(std::map<std::string, int> records, std::map<std::string, int> lines);

  // The file and the kind of a notice (Shift-JIS): "X5.TXT 12件目: 数値「-12345678」が…" is of
  // X5.TXT and of the kind "数値「…」が…", its record and its values left out.
  static void FileAndKind(const std::string& notice, std::string* file, std::string* kind);

 private:
  struct Group {
    std::string file, kind;
    int count = 0;
    std::vector<int> first;  // indexes into notices_ of the first notices shown
    int first_row = 0;       // the group's heading row
  };
  int GroupRows(const Group& group) const;

  DataSetOutcome outcome_;
  std::vector<Group> groups_;
  int row_count_ = 0;
};

}  // namespace ver4conv
