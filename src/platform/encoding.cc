#include "platform/encoding.h"

#include <algorithm>
#include <cstdio>

namespace ver4conv {
namespace {

// The byte length of the UTF-8 character that starts at `pos`.
size_t Utf8CharLength(std::string_view text, size_t pos) {
  unsigned char c = static_cast<unsigned char>(text[pos]);
  size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  return std::min(length, text.size() - pos);
}

}  // namespace

std::string PrintableBytes(std::string_view bytes) {
  std::string s;
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F) {
      s += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      s += hex;
    }
  }
  return s;
}

std::string Sjis(std::string_view utf8) {
  std::string out;
  if (Utf8ToSjis(utf8, &out).ok()) return out;
  // Only a text of our own source lands here, and the tests that show it would show the mark: 〓,
  // the sign Japanese texts use for a character that cannot be written.
  out.clear();
  for (size_t pos = 0; pos < utf8.size(); pos += Utf8CharLength(utf8, pos)) {
    std::string one;
    out += Utf8ToSjis(utf8.substr(pos, Utf8CharLength(utf8, pos)), &one).ok() ? one : "\x81\xAC";
  }
  return out;
}

}  // namespace ver4conv
