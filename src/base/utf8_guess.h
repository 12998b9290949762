// Telling a Ver4 file that was saved as UTF-8 (a spreadsheet's "CSV UTF-8", an editor's default)
// from the Shift-JIS it should be. Read as Shift-JIS, UTF-8 Japanese turns into other characters
// that would be copied into the old release's files and added to its shared dictionaries.
#pragma once

#include <string_view>

namespace ver4conv::utf8 {

// Whether `bytes` begin with the UTF-8 byte order mark (0xEF 0xBB 0xBF), which no Shift-JIS text
// begins with: 0xEF 0xBB is a character of no row.
bool StartsWithByteOrderMark(std::string_view bytes);

// Whether `bytes`, the start of a file (all of it when `whole`), are Japanese text in UTF-8: valid
// UTF-8 throughout with Japanese characters in it, and either no valid Shift-JIS, or so plainly
// UTF-8 that Shift-JIS text is not seen so. Real Shift-JIS is valid UTF-8 only by a rare chance,
// over a few characters, and then mostly as characters of no Japanese row; the judgement asks for
// several Japanese characters and no other, so that no real Shift-JIS data set is refused. When
// `bytes` are only the start, a character cut at their end is passed over.
bool ReadsAsJapaneseUtf8(std::string_view bytes, bool whole);

}  // namespace ver4conv::utf8
