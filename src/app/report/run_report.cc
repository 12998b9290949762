/*
 * Builds both CSV texts in memory from the outcomes and puts them on disk. The public calls, for
 * many outcomes or for one, first reduce their argument to a list of pointers, so one set of
 * helpers serves both and no outcome is copied. The pointers are used only while the caller's
 * outcomes are alive. Shift-JIS texts go through DisplayText before they reach Row, where Quoted
 * and WithinCell work on UTF-8.
 */
#include "app/report/run_report.h"

#include <cstdio>

#include "app/messages.h"
#include "platform/encoding.h"
#include "platform/file_replacement.h"

namespace ver4conv {
namespace {

// What a spreadsheet cell holds, in UTF-16 units.
constexpr size_t kCellLimit = 32767;

// The field within the limit of a cell: a longer one is cut between characters and says so.
std::string WithinCell(const std::string& utf8) {
  // The note's length is taken in bytes, never fewer than its UTF-16 units, so a cut field with
  // its note stays within the limit.
  const std::string cut = messages::Report().cell_cut;
  size_t units = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    if ((b & 0xC0) == 0x80) continue;  // within a character
    // A lead byte from 0xF0 starts a four-byte character, which UTF-16 holds as a surrogate pair.
    units += b >= 0xF0 ? 2 : 1;
    // Room for the note is kept from the start: with a note of 30 bytes, the character that brings
    // the count to 32,738 units is the first one left out. `i` is at a lead byte here, so no
    // character is split.
    if (units + cut.size() > kCellLimit) return utf8.substr(0, i) + cut;
  }
  return utf8;
}

// The cut comes before the quotes are doubled, so the limit counts what the cell shows, not the
// bytes in the file: a"b is written as "a""b" and counts as three.
std::string Quoted(const std::string& utf8) {
  std::string field = "\"";
  for (char c : WithinCell(utf8)) field += c == '"' ? std::string("\"\"") : std::string(1, c);
  return field + "\"";
}

std::string Row(std::initializer_list<std::string> fields) {
  std::string row;
  // An empty first field still gives two quote marks, so `row` is empty only before the first
  // field and no comma is lost.
  for (const std::string& field : fields) row += (row.empty() ? "" : ",") + Quoted(field);
  return row + "\r\n";
}

int Total(const std::map<std::string, int>& counts) {
  int total = 0;
  for (const auto& entry : counts) total += entry.second;
  return total;
}

// One line of a text that may hold several: a cell of the report stays one line high.
std::string OneLine(const std::string& utf8) {
  std::string line;
  for (char c : utf8) line += c == '\n' ? std::string(" / ") : std::string(1, c);
  return line;
}

// `format` must take three strings and then an int, in that order; the compiler cannot check this
// for a format passed in at run time.
std::string Printed(const char* format, const std::string& a, const std::string& b,
                    const std::string& c, int n) {
  std::vector<char> buffer(1024);
  std::snprintf(buffer.data(), buffer.size(), format, a.c_str(), b.c_str(), c.c_str(), n);
  return buffer.data();
}

using Outcomes = std::vector<const DataSetOutcome*>;

// The pointers go stale when `outcomes` is changed or destroyed.
Outcomes Pointers(const std::vector<DataSetOutcome>& outcomes) {
  Outcomes pointers;
  for (const DataSetOutcome& o : outcomes) pointers.push_back(&o);
  return pointers;
}

std::string ReportCsvOf(const Outcomes& outcomes) {
  std::string csv = "\xEF\xBB\xBF";
  csv += messages::Report().heading;
  csv += "\r\n";
  for (const DataSetOutcome* o : outcomes) {
    csv += Row({ShownPath(*o), ResultText(o->result), OneLine(DisplayText(o->message)),
                std::to_string(Total(o->records)), std::to_string(Total(o->lines)),
                std::to_string(o->added.size()), std::to_string(o->notices.size()),
                OneLine(CheckText(*o))});
  }
  return csv;
}

// Each row has six cells: path, kind of row, file or dictionary, count or record number, code,
// text. Cells that a kind does not use are written empty, so that the columns line up.
std::string ReportDetailCsvOf(const Outcomes& outcomes) {
  const messages::ReportTexts& texts = messages::Report();
  std::string csv = "\xEF\xBB\xBF";
  csv += texts.detail_heading;
  csv += "\r\n";
  for (const DataSetOutcome* o : outcomes) {
    const std::string path = ShownPath(*o);
    for (const auto& [file, count] : o->records)
      csv += Row({path, texts.detail_records, file, std::to_string(count), "", ""});
    for (const auto& [file, count] : o->lines)
      csv += Row({path, texts.detail_lines, file, std::to_string(count), "", ""});
    for (size_t i = 0; i < o->added.size(); ++i) {
      // `added_for_record` may be shorter than `added`; an entry without a record number gets an
      // empty cell, not a 0.
      const int record = i < o->added_for_record.size() ? o->added_for_record[i] : 0;
      csv += Row({path, texts.detail_added, o->added[i].dictionary,
                  record > 0 ? std::to_string(record) : "", o->added[i].code,
                  DisplayText(o->added[i].term)});
    }
    for (const std::string& notice : o->notices)
      csv += Row({path, texts.detail_notice, "", "", "", DisplayText(notice)});
    const std::string check = CheckText(*o);
    // A passed check has a text too, but it is no finding and gets no row here.
    if (!o->checked || o->check.passed()) continue;
    size_t from = 0;
    // Splits the text at its line feeds. For "a\nb" (size 3) `from` goes 0, 2, 4: the last piece
    // sets `end` to the size, and the step past it ends the loop.
    while (from <= check.size()) {
      size_t end = check.find('\n', from);
      if (end == std::string::npos) end = check.size();
      csv += Row({path, texts.detail_check, "", "", "", check.substr(from, end - from)});
      from = end + 1;
    }
  }
  return csv;
}

// Beside the file it replaces, so that the rename stays on one disk.
std::string TemporaryName(const std::string& name) { return name + ".ver4conv-tmp"; }

// The first step that fails ends the work and its status is returned; Commit is reached only when
// all the bytes were appended.
Status Replace(FileSystem& fs, const std::string& name, const std::string& bytes) {
  FileReplacement replacement(fs, name, TemporaryName(name));
  Status s = replacement.Open();
  if (s.ok()) s = replacement.Append(bytes);
  if (s.ok()) s = replacement.Commit();
  return s;
}

// The detail file is touched only after the report is in place. When the second write fails, the
// new report stays.
Status WriteReportOf(FileSystem& fs, const std::string& name, const Outcomes& outcomes) {
  Status s = Replace(fs, name, ReportCsvOf(outcomes));
  if (s.ok()) s = Replace(fs, ReportDetailName(name), ReportDetailCsvOf(outcomes));
  return s;
}

}  // namespace

std::string ShownPath(const DataSetOutcome& outcome) {
  // `shown_path` is UTF-8 already and must not go through DisplayText.
  return outcome.shown_path.empty() ? DisplayText(outcome.relative_path) : outcome.shown_path;
}

const char* ResultText(DataSetResult result) {
  const messages::ReportTexts& texts = messages::Report();
  switch (result) {
    case DataSetResult::kConverted:
      return texts.result_converted;
    case DataSetResult::kRefused:
      return texts.result_refused;
    case DataSetResult::kFailed:
      return texts.result_failed;
    case DataSetResult::kInterrupted:
      return texts.result_interrupted;
  }
  // Reached only by a value outside the enumeration, which then reads as failed.
  return texts.result_failed;
}

// Missing codes come first, then line counts, with "\n" between findings and none at the end; the
// detail file splits the text at these.
std::string CheckText(const DataSetOutcome& outcome) {
  const messages::ReportTexts& texts = messages::Report();
  if (!outcome.checked) return "";
  if (outcome.check.passed()) return texts.check_passed;
  std::string text;
  for (const MissingCode& missing : outcome.check.missing_codes) {
    text += (text.empty() ? "" : "\n") + Printed(texts.check_missing_code, missing.dictionary,
                                                 missing.code, missing.file, missing.line);
  }
  for (const LineCountMismatch& mismatch : outcome.check.mismatches) {
    // This format takes string, int, string, int, so Printed does not fit.
    std::vector<char> buffer(512);
    std::snprintf(buffer.data(), buffer.size(), texts.check_line_count, mismatch.ver4_name.c_str(),
                  mismatch.records, mismatch.old_name.c_str(), mismatch.lines);
    text += (text.empty() ? "" : "\n") + std::string(buffer.data());
  }
  return text;
}

std::string ReportCsv(const std::vector<DataSetOutcome>& outcomes) {
  return ReportCsvOf(Pointers(outcomes));
}

std::string ReportDetailCsv(const std::vector<DataSetOutcome>& outcomes) {
  return ReportDetailCsvOf(Pointers(outcomes));
}

std::string ReportDetailName(const std::string& report) {
  // ".csv" cannot end a two-byte character: "." is never its second byte.
  std::string stem = report;
  // Without this test, the subtraction would wrap round for a name shorter than four bytes.
  if (stem.size() >= 4) {
    std::string end = stem.substr(stem.size() - 4);
    // Only the copy is lowered, for the comparison: "R.CSV" gives "R_明細.csv", while "r.txt" keeps
    // its ending and gives "r.txt_明細.csv".
    for (char& c : end)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (end == ".csv") stem.resize(stem.size() - 4);
  }
  return stem + Sjis("_明細.csv");
}

Status WriteReport(FileSystem& fs, const std::string& name,
                   const std::vector<DataSetOutcome>& outcomes) {
  return WriteReportOf(fs, name, Pointers(outcomes));
}

Status WriteReport(FileSystem& fs, const std::string& name, const DataSetOutcome& outcome) {
  return WriteReportOf(fs, name, {&outcome});
}

}  // namespace ver4conv
