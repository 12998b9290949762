#include "soil/dictionary_addition.h"

#include <cmath>
#include <optional>
#include <set>

#include "platform/file_replacement.h"
#include "textio/byte_width.h"
#include "textio/number_format.h"
#include "textio/sjis.h"
#include "textio/text_input.h"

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

// The 45-byte line of an added entry: the code, the term in 20 bytes, four blank fields.
std::string NewLine(const Layout& layout, const std::string& code, const std::string& term) {
  return layout.line_start + code + "," + LeftBytes(term + std::string(20, ' '), 20) +
         ",    ,    ,    ,    \r\n";
}

}  // namespace

const char* DictionaryFileName(SoilDictionary dictionary) { return LayoutOf(dictionary).file; }

Status AddDictionaryEntry(FileSystem& fs, const std::string& folder, SoilDictionary dictionary,
                          const std::string& term, std::string* code) {
  const Layout& layout = LayoutOf(dictionary);
  const std::string name = folder + layout.file;
  TextInput input;
  Status s = TextInput::Open(fs, name, &input);
  if (!s.ok()) return s;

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
  FileReplacement copy(fs, name, folder + layout.temporary);
  s = copy.Open();
  for (size_t i = 0; s.ok() && i <= lines.size(); ++i) {
    if (i == insert_at) s = copy.Append(NewLine(layout, new_code_text, term));
    if (s.ok() && i < lines.size()) s = copy.Append(lines[i] + "\r\n");
  }
  if (s.ok()) s = copy.Commit();
  if (!s.ok()) return s;
  *code = new_code_text;
  return Status::Ok();
}

}  // namespace ver4conv
