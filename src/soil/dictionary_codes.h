// The codes of one old-release dictionary, as the checks of a run's outputs ask them: is this
// code an entry's? A code as a dictionary lists it and as an output holds it may differ in
// leading zeros and blanks ("5" and "005"): digits are compared as numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace ver4conv {

// The key two codes share when they name the same entry: blanks trimmed, leading zeros of a
// code of digits dropped ("005" and "5" give "5", "000" gives "0").
std::string CodeKey(std::string_view code);

// The number a code of digits alone stands for, when it fits: codes that CodeKey keys alike are
// then the same number.
std::optional<uint64_t> CodeNumber(std::string_view code);

// A set of code numbers: those below 10,000, which nearly every code is, in a bitmap, asked far
// faster than a set of texts and built without an allocation a code.
class CodeNumberSet {
 public:
  // False when `number` was in the set already.
  bool Insert(uint64_t number) {
    if (number >= kSmall) return others_.insert(number).second;
    if (small_[number]) return false;
    small_[number] = true;
    return true;
  }
  bool Holds(uint64_t number) const {
    return number < kSmall ? small_[number] : others_.count(number) != 0;
  }

 private:
  static constexpr uint64_t kSmall = 10000;
  std::vector<bool> small_ = std::vector<bool>(kSmall);
  std::unordered_set<uint64_t> others_;
};

class DictionaryCodes {
 public:
  void Add(std::string_view code) {
    if (std::optional<uint64_t> number = CodeNumber(code))
      numbers_.Insert(*number);
    else
      others_.insert(CodeKey(code));
  }
  bool Holds(std::string_view code) const {
    if (std::optional<uint64_t> number = CodeNumber(code)) return numbers_.Holds(*number);
    return others_.count(CodeKey(code)) != 0;
  }

 private:
  CodeNumberSet numbers_;
  std::unordered_set<std::string> others_;
};

}  // namespace ver4conv
