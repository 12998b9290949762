// The lines of N1.txt and N1A.txt as the checks of X1's outputs read them: their items without
// a copy, the six soil codes, and the lines whose codes were looked at before.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace ver4conv {

// The items of `line` between its commas, without a copy; false unless it has exactly
// `items.size()` of them. A comma is never a trail byte, so each one ends an item.
template <size_t N>
bool ItemsOfLine(std::string_view line, std::array<std::string_view, N>* items) {
  size_t n = 0, start = 0;
  for (;;) {
    if (n == N) return false;
    size_t comma = line.find(',', start);
    (*items)[n++] = line.substr(start, comma == std::string_view::npos ? comma : comma - start);
    if (comma == std::string_view::npos) return n == N;
    start = comma + 1;
  }
}

// The six codes (M1 S1 K1 M2 S2 K2) of a line of N1A.txt, or of N1.txt, or false when the line
// does not have the layout.
bool CodesOfLine(std::string_view file, std::string_view line,
                 std::array<std::string_view, 6>* codes);

// The codes of lines looked at already, each as the text from a line's first code to its end: a
// data set's lines name the same few soils again and again, and a line whose codes were all
// looked at before needs no second look. Kept up to a bound, as real data sets never reach.
class CodesMet {
 public:
  // True when the line's codes were met before, told from the text after its second comma
  // without taking the line apart.
  bool Met(std::string_view line) const;
  // False when `codes`, taken from `line` by CodesOfLine, were met before; remembered otherwise.
  bool Insert(std::string_view line, const std::array<std::string_view, 6>& codes);

 private:
  static constexpr size_t kMostTexts = 4096;
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_set<std::string, TextHash, std::equal_to<>> texts_;
};

}  // namespace ver4conv
