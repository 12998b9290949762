#include "textio/split_wrap.h"

#include "base/sjis.h"
#include "base/trim.h"

namespace ver4conv {

SplitResult SplitAtFirst(const std::string& text, const std::string& delimiter) {
  SplitResult result;
  size_t offset = sjis::Find(text, delimiter);
  if (offset == std::string::npos || delimiter.empty()) return result;
  result.position =
      static_cast<int16_t>(sjis::CharCount(std::string_view(text).substr(0, offset)) + 1);
  result.before = text.substr(0, offset);
  result.after = text.substr(offset + delimiter.size());
  return result;
}

const std::string& WrappedLines::operator()(int k) const {
  static const std::string kEmpty;
  return k >= 1 && k <= kSlots ? slots_[k - 1] : kEmpty;
}

WrappedLines WrapToWidth(const std::string& text, int width) {
  WrappedLines lines;
  std::string trimmed = TrimTrailingBlanks(text);
  int piece = 1;
  int used = 0;
  for (size_t pos = 0; pos < trimmed.size();) {
    size_t length = sjis::CharLength(trimmed, pos);
    int bytes = static_cast<int>(length);
    if (used + bytes > width) {
      ++piece;
      used = bytes;
    } else {
      used += bytes;
    }
    if (piece <= WrappedLines::kSlots) lines.slots_[piece - 1].append(trimmed, pos, length);
    pos += length;
  }
  lines.needed_ = piece;
  lines.count_ = static_cast<int16_t>(piece < WrappedLines::kSlots ? piece : WrappedLines::kSlots);
  for (int k = 0; k < lines.count_; ++k) {
    std::string& slot = lines.slots_[k];
    if (static_cast<int>(slot.size()) < width) slot.append(width - slot.size(), ' ');
  }
  return lines;
}

}  // namespace ver4conv
