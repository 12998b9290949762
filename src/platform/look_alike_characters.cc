#include "platform/look_alike_characters.h"

#include <algorithm>
#include <iterator>

namespace ver4conv {
namespace {

struct LookAlike {
  std::string_view given;  // UTF-8
  std::string_view cp932;  // UTF-8 of the character code page 932 reads its bytes as
};

// The pairs that the JIS and the Windows tables of Shift-JIS assign differently.
constexpr LookAlike kLookAlikes[] = {
    {"\u301C", "\uFF5E"},  // 〜 wave dash          -> ～ 0x8160
    {"\u2212", "\uFF0D"},  // − minus sign         -> － 0x817C
    {"\u2016", "\u2225"},  // ‖ double vertical    -> ∥ 0x8161
    {"\u00A2", "\uFFE0"},  // ¢ cent sign          -> ￠ 0x8191
    {"\u00A3", "\uFFE1"},  // £ pound sign         -> ￡ 0x8192
    {"\u00AC", "\uFFE2"},  // ¬ not sign           -> ￢ 0x81CA
    {"\u2014", "\u2015"},  // — em dash            -> ― 0x815C
};

// The look-alike that `rest` starts with, or nullptr. A lead byte never appears inside another
// character, so looking at every byte finds only whole characters.
const LookAlike* LookAlikeAt(std::string_view rest) {
  const LookAlike* found =
      std::find_if(std::begin(kLookAlikes), std::end(kLookAlikes),
                   [&](const LookAlike& l) { return rest.substr(0, l.given.size()) == l.given; });
  return found == std::end(kLookAlikes) ? nullptr : found;
}

}  // namespace

std::string WithCodePage932Characters(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    if (const LookAlike* found = LookAlikeAt(utf8.substr(pos))) {
      out += found->cp932;
      pos += found->given.size();
    } else {
      out += utf8[pos++];
    }
  }
  return out;
}

size_t OffsetBeforeReplacing(std::string_view utf8, size_t offset) {
  size_t pos = 0, replaced = 0;
  while (pos < utf8.size() && replaced < offset) {
    if (const LookAlike* found = LookAlikeAt(utf8.substr(pos))) {
      replaced += found->cp932.size();
      pos += found->given.size();
    } else {
      ++replaced;
      ++pos;
    }
  }
  return pos;
}

}  // namespace ver4conv
