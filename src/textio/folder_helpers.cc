/*
 * Splits by whole characters, so a trail byte equal to a separator's byte cuts nothing.
 */
#include "textio/folder_helpers.h"

#include "base/sjis.h"

namespace ver4conv {

std::vector<std::string> SplitAtChars(const std::string& text, const std::string& separators) {
  // One piece exists from the start, so back() has a target.
  std::vector<std::string> pieces(1);
  for (size_t pos = 0; pos < text.size();) {
    size_t length = sjis::CharLength(text, pos);
    std::string_view ch(text.data() + pos, length);
    if (sjis::Contains(separators, ch))
      pieces.emplace_back();
    else
      pieces.back().append(ch);
    pos += length;
  }
  return pieces;
}

}  // namespace ver4conv
