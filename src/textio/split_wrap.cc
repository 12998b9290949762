/*
 * Cuts Shift-JIS text in two around a delimiter, or into blank-padded pieces. Cuts fall between
 * characters, while offsets and widths count bytes. Wrapping is one pass that stores a piece once
 * the next character would overflow it.
 */
#include "textio/split_wrap.h"

#include <algorithm>

#include "base/sjis.h"
#include "base/trim.h"

namespace ver4conv {

SplitResult SplitAtFirst(const std::string& text, const std::string& delimiter) {
  SplitResult result;
  size_t offset = sjis::Find(text, delimiter);
  if (offset == std::string::npos || delimiter.empty()) return result;
  // Two double-byte characters before the delimiter give offset 4 but position 3.
  result.position =
      static_cast<int16_t>(sjis::CharCount(std::string_view(text).substr(0, offset)) + 1);
  result.before = text.substr(0, offset);
  result.after = text.substr(offset + delimiter.size());
  return result;
}

const std::string& WrappedLines::operator()(int k) const {
  // Static, so the returned reference outlives the call.
  static const std::string kEmpty;
  return k >= 1 && k <= kSlots ? slots_[k - 1] : kEmpty;
}

WrappedLines WrapToWidth(const std::string& text, int width) {
  WrappedLines lines;
  WrapToWidth(text, width, &lines);
  return lines;
}

void WrapToWidth(const std::string& text, int width, WrappedLines* wrapped) {
  WrappedLines& lines = *wrapped;
  std::string_view rest = text;
  while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
  // Each piece is put in its slot at once, blanks and all: a text of every record passes here.
  auto keep = [&](int piece, size_t begin, size_t end) {
    // Pieces past the last slot are still counted by the caller, so needed_ can exceed kSlots.
    if (piece > WrappedLines::kSlots) return;
    std::string& slot = lines.slots_[piece - 1];
    size_t length = end - begin;
    slot.reserve(std::max(length, static_cast<size_t>(width > 0 ? width : 0)));
    slot.assign(rest.data() + begin, length);
    if (static_cast<int>(length) < width) slot.append(width - length, ' ');
  };
  int piece = 1;
  int used = 0;
  size_t piece_begin = 0;
  for (size_t pos = 0; pos < rest.size();) {
    size_t length = sjis::CharLength(rest, pos);
    int bytes = static_cast<int>(length);
    // At width 4, "abc" then a double-byte character makes 3 + 2 > 4: "abc" gets one blank and the
    // character opens the next piece with used = 2.
    if (used + bytes > width) {
      keep(piece, piece_begin, pos);
      ++piece;
      piece_begin = pos;
      used = bytes;
    } else {
      used += bytes;
    }
    pos += length;
  }
  // The loop stores a piece only on overflow, so the last is stored here; for empty text it is the
  // only one.
  keep(piece, piece_begin, rest.size());
  lines.needed_ = piece;
  lines.count_ = static_cast<int16_t>(piece < WrappedLines::kSlots ? piece : WrappedLines::kSlots);
  // What an earlier text left above the pieces of this one goes.
  for (int k = lines.count_; k < WrappedLines::kSlots; ++k) lines.slots_[k].clear();
}

}  // namespace ver4conv
