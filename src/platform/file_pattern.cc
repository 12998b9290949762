/*
 * Splits a pattern into folder and last name, lists the folder once and keeps the names the
 * wildcard accepts. Both the split and the match step by whole Shift-JIS characters, so a second
 * byte is never taken for a backslash or a letter. A failed listing is returned unchanged.
 */
#include "platform/file_pattern.h"

#include <cctype>

#include "base/sjis.h"

namespace ver4conv {
namespace {

bool SameLetter(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// Wildcard match over characters; a double-byte character matches only itself or "?".
bool Matches(std::string_view pattern, std::string_view name) {
  if (pattern.empty()) return name.empty();
  if (pattern[0] == '*') {
    // Tries each tail of the name, the empty one last: "*.TXT" on "x1.txt" succeeds at pos 2, and
    // "A*" accepts "a".
    for (size_t pos = 0;; pos += sjis::CharLength(name, pos)) {
      if (Matches(pattern.substr(1), name.substr(pos))) return true;
      if (pos >= name.size()) return false;
    }
  }
  if (name.empty()) return false;
  size_t p = sjis::CharLength(pattern, 0);
  size_t n = sjis::CharLength(name, 0);
  bool same = pattern[0] == '?' || (p == n && (p == 2 ? pattern.substr(0, 2) == name.substr(0, 2)
                                                      : SameLetter(pattern[0], name[0])));
  return same && Matches(pattern.substr(p), name.substr(n));
}

// The byte offset just after the last "\" that is a character of its own.
size_t AfterLastBackslash(const std::string& text) {
  size_t after = 0;
  for (size_t pos = 0; pos < text.size(); pos += sjis::CharLength(text, pos))
    if (text[pos] == '\\') after = pos + 1;
  return after;
}

}  // namespace

Status ListMatchingFiles(FileSystem& fs, const std::string& pattern,
                         std::vector<std::string>* names) {
  size_t cut = AfterLastBackslash(pattern);
  std::string folder = pattern.substr(0, cut);
  std::string wildcard = pattern.substr(cut);
  std::vector<std::string> all;
  Status s = fs.ListPlainFiles(folder, &all);
  // Leaves `*names` as the caller had it.
  if (!s.ok()) return s;
  names->clear();
  // "*.*" needs this shortcut: Matches would demand a dot and drop "README".
  bool every = wildcard == "*.*" || wildcard == "*";
  for (std::string& name : all)
    if (every || Matches(wildcard, name)) names->push_back(std::move(name));
  return Status::Ok();
}

}  // namespace ver4conv
