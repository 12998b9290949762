#include "app/data_set_check.h"

#include <array>
#include <set>

#include "base/trim.h"
#include "settings/dictionary_entries.h"
#include "textio/folder_helpers.h"
#include "textio/source_reader.h"

namespace ver4conv {
namespace {

const char* const kDictionaries[3] = {"MAJIRI.TXT", "SHITU.TXT", "KISHITU.TXT"};

// The lines of a file without their CR LF (a last line without one counts too).
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);  // ASCII bytes are never inside a Shift-JIS character
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// A code as the dictionary lists it and as an output holds it may differ in leading zeros
// ("5" and "005"); digits are compared as numbers.
std::string CodeKey(const std::string& code) {
  std::string trimmed = TrimBlanks(code);
  if (trimmed.empty() || trimmed.find_first_not_of("0123456789") != std::string::npos)
    return trimmed;
  size_t first = trimmed.find_first_not_of('0');
  return first == std::string::npos ? "0" : trimmed.substr(first);
}

bool IsNoCode(const std::string& code) { return code == "000" || code == "0000"; }

// The six codes (M1 S1 K1 M2 S2 K2) of a line of N1A.txt, or of N1.txt, or nothing when the line
// does not have the layout.
bool CodesOfLine(const std::string& file, const std::string& line,
                 std::array<std::string, 6>* codes) {
  std::vector<std::string> items = SplitAtChars(line, ",");
  if (file == "N1A.txt") {
    if (items.size() != 8) return false;
    for (int i = 0; i < 6; ++i) (*codes)[i] = items[2 + i];
    return true;
  }
  if (items.size() != 4) return false;
  for (int soil = 0; soil < 2; ++soil) {
    const std::string& joined = items[2 + soil];
    if (joined.size() != 10) return false;
    (*codes)[soil * 3] = joined.substr(0, 3);
    (*codes)[soil * 3 + 1] = joined.substr(3, 3);
    (*codes)[soil * 3 + 2] = joined.substr(6, 4);
  }
  return true;
}

}  // namespace

const std::vector<Ver4FileLayout>& Ver4FileLayouts() {
  static const std::vector<Ver4FileLayout> layouts = {
      {"X1.TXT", 4, {"N1.txt", "N1A.txt"}, true},
      {"X4.TXT", 5, {"N4.txt"}, false},
      {"X11.TXT", 5, {"N11.txt"}, false},
      {"X3.TXT", 7, {"N3.txt", "N3_1.txt"}, false},
      {"X12.TXT", 3, {"N12.txt"}, false},
      {"X120.TXT", 3, {"G101.txt"}, false},
      {"X5.TXT", 11, {"N5.txt", "N5.hed", "N5.hd2"}, false},
      {"R30.TXT", 6, {"G30.txt"}, false},
      {"R31.TXT", 6, {"G31.txt"}, false},
      {"R34.TXT", 6, {"G34.txt"}, false},
      {"R35.TXT", 6, {"G35.txt"}, false},
      {"R32.TXT", 6, {"G32.txt"}, false},
      {"R33.TXT", 6, {"G33.txt"}, false},
      {"R41.TXT", 11, {"G41.txt", "G41A.txt", "G41B.txt"}, false},
      {"X14.TXT", 4, {"MITUDO.txt"}, false},
      {"R72.TXT", 8, {"G72.txt"}, false},
      {"R13.TXT", 4, {"N13.txt"}, false},
      {"X6.TXT", 68, {"N6.txt", "D40.txt"}, false},
      {"X7.TXT", 68, {"N7.txt"}, false},
      {"L200.TXT", 15, {"G9053.txt", "G9054.txt", "G9055.txt"}, false},
      {"L201.TXT", 15, {"G9051.txt", "G90511.txt"}, false},
      {"K100.TXT", 0, {"G100.TXT"}, false},
      {"L202.TXT", 15, {"G9033.txt"}, false},
  };
  return layouts;
}

Status CountVer4Records(FileSystem& fs, const std::string& folder,
                        std::map<std::string, int>* records) {
  records->clear();
  for (const Ver4FileLayout& layout : Ver4FileLayouts()) {
    const std::string path = folder + layout.ver4_name;
    // OpenSourceFile deletes an empty file; the source folder is only read.
    if (layout.field_count == 0 || fs.FileLength(path) < 1) continue;
    SourceReader reader(fs);
    bool opened = false;
    Status s = reader.OpenSourceFile(path, &opened);
    if (!s.ok()) return s;
    if (!opened) continue;
    reader.SetRecordMark(2, 1);
    int count = 0;
    for (;;) {
      reader.ReadSourceRecord(layout.field_count, 2);
      if (reader.RecordMark(2) == SourceEndMark) break;
      ++count;
    }
    s = reader.CloseSourceChannel();
    if (!s.ok()) return s;
    (*records)[layout.ver4_name] = count;
  }
  return Status();
}

Status CountOldReleaseLines(FileSystem& fs, const std::string& folder,
                            std::map<std::string, int>* lines) {
  lines->clear();
  for (const Ver4FileLayout& layout : Ver4FileLayouts()) {
    for (const char* output : layout.outputs) {
      const std::string path = folder + output;
      if (fs.FileLength(path) < 0) continue;
      std::string bytes;
      Status s = fs.ReadFile(path, &bytes);
      if (!s.ok()) return s;
      (*lines)[output] = static_cast<int>(Lines(bytes).size());
    }
  }
  return Status();
}

Status FirstRecordsOfCodes(FileSystem& fs, const std::string& folder,
                           std::map<std::pair<std::string, std::string>, int>* records) {
  records->clear();
  if (fs.FileLength(folder + "N1A.txt") < 0) return Status();
  std::string bytes;
  Status s = fs.ReadFile(folder + "N1A.txt", &bytes);
  if (!s.ok()) return s;
  std::vector<std::string> lines = Lines(bytes);
  for (size_t n = 0; n < lines.size(); ++n) {
    std::array<std::string, 6> codes;
    if (!CodesOfLine("N1A.txt", lines[n], &codes)) continue;
    for (int i = 0; i < 6; ++i)
      records->insert({{kDictionaries[i % 3], CodeKey(codes[i])}, static_cast<int>(n + 1)});
  }
  return Status();
}

std::string DictionaryCodeKey(const std::string& code) { return CodeKey(code); }

Status CheckConvertedDataSet(FileSystem& fs, const std::string& folder,
                             const std::string& old_pattern_folder,
                             const std::map<std::string, int>& records, DataSetCheck* check) {
  *check = DataSetCheck();
  std::array<std::set<std::string>, 3> known;
  bool dictionaries_read = false;
  std::set<std::pair<int, std::string>> reported;

  for (const char* file : {"N1.txt", "N1A.txt"}) {
    if (fs.FileLength(folder + file) < 0) continue;
    std::string bytes;
    Status s = fs.ReadFile(folder + file, &bytes);
    if (!s.ok()) return s;
    std::vector<std::string> lines = Lines(bytes);
    for (size_t n = 0; n < lines.size(); ++n) {
      std::array<std::string, 6> codes;
      if (!CodesOfLine(file, lines[n], &codes)) continue;
      bool any_code = false;
      for (const std::string& code : codes) any_code = any_code || !IsNoCode(TrimBlanks(code));
      // A data set of no codes needs no dictionary (nor a pattern folder set).
      if (any_code && !dictionaries_read) {
        for (int d = 0; d < 3; ++d) {
          std::vector<DictionaryEntry> entries;
          s = ReadDictionaryEntries(fs, old_pattern_folder + kDictionaries[d], &entries);
          if (!s.ok()) return s;
          for (const DictionaryEntry& entry : entries) known[d].insert(CodeKey(entry[0]));
        }
        dictionaries_read = true;
      }
      for (int i = 0; i < 6; ++i) {
        const int d = i % 3;
        const std::string code = TrimBlanks(codes[i]);
        if (code.empty() || IsNoCode(code) || known[d].count(CodeKey(code))) continue;
        // Each missing code is named once, at its first line.
        if (!reported.insert({d, CodeKey(code)}).second) continue;
        check->missing_codes.push_back({kDictionaries[d], code, file, static_cast<int>(n + 1)});
      }
    }
  }

  if (records.empty()) return Status();
  std::map<std::string, int> lines;
  Status s = CountOldReleaseLines(fs, folder, &lines);
  if (!s.ok()) return s;
  for (const Ver4FileLayout& layout : Ver4FileLayouts()) {
    auto read = records.find(layout.ver4_name);
    if (!layout.one_line_per_record || read == records.end()) continue;
    for (const char* output : layout.outputs) {
      auto written = lines.find(output);
      const int count = written == lines.end() ? 0 : written->second;
      if (count != read->second)
        check->mismatches.push_back({layout.ver4_name, read->second, output, count});
    }
  }
  return Status();
}

}  // namespace ver4conv
