// Character boundaries of Shift-JIS (code page 932) texts held as bytes. Every character-wise
// operation of the system goes through here, so that a trail byte that equals "\" or a lead
// byte is never taken for a character of its own.
//
// A lead byte (0x81-0x9F, 0xE0-0xFC) followed by a valid trail byte (0x40-0x7E, 0x80-0xFC) is one
// double-byte character; every other byte, including a lead byte without a valid trail byte
// after it, is a character of one byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ver4conv::sjis {

constexpr bool IsLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
constexpr bool IsTrailByte(unsigned char b) {
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// The byte length (1 or 2) of the character that starts at byte `pos` of `text`.
inline size_t CharLength(std::string_view text, size_t pos) {
  return pos + 1 < text.size() && IsLeadByte(static_cast<unsigned char>(text[pos])) &&
                 IsTrailByte(static_cast<unsigned char>(text[pos + 1]))
             ? 2
             : 1;
}

// The number of characters of `text`.
size_t CharCount(std::string_view text);

// The byte offset at which character `index` (counted from 0) begins; text.size() when the text
// has no more characters.
size_t ByteOffsetOfChar(std::string_view text, size_t index);

// Characters `first` (from 0) to `first + count - 1`; fewer when the text ends before.
std::string_view CharSlice(std::string_view text, size_t first,
                           size_t count = std::string_view::npos);

// The byte offset of the first occurrence of `needle` at or after byte `from` that begins on a
// character boundary, npos when there is none. `from` must itself be a boundary. An empty needle
// is found at `from`.
size_t Find(std::string_view text, std::string_view needle, size_t from = 0);

inline bool Contains(std::string_view text, std::string_view needle) {
  return Find(text, needle) != std::string_view::npos;
}

// The number of whole-character occurrences of the one-character text `ch` in `text`.
size_t CountOccurrences(std::string_view text, std::string_view ch);

// The byte offset of the first byte of `text` that belongs to no character of code page 932, npos
// when there is none: a byte that is neither a character alone nor a lead byte (0x80, 0xA0,
// 0xFD-0xFF), a lead byte of no row (0x85, 0x86, 0xEB, 0xEC, 0xEF), or a lead byte without its
// trail byte (the last byte of a text cut inside a character). Half-width katakana and the lead
// bytes of CP932's own rows (NEC, IBM and user-defined) are valid; within a row, every trail byte.
size_t FirstInvalidByte(std::string_view text);

inline bool IsValid(std::string_view text) {
  return FirstInvalidByte(text) == std::string_view::npos;
}

}  // namespace ver4conv::sjis
