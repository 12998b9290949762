// Removing half-width blanks from the ends of a text. Trail bytes are never blanks (0x20 is
// below every trail byte), so a byte-wise trim is safe on Shift-JIS texts.
#pragma once

#include <string>
#include <string_view>

namespace ver4conv {

inline std::string TrimBlanks(std::string_view text) {
  size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return std::string();
  size_t end = text.find_last_not_of(' ');
  return std::string(text.substr(begin, end - begin + 1));
}

inline std::string TrimLeadingBlanks(std::string_view text) {
  size_t begin = text.find_first_not_of(' ');
  return begin == std::string_view::npos ? std::string() : std::string(text.substr(begin));
}

inline std::string TrimTrailingBlanks(std::string_view text) {
  size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

}  // namespace ver4conv
