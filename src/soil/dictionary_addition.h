// The pieces of adding a term that the old release's dictionaries lack: it gets the next code of
// the range kept for added entries, and the dictionary is rewritten with the new line in its
// place. HeldDictionary (soil/held_dictionary.h) puts them together.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "settings/dictionary_entries.h"

namespace ver4conv {

enum class SoilDictionary { kMajiri, kShitu, kKishitu };

// "MAJIRI.TXT", "SHITU.TXT" or "KISHITU.TXT".
const char* DictionaryFileName(SoilDictionary dictionary);

// The term as a comma-separated line can hold it: "," becomes "，", a double quote "”", and CR,
// LF and every other control byte a blank, so that the entry can never shift the fields after it.
std::string SafeTerm(const std::string& term);

// The name that the entry added for `term` has when the dictionary is read: the safe term cut to
// its 20 bytes without splitting a character, and without the blanks that pad it.
std::string AddedEntryName(const std::string& term);

// Fails naming `name` when `term` is not valid Shift-JIS. Whatever file it came from, such a term
// would stand garbled in a dictionary that every later run of the office reads, so no addition
// takes it.
Status CheckTermIsShiftJis(const std::string& name, const std::string& term);

// The name of the temporary copy written beside the dictionary: "MAJIRI.TMP" and so on.
const char* DictionaryTemporaryFileName(SoilDictionary dictionary);

// The check of an addition's new content, read back as `written`: exactly the entries of
// `before` with the one of `new_line` among them. Fails naming `name`.
Status CheckOneMoreEntry(const std::string& name, const std::vector<DictionaryEntry>& before,
                         const std::vector<DictionaryEntry>& written, const std::string& new_line);

// The lines of a dictionary as an addition rewrites them, for HeldDictionary, which keeps the
// dictionary in memory and adds several entries before writing it once: the bytes it gives
// after N additions are those that N additions one at a time would have left in the file.
class DictionaryLines {
 public:
  // `bytes` as read from the file, end-of-file mark and all; shared, not copied, with whoever
  // holds them too.
  DictionaryLines(SoilDictionary dictionary, std::shared_ptr<const std::string> bytes);
  DictionaryLines(SoilDictionary dictionary, std::string bytes)
      : DictionaryLines(dictionary, std::make_shared<const std::string>(std::move(bytes))) {}

  // The code the next added entry gets; fails naming `name` when the range is full.
  Status NextCode(const std::string& name, std::string* code) const;
  // The line, CR LF included, of an entry with `code` (from NextCode) for `term`.
  std::string NewLine(const std::string& code, const std::string& term) const;
  // Puts `new_line` (from NewLine) at the insertion point, after the lines added before it.
  void Add(const std::string& new_line);

  // The whole file as it now stands: every line ends with CR LF, the end-of-file mark stays last.
  std::string Bytes() const;
  // Whether the bytes end with the end-of-file mark; the bytes as read without it, which is what
  // an addition parses as the old entries.
  static bool HasEndMark(const std::string& bytes);
  static std::string WithoutEndMark(std::string bytes);
  // The lines as read, without their line ends; the added lines are not among them.
  size_t line_count() const { return spans_.size(); }
  std::string_view line(size_t i) const {
    return {text_.data() + spans_[i].first, spans_[i].second};
  }
  // The added lines stand before line(insert_at()) (at the end when it equals line_count()).
  size_t insert_at() const { return insert_at_; }

 private:
  bool CodeTaken(double code) const;

  int threshold_;
  int floor_;
  int digits_;
  const char* line_start_;
  bool end_mark_ = false;
  // The text as read, without the end-of-file mark, and each line's offset and length in it: one
  // buffer, where a string per line would cost an allocation for each of thousands of lines.
  std::shared_ptr<const std::string> bytes_;
  std::string_view text_;
  std::vector<std::pair<size_t, size_t>> spans_;
  std::vector<std::string> added_;  // the added lines, in order; they stand before line(insert_at_)
  size_t insert_at_ = 0;
  std::optional<double> previous_;  // the code of the line just before the insertion point
  // Of the lines read, sorted: only the codes from floor_ to threshold_, the only ones an
  // addition can be given.
  std::vector<double> codes_;
  std::set<double> added_codes_;  // of the added lines
};

}  // namespace ver4conv
