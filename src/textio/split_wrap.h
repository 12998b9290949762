// Cutting texts: at the first occurrence of a delimiter, and into blank-filled pieces of a fixed
// byte width, the form in which the old release stores long texts.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace ver4conv {

struct SplitResult {
  int16_t position = 0;  // character position (from 1) of the delimiter; 0 when absent
  std::string before;    // the text before it; empty when absent
  std::string after;     // the text after it; empty when absent
};

// Finds `delimiter` on character boundaries, exactly (case and width significant).
SplitResult SplitAtFirst(const std::string& text, const std::string& delimiter);

// The pieces of a wrapped text. Slots are numbered from 1, as the old release numbers them;
// slots above WrappedCount() are empty.
class WrappedLines {
 public:
  static constexpr int kSlots = 10;

  // Piece k (1 to kSlots); the empty text for any other k.
  const std::string& operator()(int k) const;
  int16_t WrappedCount() const { return count_; }
  // How many pieces the text needed. More than kSlots means the pieces after the tenth were
  // dropped: the old files have room for no more.
  int PiecesNeeded() const { return needed_; }

 private:
  friend void WrapToWidth(const std::string& text, int width, WrappedLines* lines);
  std::array<std::string, kSlots> slots_;
  int16_t count_ = 0;
  int needed_ = 0;
};

// Cuts the text, without its trailing half-width blanks, into pieces of at most `width` bytes,
// never splitting a double-byte character, and fills every piece with blanks to exactly `width`
// bytes. An empty text gives one piece of blanks. Leading blanks are kept as characters.
WrappedLines WrapToWidth(const std::string& text, int width);
// The same into `lines`, whatever it held: its pieces keep their room from one text to the next,
// for a text of every record, which would otherwise take new room for each of its pieces.
void WrapToWidth(const std::string& text, int width, WrappedLines* lines);

}  // namespace ver4conv
