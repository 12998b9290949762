// Widths and cuts of texts in bytes of their Shift-JIS form, for the old release's fields of
// fixed byte width (a full-width character takes 2 bytes, a half-width one 1).
#pragma once

#include <cstdint>
#include <string>

namespace ver4conv {

// The first n bytes of the text; the whole text when n is at least its width. A cut that would
// fall inside a double-byte character stops before it and puts a blank in its place, so the
// result is exactly n bytes and never ends in half a character.
std::string LeftBytes(const std::string& text, size_t n);

}  // namespace ver4conv
