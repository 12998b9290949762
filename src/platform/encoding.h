// Conversion between the system's internal texts (Shift-JIS, code page 932, bytes) and UTF-8,
// used only at the edges: native path names and what a person sees.
#pragma once

#include <string>
#include <string_view>

#include "base/status.h"

namespace ver4conv {

// Both fail, with a message naming the offending input, when a byte sequence has no counterpart
// in the other encoding; nothing is ever replaced by "?". A character that other sources give for
// one of code page 932 under another code point (〜 for ～, − for －, ¢ for ￠) becomes that
// character's bytes, on every system alike; the bytes read back as code page 932's character.
Status SjisToUtf8(std::string_view sjis, std::string* utf8);
Status Utf8ToSjis(std::string_view utf8, std::string* sjis);

// The Shift-JIS form of a text written in the source code (a message, a soil term). Every such
// text is convertible; a character that is not (a slip in the source) becomes "〓", which the
// tests of that text then show.
std::string Sjis(std::string_view utf8);

// The bytes as ASCII, every other byte as "\xNN": how a text that does not convert is named.
std::string PrintableBytes(std::string_view bytes);

// The UTF-8 form of a Shift-JIS text for display. Bytes that do not convert are shown as
// "\xNN" so that a damaged name is still visible rather than hidden.
std::string DisplayText(std::string_view sjis);

// A Shift-JIS text that names a native (UTF-8) file name faithfully in a message. A character
// whose Shift-JIS form would name another character (〜 reads back as ～, ¥ as a "\"), or that
// has none (é), is written as "<U+XXXX>"; a byte that is not UTF-8 as "<0xNN>". Two native names
// that the system cannot tell apart are thus still shown apart.
std::string FaithfulSjisName(std::string_view utf8);

}  // namespace ver4conv
