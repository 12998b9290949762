// Characters that reach us under another code point than the one code page 932 reads its bytes
// as: Explorer's address bar, other programs and Unicode keyboards give 〜 (U+301C) where code page
// 932 has ～ (U+FF5E) for the same bytes 0x8160, − for －, ‖ for ∥, ¢ £ ¬ for ￠ ￡ ￢ and — for ―.
// To a person they are one character, and a folder typed with either is the same folder.
#pragma once

#include <string>
#include <string_view>

namespace ver4conv {

// `utf8` with each such look-alike replaced by the character that code page 932 reads back from
// its bytes; every other character, and every byte that is not UTF-8, stays as it is.
std::string WithCodePage932Characters(std::string_view utf8);

// The offset in `utf8` of the character that starts at `offset` of its replaced form, so that an
// error names the byte the person typed.
size_t OffsetBeforeReplacing(std::string_view utf8, size_t offset);

}  // namespace ver4conv
