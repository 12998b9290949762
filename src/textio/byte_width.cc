/*
 * Cuts by walking whole characters from the start of the text.
 */
#include "textio/byte_width.h"

#include "base/sjis.h"

namespace ver4conv {

std::string LeftBytes(const std::string& text, size_t n) {
  if (n >= text.size()) return text;
  size_t end = 0;
  while (end < n) {
    size_t next = end + sjis::CharLength(text, end);
    // Two double-byte characters cut at n = 3: end stops at 2 and one blank follows.
    if (next > n) break;
    end = next;
  }
  std::string cut = text.substr(0, end);
  cut.append(n - end, ' ');
  return cut;
}

}  // namespace ver4conv
