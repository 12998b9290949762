#include "base/sjis.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace ver4conv::sjis {
namespace {

// True when walking characters from the boundary `pos` lands exactly on `pos + length`.
bool EndsOnBoundary(std::string_view text, size_t pos, size_t length) {
  size_t end = pos + length;
  while (pos < end) pos += CharLength(text, pos);
  return pos == end;
}

// Lead bytes of no row of code page 932: 0x85, 0x86, 0xEB, 0xEC and 0xEF. No editor that saves
// Shift-JIS writes them; UTF-8 begins its full-width forms and its byte order mark with 0xEF.
constexpr bool IsLeadOfNoRow(unsigned char b) {
  return b == 0x85 || b == 0x86 || b == 0xEB || b == 0xEC || b == 0xEF;
}

}  // namespace

size_t CharCount(std::string_view text) {
  // Most texts are numbers and codes: a byte below the first lead byte is a character alone.
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
  size_t size = text.size();
  size_t count = 0;
  for (size_t pos = 0; pos < size; ++count) {
    if (p[pos] < 0x81)
      ++pos;
    else
      pos += CharLength(text, pos);
  }
  return count;
}

size_t ByteOffsetOfChar(std::string_view text, size_t index) {
  size_t pos = 0;
  for (; pos < text.size() && index > 0; --index) pos += CharLength(text, pos);
  return pos;
}

std::string_view CharSlice(std::string_view text, size_t first, size_t count) {
  size_t begin = ByteOffsetOfChar(text, first);
  size_t end = begin;
  for (; end < text.size() && count > 0; --count) end += CharLength(text, end);
  return text.substr(begin, end - begin);
}

size_t Find(std::string_view text, std::string_view needle, size_t from) {
  if (needle.empty()) return from <= text.size() ? from : std::string_view::npos;
  // Most texts do not hold the bytes at all, which a byte search tells at once; only when they
  // do are the character boundaries walked for a match that starts and ends on them.
  if (text.find(needle, from) == std::string_view::npos) return std::string_view::npos;
  for (size_t pos = from; pos + needle.size() <= text.size(); pos += CharLength(text, pos)) {
    if (text.compare(pos, needle.size(), needle) == 0 && EndsOnBoundary(text, pos, needle.size()))
      return pos;
  }
  return std::string_view::npos;
}

size_t CountOccurrences(std::string_view text, std::string_view ch) {
  if (ch.empty()) return 0;
  size_t count = 0;
  for (size_t pos = Find(text, ch); pos != std::string_view::npos;
       pos = Find(text, ch, pos + ch.size())) {
    ++count;
  }
  return count;
}

namespace {

// What a byte is where a character begins, looked up at once: a text in Japanese is walked a
// character at a time, and the tests of the ranges would otherwise be made for every one.
enum ByteKind : unsigned char { kAlone, kLeadOfARow, kNoCharacter };

constexpr std::array<ByteKind, 256> kKinds = [] {
  std::array<ByteKind, 256> kinds{};
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    kinds[b] = byte < 0x80 || (byte >= 0xA1 && byte <= 0xDF) ? kAlone
               : IsLeadByte(byte) && !IsLeadOfNoRow(byte)    ? kLeadOfARow
                                                             : kNoCharacter;
  }
  return kinds;
}();

constexpr std::array<bool, 256> kTrails = [] {
  std::array<bool, 256> trails{};
  for (int b = 0; b < 256; ++b) trails[b] = IsTrailByte(static_cast<unsigned char>(b));
  return trails;
}();

}  // namespace

size_t FirstInvalidByte(std::string_view text) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
  const size_t size = text.size();
  size_t pos = 0;
  while (pos < size) {
    const unsigned char b = p[pos];
    if (b < 0x80) {
      // Most of the text of a data set is ASCII: after one such byte the run goes on eight bytes
      // at a time, eight bytes without a high bit being eight whole characters.
      ++pos;
      uint64_t word;
      while (size - pos >= 8 && (std::memcpy(&word, p + pos, 8), (word & 0x8080808080808080u) == 0))
        pos += 8;
      continue;
    }
    const ByteKind kind = kKinds[b];
    if (kind == kAlone)
      ++pos;
    else if (kind == kLeadOfARow && pos + 1 < size && kTrails[p[pos + 1]])
      pos += 2;
    else
      return pos;
  }
  return std::string_view::npos;
}

}  // namespace ver4conv::sjis
