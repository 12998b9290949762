#include "soil/dictionary_addition.h"

#include <cmath>
#include <optional>
#include <set>

#include "platform/encoding.h"
#include "platform/file_replacement.h"
#include "settings/dictionary_entries.h"
#include "textio/byte_width.h"
#include "textio/number_format.h"
#include "base/sjis.h"
#include "textio/text_input.h"
#include "base/trim.h"

namespace ver4conv {
namespace {

struct Layout {
  const char* file;
  const char* temporary;
  int threshold;
  int floor;
  int digits;
  const char* line_start;
};

const Layout& LayoutOf(SoilDictionary dictionary) {
  static const Layout kLayouts[] = {
      {"MAJIRI.TXT", "MAJIRI.TMP", 400, 200, 3, " "},
      {"SHITU.TXT", "SHITU.TMP", 400, 200, 3, " "},
      {"KISHITU.TXT", "KISHITU.TMP", 4000, 2000, 4, ""},
  };
  return kLayouts[static_cast<int>(dictionary)];
}

// The number in the first four characters of a line; 0 when they hold none.
double LineCode(const std::string& line) {
  return NumberFromText(std::string(sjis::CharSlice(line, 0, 4)));
}

// The code's digits with zeros in front, to the width of the dictionary's codes.
std::string CodeText(const Layout& layout, int code) {
  std::string digits = std::to_string(code);
  if (static_cast<int>(digits.size()) < layout.digits)
    digits.insert(0, layout.digits - digits.size(), '0');
  return digits;
}

// The 20-byte name field of an added entry.
std::string NameField(const std::string& term) {
  return LeftBytes(SafeTerm(term) + std::string(20, ' '), 20);
}

// The 45-byte line of an added entry: the code, the term in 20 bytes, four blank fields.
std::string NewLine(const Layout& layout, const std::string& code, const std::string& term) {
  return layout.line_start + code + "," + NameField(term) + ",    ,    ,    ,    \r\n";
}

constexpr char kEndOfFileMark = '\x1A';

// True when `written` holds exactly the entries of `before` with `added` among them.
bool HoldsOneMoreEntry(const std::vector<DictionaryEntry>& before,
                       const std::vector<DictionaryEntry>& written, const DictionaryEntry& added) {
  if (written.size() != before.size() + 1) return false;
  size_t i = 0;
  while (i < before.size() && written[i] == before[i]) ++i;
  if (written[i] != added) return false;
  for (; i < before.size(); ++i)
    if (written[i + 1] != before[i]) return false;
  return true;
}

// The check that the copy about to replace the dictionary reads back, by the reader every lookup
// uses, as the old entries plus the new one: a copy that would not read would break every later
// run against the shared dictionary.
Status CheckCopy(FileSystem& fs, const std::string& dictionary, const std::string& temporary,
                 const std::vector<DictionaryEntry>& before, const std::string& new_line) {
  std::vector<DictionaryEntry> written, added;
  Status s = ReadDictionaryEntries(fs, temporary, &written);
  if (!s.ok()) return s;
  if (ParseDictionaryEntries(dictionary, new_line, &added).ok() && added.size() == 1 &&
      HoldsOneMoreEntry(before, written, added[0]))
    return Status::Ok();
  return Status::Error(dictionary,
                       "the new copy does not read back as the old entries plus the new one; "
                       "the dictionary was not replaced");
}

}  // namespace

const char* DictionaryFileName(SoilDictionary dictionary) { return LayoutOf(dictionary).file; }

std::string SafeTerm(const std::string& term) {
  static const std::string kComma = Sjis("，"), kQuote = Sjis("”");
  std::string safe;
  for (size_t i = 0; i < term.size(); i += sjis::CharLength(term, i)) {
    if (sjis::CharLength(term, i) == 2) {
      safe.append(term, i, 2);
      continue;
    }
    unsigned char c = static_cast<unsigned char>(term[i]);
    if (c == ',')
      safe += kComma;
    else if (c == '"')
      safe += kQuote;
    else if (c < 0x20 || c == 0x7F)
      safe += ' ';
    else
      safe += term[i];
  }
  return safe;
}

std::string AddedEntryName(const std::string& term) { return TrimBlanks(NameField(term)); }

Status AddDictionaryEntry(FileSystem& fs, const std::string& folder, SoilDictionary dictionary,
                          const std::string& term, std::string* code) {
  const Layout& layout = LayoutOf(dictionary);
  const std::string name = folder + layout.file;
  std::string bytes;
  Status s = fs.ReadFile(name, &bytes);
  if (!s.ok()) return s;
  // The mark some editors leave after the last line is not a line: it stays the last byte.
  const bool end_mark = !bytes.empty() && bytes.back() == kEndOfFileMark;
  if (end_mark) bytes.pop_back();
  std::vector<DictionaryEntry> before;
  s = ParseDictionaryEntries(name, bytes, &before);
  if (!s.ok()) return s;
  TextInput input(std::move(bytes));

  std::vector<std::string> lines;
  std::set<double> codes;
  size_t insert_at = std::string::npos;
  std::optional<double> previous;
  for (std::string line; input.ReadLine(&line);) {
    double line_code = LineCode(line);
    codes.insert(line_code);
    if (insert_at == std::string::npos) {
      if (line_code < layout.threshold)
        previous = line_code;
      else
        insert_at = lines.size();
    }
    lines.push_back(line);
  }
  if (insert_at == std::string::npos) insert_at = lines.size();

  int new_code = previous ? static_cast<int>(std::floor(*previous)) + 1 : layout.floor;
  if (new_code < layout.floor) new_code = layout.floor;
  // A code names one soil: a second line with the same code would make the old release show the
  // wrong one.
  if (codes.count(new_code) != 0) {
    return Status::Error(name, "the range of codes for added entries is full (code " +
                                   std::to_string(new_code) +
                                   " is taken); the entry for a new term cannot be added");
  }

  std::string new_code_text = CodeText(layout, new_code);
  const std::string new_line = NewLine(layout, new_code_text, term);
  FileReplacement copy(fs, name, folder + layout.temporary);
  s = copy.Open();
  for (size_t i = 0; s.ok() && i <= lines.size(); ++i) {
    if (i == insert_at) s = copy.Append(new_line);
    if (s.ok() && i < lines.size()) s = copy.Append(lines[i] + "\r\n");
  }
  if (s.ok() && end_mark) s = copy.Append(std::string(1, kEndOfFileMark));
  if (s.ok())
    s = copy.Commit([&](const std::string& temporary) {
      return CheckCopy(fs, name, temporary, before, new_line);
    });
  if (!s.ok()) return s;
  *code = new_code_text;
  return Status::Ok();
}

}  // namespace ver4conv
