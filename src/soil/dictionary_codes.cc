/*
 * Brings a code to a form in which its spellings compare equal: a number where one fits, trimmed
 * text otherwise.
 */
#include "soil/dictionary_codes.h"

#include "base/trim.h"

namespace ver4conv {

std::string CodeKey(std::string_view code) {
  std::string_view trimmed = TrimmedView(code);
  if (trimmed.empty() || trimmed.find_first_not_of("0123456789") != std::string_view::npos)
    return std::string(trimmed);
  size_t first = trimmed.find_first_not_of('0');
  return first == std::string_view::npos ? "0" : std::string(trimmed.substr(first));
}

std::optional<uint64_t> CodeNumber(std::string_view code) {
  std::string_view trimmed = TrimmedView(code);
  if (trimmed.empty()) return std::nullopt;
  size_t first = trimmed.find_first_not_of('0');
  std::string_view digits = first == std::string_view::npos ? "0" : trimmed.substr(first);
  // Counted after the leading zeros are dropped, so padding never makes a code too long; 18 digits
  // stay below 10^18, so the uint64_t below cannot overflow.
  if (digits.size() > 18) return std::nullopt;
  uint64_t number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + static_cast<uint64_t>(c - '0');
  }
  return number;
}

}  // namespace ver4conv
