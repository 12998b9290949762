#include "base/utf8_guess.h"

#include <cstdint>

#include "base/sjis.h"

namespace ver4conv::utf8 {
namespace {

// Shift-JIS text that happens to be valid UTF-8 reads as one or two such characters now and then
// (a level-2 kanji before a kana, say); UTF-8 Japanese has them in every term.
constexpr int kFewestJapaneseCharacters = 3;

// Kana and the CJK punctuation, the unified ideographs, and the full-width and half-width forms:
// what a Japanese data set is written in.
bool IsJapanese(uint32_t code_point) {
  return (code_point >= 0x3000 && code_point <= 0x30FF) ||
         (code_point >= 0x4E00 && code_point <= 0x9FFF) ||
         (code_point >= 0xFF01 && code_point <= 0xFF9F);
}

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

bool StartsWithByteOrderMark(std::string_view bytes) { return bytes.starts_with("\xEF\xBB\xBF"); }

bool ReadsAsJapaneseUtf8(std::string_view bytes, bool whole) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t size = bytes.size();
  int japanese = 0;
  bool only_japanese = true;
  size_t pos = 0;
  while (pos < size) {
    const unsigned char b = p[pos];
    if (b < 0x80) {
      ++pos;
      continue;
    }
    size_t length;
    uint32_t code_point;
    if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
      code_point = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      code_point = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      code_point = b & 0x07;
    } else {
      return false;
    }
    if (pos + length > size) {
      // The start of a file may end inside a character; the whole of one may not.
      if (whole) return false;
      for (size_t i = pos + 1; i < size; ++i)
        if (!IsContinuation(p[i])) return false;
      size = pos;
      break;
    }
    for (size_t i = 1; i < length; ++i) {
      if (!IsContinuation(p[pos + i])) return false;
      code_point = (code_point << 6) | (p[pos + i] & 0x3F);
    }
    // Overlong forms, surrogates and what lies beyond Unicode are no UTF-8.
    static constexpr uint32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (code_point < kLeast[length] || (code_point >= 0xD800 && code_point <= 0xDFFF) ||
        code_point > 0x10FFFF)
      return false;
    if (IsJapanese(code_point))
      ++japanese;
    else
      only_japanese = false;
    pos += length;
  }
  if (japanese == 0) return false;
  // Bytes that are not Shift-JIS and are UTF-8 are UTF-8. At the end of only the start of a file,
  // a lead byte may be waiting for its trail byte.
  std::string_view read = bytes.substr(0, pos);
  size_t invalid = sjis::FirstInvalidByte(read);
  if (invalid != std::string_view::npos && (whole || invalid + 1 < read.size())) return true;
  return only_japanese && japanese >= kFewestJapaneseCharacters;
}

}  // namespace ver4conv::utf8
