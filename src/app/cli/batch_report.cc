#include "app/cli/batch_report.h"

#include <memory>

#include "app/cli/cli_texts.h"
#include "platform/console.h"
#include "platform/encoding.h"

namespace ver4conv {
namespace {

std::string Quoted(const std::string& utf8) {
  std::string field = "\"";
  for (char c : utf8) field += c == '"' ? std::string("\"\"") : std::string(1, c);
  return field + "\"";
}

std::string Counts(const std::map<std::string, int>& counts) {
  std::string text;
  for (const auto& [file, count] : counts)
    text += (text.empty() ? "" : "\n") + file + "=" + std::to_string(count);
  return text;
}

std::string Joined(const std::vector<std::string>& sjis_lines) {
  std::string text;
  for (const std::string& line : sjis_lines) text += (text.empty() ? "" : "\n") + DisplayText(line);
  return text;
}

std::string AddedText(const DataSetOutcome& o) {
  std::string text;
  for (size_t i = 0; i < o.added.size(); ++i) {
    const AddedEntry& entry = o.added[i];
    text += (text.empty() ? "" : "\n") + entry.dictionary + " " + entry.code + " " +
            DisplayText(entry.term);
    const int record = i < o.added_for_record.size() ? o.added_for_record[i] : 0;
    if (record > 0) text += " (X1.TXT " + std::to_string(record) + Texts().report_record;
  }
  return text;
}

std::string Printed(const char* format, const std::string& a, const std::string& b,
                    const std::string& c, int n) {
  std::vector<char> buffer(1024);
  std::snprintf(buffer.data(), buffer.size(), format, a.c_str(), b.c_str(), c.c_str(), n);
  return buffer.data();
}

}  // namespace

const char* ResultText(DataSetResult result) {
  const CliTexts& texts = Texts();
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
  return texts.result_failed;
}

std::string CheckText(const DataSetOutcome& outcome) {
  const CliTexts& texts = Texts();
  if (!outcome.checked) return "";
  if (outcome.check.passed()) return texts.check_passed;
  std::string text;
  for (const MissingCode& missing : outcome.check.missing_codes) {
    text += (text.empty() ? "" : "\n") + Printed(texts.check_missing_code, missing.dictionary,
                                                 missing.code, missing.file, missing.line);
  }
  for (const LineCountMismatch& mismatch : outcome.check.mismatches) {
    std::vector<char> buffer(512);
    std::snprintf(buffer.data(), buffer.size(), texts.check_line_count, mismatch.ver4_name.c_str(),
                  mismatch.records, mismatch.old_name.c_str(), mismatch.lines);
    text += (text.empty() ? "" : "\n") + std::string(buffer.data());
  }
  return text;
}

std::string ReportCsv(const std::vector<DataSetOutcome>& outcomes) {
  const CliTexts& texts = Texts();
  std::string csv = "\xEF\xBB\xBF";
  csv += texts.report_heading;
  csv += "\r\n";
  for (const DataSetOutcome& o : outcomes) {
    const std::string fields[] = {DisplayText(o.relative_path),
                                  ResultText(o.result),
                                  DisplayText(o.message),
                                  Counts(o.records),
                                  Counts(o.lines),
                                  AddedText(o),
                                  CheckText(o),
                                  Joined(o.notices)};
    std::string row;
    for (const std::string& field : fields) row += (row.empty() ? "" : ",") + Quoted(field);
    csv += row + "\r\n";
  }
  return csv;
}

Status WriteReport(FileSystem& fs, const std::string& name,
                   const std::vector<DataSetOutcome>& outcomes) {
  std::unique_ptr<WritableFile> file;
  Status s = fs.NewWritableFile(name, &file);
  if (s.ok()) s = file->Append(ReportCsv(outcomes));
  if (s.ok()) s = file->Close();
  return s;
}

void PrintSummary(std::FILE* out, const std::vector<DataSetOutcome>& outcomes, bool dry_run) {
  const CliTexts& texts = Texts();
  int converted = 0, refused = 0, failed = 0;
  size_t added = 0;
  for (const DataSetOutcome& o : outcomes) {
    converted += o.result == DataSetResult::kConverted;
    refused += o.result == DataSetResult::kRefused;
    failed += o.result == DataSetResult::kFailed;
    added += o.added.size();
  }
  if (dry_run) Print(out, "%s", texts.summary_dry_run);
  Print(out, texts.summary_counts, outcomes.size(), converted, refused, failed, added);
  for (const DataSetOutcome& o : outcomes) {
    if (o.result == DataSetResult::kConverted) continue;
    std::string why = CheckText(o);
    if (why.empty() || why == texts.check_passed) why = DisplayText(o.message);
    Print(out, "  %s: %s: %s\n", DisplayText(o.relative_path).c_str(), ResultText(o.result),
          why.c_str());
  }
}

}  // namespace ver4conv
