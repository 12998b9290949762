/*
 * Fits UTF-8 text to a terminal by columns instead of bytes. Chars splits a text into characters
 * with their byte ranges and widths; measuring, shortening and wrapping work on that list, so a
 * cut falls only between characters. Wrapping goes line by line: an overlong line is cut at the
 * last allowed break that fits, and what is left is indented and tried again.
 */
#include "app/cli/text_columns.h"

#include <vector>

namespace ver4conv {
namespace {

struct Char {
  size_t begin, length;
  int columns;
};

std::vector<Char> Chars(const std::string& utf8) {
  std::vector<Char> chars;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    // A stray continuation byte counts as a character of one byte, so that malformed text still
    // moves `i` on.
    size_t length = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    if (i + length > utf8.size()) length = utf8.size() - i;
    // The mask keeps the code bits of the first byte, and each further byte adds six: E3 81 82
    // gives 3, then 0xC1, then 0x3042, which is wide.
    unsigned code = length == 1 ? b : b & (0xFF >> (length + 1));
    for (size_t k = 1; k < length; ++k)
      code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    // Half-width katakana and the like are narrow; every other character from the Hangul jamo
    // on is taken as wide, which at worst leaves a column free.
    const bool narrow = code < 0x1100 || (code >= 0xFF61 && code <= 0xFFDC);
    chars.push_back({i, length, narrow ? 1 : 2});
    i += length;
  }
  return chars;
}

bool OneOf(const std::string& ch, std::initializer_list<const char*> set) {
  for (const char* member : set)
    if (ch == member) return true;
  return false;
}

// May a line end before `next`, after `previous`?
bool MayBreakBetween(const std::string& previous, int previous_columns, const std::string& next,
                     int next_columns) {
  if (next == " ") return previous != " ";  // the blanks are dropped
  if (previous == " ") return true;
  // Two narrow characters side by side belong to one word, so the lists below matter only beside a
  // wide character.
  if (previous_columns < 2 && next_columns < 2) return false;
  if (OneOf(next, {"、", "。", "，", "．", "）", "」", "』", "】", "・", "ー", ")", "]", ",", ".",
                   ":", ";", "!", "?"}))
    return false;
  return !OneOf(previous, {"（", "「", "『", "【", "(", "["});
}

// Where an overlong line continues: under the description of an option, else under its text.
size_t ContinuationIndent(const std::string& line) {
  // In "  --name X    text" the text starts at 2, the first double blank after it is at 10, and
  // the description at 14 is the result.
  const size_t text = line.find_first_not_of(' ');
  if (text == std::string::npos) return 0;
  if (line.compare(text, 1, "-") == 0) {
    const size_t gap = line.find("  ", text);
    if (gap != std::string::npos) {
      const size_t description = line.find_first_not_of(' ', gap);
      if (description != std::string::npos) return description;
    }
  }
  return text;
}

std::string WrappedLine(const std::string& line, int columns) {
  const size_t indent = ContinuationIndent(line);
  std::string wrapped, rest = line;
  while (TextColumns(rest) > columns) {
    const std::vector<Char> chars = Chars(rest);
    int used = 0;
    size_t cut = 0;  // the characters of the last break found that fit
    for (size_t i = 0; i < chars.size(); ++i) {
      if (used + chars[i].columns > columns) break;
      used += chars[i].columns;
      // Breaks inside the indent do not count: each round then takes at least one character beyond
      // it, so the loop comes to an end.
      if (i + 1 < chars.size() && chars[i].begin >= indent &&
          MayBreakBetween(rest.substr(chars[i].begin, chars[i].length), chars[i].columns,
                          rest.substr(chars[i + 1].begin, chars[i + 1].length),
                          chars[i + 1].columns))
        cut = i + 1;
    }
    if (cut == 0) break;  // one word wider than the line: left as it is
    std::string head = rest.substr(0, chars[cut].begin);
    while (!head.empty() && head.back() == ' ') head.pop_back();
    wrapped += head + "\n";
    size_t next = chars[cut].begin;
    while (next < rest.size() && rest[next] == ' ') ++next;
    rest = std::string(indent, ' ') + rest.substr(next);
  }
  return wrapped + rest;
}

}  // namespace

std::string WrappedToColumns(const std::string& utf8, int columns) {
  std::string wrapped;
  size_t from = 0;
  while (from <= utf8.size()) {
    size_t end = utf8.find('\n', from);
    if (end == std::string::npos) end = utf8.size();
    wrapped += WrappedLine(utf8.substr(from, end - from), columns);
    if (end < utf8.size()) wrapped += "\n";
    from = end + 1;
  }
  return wrapped;
}

int TextColumns(const std::string& utf8) {
  int columns = 0;
  for (const Char& c : Chars(utf8)) columns += c.columns;
  return columns;
}

std::string ShortenedInTheMiddle(const std::string& utf8, int columns) {
  if (TextColumns(utf8) <= columns) return utf8;
  const std::string dots = "...";
  const int room = columns - static_cast<int>(dots.size());
  // With no room beside the dots, only as many dots as fit are left: 2 columns give "..", 0 give
  // nothing.
  if (room <= 0) return dots.substr(0, columns > 0 ? columns : 0);
  const std::vector<Char> chars = Chars(utf8);
  // The end names the folder itself: it gets the larger half.
  int head_room = room / 2, tail_room = room - head_room;
  // Ten letters in 8 columns leave room for 5, 2 before the dots and 3 after: "abcdefghij" becomes
  // "ab...hij". A wide character that does not fit its half ends that half, so the result can be
  // narrower than `columns`.
  size_t head = 0, tail = chars.size();
  while (head < chars.size() && chars[head].columns <= head_room)
    head_room -= chars[head++].columns;
  while (tail > head && chars[tail - 1].columns <= tail_room) tail_room -= chars[--tail].columns;
  // An empty head or tail has no character to take an offset from, hence the two special cases.
  const size_t head_end = head == 0 ? 0 : chars[head - 1].begin + chars[head - 1].length;
  const size_t tail_begin = tail == chars.size() ? utf8.size() : chars[tail].begin;
  return utf8.substr(0, head_end) + dots + utf8.substr(tail_begin);
}

}  // namespace ver4conv
