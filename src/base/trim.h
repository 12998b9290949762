// Removing half-width blanks from the ends of a text. Trail bytes are never blanks (0x20 is
// below every trail byte), so a byte-wise trim is safe on Shift-JIS texts.
#pragma once

#include <string>
#include <string_view>

namespace ver4conv {

// The part of `text` between its blanks at either end, without a copy.
inline std::string_view TrimmedView(std::string_view text) {
  size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  size_t end = text.find_last_not_of(' ');
  return text.substr(begin, end - begin + 1);
}

inline std::string TrimBlanks(std::string_view text) { return std::string(TrimmedView(text)); }

inline std::string TrimLeadingBlanks(std::string_view text) {
  size_t begin = text.find_first_not_of(' ');
  return begin == std::string_view::npos ? std::string() : std::string(text.substr(begin));
}

inline std::string TrimTrailingBlanks(std::string_view text) {
  size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

}  // namespace ver4conv
