/*
 * Builds the whole CSV in memory, additions first and then the notices in the run's order, and
 * writes it with a single append. Every field is quoted, so commas and line breaks inside a text
 * cannot split a row.
 */
#include "app/form/run_results_csv.h"

#include <memory>

#include "platform/encoding.h"

namespace ver4conv {
namespace {

std::string Quoted(const std::string& utf8) {
  std::string field = "\"";
  for (char c : utf8) field += c == '"' ? std::string("\"\"") : std::string(1, c);
  return field + "\"";
}

std::string Row(std::initializer_list<std::string> fields) {
  std::string row;
  // Even an empty field adds its two quotes, so `row` is empty only before the first field and no
  // comma is lost: a, empty, b gives "a","","b".
  for (const std::string& field : fields) row += (row.empty() ? "" : ",") + Quoted(field);
  return row + "\r\n";
}

}  // namespace

std::string RunResultsCsv(const RunResults& results) {
  std::string csv = "\xEF\xBB\xBF" + Row({"種類", "ファイル", "件目", "内容"});
  for (size_t i = 0; i < results.added().size(); ++i) {
    const AddedEntry& entry = results.added()[i];
    // A missing record number and a 0 both leave the cell blank.
    int record = i < results.added_for_record().size() ? results.added_for_record()[i] : 0;
    csv += Row({"辞書に追加", entry.dictionary, record > 0 ? std::to_string(record) : "",
                entry.code + " " + DisplayText(entry.term)});
  }
  std::string file, kind;
  for (const std::string& notice : results.notices()) {
    RunResults::FileAndKind(notice, &file, &kind);
    csv += Row({"注意", DisplayText(file), "", DisplayText(notice)});
  }
  return csv;
}

Status WriteRunResultsCsv(FileSystem& fs, const std::string& name, const RunResults& results) {
  std::unique_ptr<WritableFile> file;
  Status s = fs.NewWritableFile(name, &file);
  if (s.ok()) s = file->Append(RunResultsCsv(results));
  // An error that shows only on closing is returned too.
  if (s.ok()) s = file->Close();
  return s;
}

}  // namespace ver4conv
