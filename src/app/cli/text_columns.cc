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
    size_t length = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    if (i + length > utf8.size()) length = utf8.size() - i;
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

}  // namespace

int TextColumns(const std::string& utf8) {
  int columns = 0;
  for (const Char& c : Chars(utf8)) columns += c.columns;
  return columns;
}

std::string ShortenedInTheMiddle(const std::string& utf8, int columns) {
  if (TextColumns(utf8) <= columns) return utf8;
  const std::string dots = "...";
  const int room = columns - static_cast<int>(dots.size());
  if (room <= 0) return dots.substr(0, columns > 0 ? columns : 0);
  const std::vector<Char> chars = Chars(utf8);
  // The end names the folder itself: it gets the larger half.
  int head_room = room / 2, tail_room = room - head_room;
  size_t head = 0, tail = chars.size();
  while (head < chars.size() && chars[head].columns <= head_room)
    head_room -= chars[head++].columns;
  while (tail > head && chars[tail - 1].columns <= tail_room) tail_room -= chars[--tail].columns;
  const size_t head_end = head == 0 ? 0 : chars[head - 1].begin + chars[head - 1].length;
  const size_t tail_begin = tail == chars.size() ? utf8.size() : chars[tail].begin;
  return utf8.substr(0, head_end) + dots + utf8.substr(tail_begin);
}

}  // namespace ver4conv
