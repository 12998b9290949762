// Texts at the Win32 boundary, for the platform's Windows files only: the wide (UTF-16) form
// every Win32 call here takes, from and to UTF-8 and Shift-JIS (code page 932, named explicitly:
// the ANSI code page of the machine is never used), and the system's text for an error code.
#pragma once

#include "platform/windows_api.h"

#include <string>
#include <string_view>

#include "base/status.h"

namespace ver4conv::win32 {

// Each returns false, leaving `out` unspecified, when a sequence has no counterpart: nothing is
// replaced by a default character.
bool Utf8ToWide(std::string_view utf8, std::wstring* out);
bool WideToUtf8(std::wstring_view wide, std::string* out);
bool SjisToWide(std::string_view sjis, std::wstring* out);
bool WideToSjis(std::wstring_view wide, std::string* out);

// UTF-8 for display; a unit that does not convert shows as U+FFFD.
std::string ShownUtf8(std::wstring_view wide);

// The system's own Japanese text for `error` (FormatMessageW) as Shift-JIS; where the system has
// none, our own for the common failures; else the number with the text in the user's language.
std::string ErrorText(DWORD error);
// A Status naming `file` with the text of `error`.
Status Error(const std::string& file, DWORD error);

}  // namespace ver4conv::win32
