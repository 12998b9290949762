/*
 * Takes the six soil codes out of a line as views into it, and remembers the code texts seen, so
 * that a caller can ask Met() first and skip CodesOfLine() and Insert().
 */
#include "conversions/n1_lines.h"

namespace ver4conv {

bool CodesOfLine(std::string_view file, std::string_view line,
                 std::array<std::string_view, 6>* codes) {
  if (file == "N1A.txt") {
    std::array<std::string_view, 8> items;
    if (!ItemsOfLine(line, &items)) return false;
    for (int i = 0; i < 6; ++i) (*codes)[i] = items[2 + i];
    return true;
  }
  // Here each soil is one item of ten bytes: "AAABBBCCCC" gives "AAA", "BBB" and "CCCC".
  std::array<std::string_view, 4> items;
  if (!ItemsOfLine(line, &items)) return false;
  for (int soil = 0; soil < 2; ++soil) {
    std::string_view joined = items[2 + soil];
    if (joined.size() != 10) return false;
    (*codes)[soil * 3] = joined.substr(0, 3);
    (*codes)[soil * 3 + 1] = joined.substr(3, 3);
    (*codes)[soil * 3 + 2] = joined.substr(6, 4);
  }
  return true;
}

bool CodesMet::Met(std::string_view line) const {
  size_t comma = line.find(',');
  if (comma != std::string_view::npos) comma = line.find(',', comma + 1);
  return comma != std::string_view::npos && texts_.find(line.substr(comma + 1)) != texts_.end();
}

bool CodesMet::Insert(std::string_view line, const std::array<std::string_view, 6>& codes) {
  // `codes` must point into `line` itself, as the offset comes from subtracting pointers.
  std::string_view text = line.substr(static_cast<size_t>(codes[0].data() - line.data()));
  if (texts_.find(text) != texts_.end()) return false;
  // Once full, new texts still return true but are not remembered.
  if (texts_.size() < kMostTexts) texts_.emplace(text);
  return true;
}

}  // namespace ver4conv
