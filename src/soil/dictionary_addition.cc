#include "soil/dictionary_addition.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "base/sjis.h"
#include "base/trim.h"
#include "platform/encoding.h"
#include "platform/error_texts.h"
#include "settings/dictionary_entries.h"
#include "textio/byte_width.h"
#include "textio/number_format.h"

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

// The number in the first four characters of a line; 0 when they hold none. Nearly every line
// starts with digits and blanks, read here at once as NumberFromText reads them (it passes over
// blanks between digits too); every other start goes to NumberFromText.
double LineCode(std::string_view line) {
  std::string_view start = sjis::CharSlice(line, 0, 4);
  int code = 0;
  for (char c : start) {
    if (c >= '0' && c <= '9')
      code = code * 10 + (c - '0');
    else if (c != ' ')
      return NumberFromText(std::string(start));
  }
  return code;
}

// The 20-byte name field of an added entry.
std::string NameField(const std::string& term) {
  return LeftBytes(SafeTerm(term) + std::string(20, ' '), 20);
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

Status NotReadBack(const std::string& name) {
  return Status::Error(name, Cause(Errors().not_read_back_one));
}

}  // namespace

const char* DictionaryFileName(SoilDictionary dictionary) { return LayoutOf(dictionary).file; }

const char* DictionaryTemporaryFileName(SoilDictionary dictionary) {
  return LayoutOf(dictionary).temporary;
}

Status CheckOneMoreEntry(const std::string& name, const std::vector<DictionaryEntry>& before,
                         const std::vector<DictionaryEntry>& written, const std::string& new_line) {
  std::vector<DictionaryEntry> added;
  if (ParseDictionaryEntries(name, new_line, &added).ok() && added.size() == 1 &&
      HoldsOneMoreEntry(before, written, added[0]))
    return Status::Ok();
  return NotReadBack(name);
}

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

Status CheckTermIsShiftJis(const std::string& name, const std::string& term) {
  if (sjis::IsValid(term)) return Status::Ok();
  return Status::Error(name, Cause(Errors().term_not_sjis, {PrintableBytes(term)}));
}

std::string AddedEntryName(const std::string& term) { return TrimBlanks(NameField(term)); }

DictionaryLines::DictionaryLines(SoilDictionary dictionary,
                                 std::shared_ptr<const std::string> bytes)
    : threshold_(LayoutOf(dictionary).threshold),
      floor_(LayoutOf(dictionary).floor),
      digits_(LayoutOf(dictionary).digits),
      line_start_(LayoutOf(dictionary).line_start),
      bytes_(std::move(bytes)) {
  // The mark some editors leave after the last line is not a line: it stays the last byte.
  end_mark_ = HasEndMark(*bytes_);
  text_ = std::string_view(*bytes_).substr(0, bytes_->size() - (end_mark_ ? 1 : 0));
  // Lines end at CR LF, a lone CR or a lone LF, as line reading takes them.
  bool insert_found = false;
  // The next CR and the next LF are each found by one search and kept until the lines pass
  // them; find_first_of would ask memchr about each byte in turn.
  size_t next_cr = text_.find('\r'), next_lf = text_.find('\n');
  for (size_t pos = 0; pos < text_.size();) {
    if (next_cr < pos) next_cr = text_.find('\r', pos);
    if (next_lf < pos) next_lf = text_.find('\n', pos);
    size_t end = std::min({next_cr, next_lf, text_.size()});
    spans_.emplace_back(pos, end - pos);
    double line_code = LineCode(line(spans_.size() - 1));
    if (line_code >= floor_ && line_code <= threshold_) codes_.push_back(line_code);
    if (!insert_found) {
      if (line_code < threshold_)
        previous_ = line_code;
      else
        insert_found = true;
    }
    if (!insert_found) insert_at_ = spans_.size();
    pos = end;
    if (pos < text_.size() && text_[pos] == '\r') ++pos;
    if (pos < text_.size() && text_[pos] == '\n') ++pos;
  }
  // Dictionaries keep their lines in order of code, mostly.
  if (!std::is_sorted(codes_.begin(), codes_.end())) std::sort(codes_.begin(), codes_.end());
}

bool DictionaryLines::CodeTaken(double code) const {
  return std::binary_search(codes_.begin(), codes_.end(), code) || added_codes_.count(code) != 0;
}

bool DictionaryLines::HasEndMark(const std::string& bytes) {
  return !bytes.empty() && bytes.back() == kEndOfFileMark;
}

std::string DictionaryLines::WithoutEndMark(std::string bytes) {
  if (HasEndMark(bytes)) bytes.pop_back();
  return bytes;
}

Status DictionaryLines::NextCode(const std::string& name, std::string* code) const {
  // A code below the floor gives the floor, and is never turned into an int: it may lie beyond
  // the range of one.
  int new_code =
      previous_ && *previous_ >= floor_ ? static_cast<int>(std::floor(*previous_)) + 1 : floor_;
  // A code names one soil: a second line with the same code would make the old release show the
  // wrong one.
  if (CodeTaken(new_code)) {
    return Status::Error(name, Cause(Errors().code_range_full, {std::to_string(new_code)}));
  }
  *code = std::to_string(new_code);
  if (static_cast<int>(code->size()) < digits_) code->insert(0, digits_ - code->size(), '0');
  return Status::Ok();
}

std::string DictionaryLines::NewLine(const std::string& code, const std::string& term) const {
  return line_start_ + code + "," + NameField(term) + ",    ,    ,    ,    \r\n";
}

void DictionaryLines::Add(const std::string& new_line) {
  std::string line = new_line.substr(0, new_line.size() - 2);  // without its CR LF
  // Read again, the new line is the one just before the insertion point when its code is below
  // the threshold; at the threshold it is the insertion point itself, and every later addition
  // finds its code taken. Either way the next line added goes after it.
  double new_code = LineCode(line);
  added_codes_.insert(new_code);
  if (new_code < threshold_) previous_ = new_code;
  added_.push_back(std::move(line));
}

std::string DictionaryLines::Bytes() const {
  std::string bytes;
  size_t size = 1;
  for (const auto& [offset, length] : spans_) size += length + 2;
  for (const std::string& added : added_) size += added.size() + 2;
  bytes.reserve(size);
  for (size_t i = 0; i <= spans_.size(); ++i) {
    if (i == insert_at_)
      for (const std::string& added : added_) bytes.append(added).append("\r\n");
    if (i < spans_.size()) bytes.append(line(i)).append("\r\n");
  }
  if (end_mark_) bytes += kEndOfFileMark;
  return bytes;
}

}  // namespace ver4conv
