// Texts between the system (Shift-JIS, UTF-8 for native paths) and the wide form that every
// Win32 call of the window takes. Code page 932 is named explicitly: the machine's ANSI code page
// is never used.
#pragma once

#include <string>
#include <string_view>

namespace ver4conv::win32_form {

// A character that does not convert shows as U+FFFD (a damaged name stays visible).
std::wstring WideFromSjis(std::string_view sjis);
std::wstring WideFromUtf8(std::string_view utf8);
// False when a character has no Shift-JIS form; nothing is replaced by a default character. A
// look-alike of a character of code page 932 (〜 for ～) is taken as that character's bytes.
bool SjisFromWide(std::wstring_view wide, std::string* sjis);
std::string Utf8FromWide(std::wstring_view wide);

}  // namespace ver4conv::win32_form
