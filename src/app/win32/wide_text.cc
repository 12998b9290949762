#include "app/win32/wide_text.h"

#include <windows.h>

#include "platform/encoding.h"

namespace ver4conv::win32_form {
namespace {

constexpr UINT kShiftJis = 932;

std::wstring Widen(UINT code_page, std::string_view text) {
  if (text.empty()) return std::wstring();
  int n = MultiByteToWideChar(code_page, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(n, L'\0');
  MultiByteToWideChar(code_page, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

}  // namespace

std::wstring WideFromSjis(std::string_view sjis) { return Widen(kShiftJis, sjis); }
std::wstring WideFromUtf8(std::string_view utf8) { return Widen(CP_UTF8, utf8); }

bool SjisFromWide(std::wstring_view wide, std::string* sjis) {
  sjis->clear();
  if (wide.empty()) return true;
  // Through UTF-8, as every typed name goes: a pasted look-alike (〜 for ～) is taken as the
  // character whose bytes it stands for. A lone surrogate has no UTF-8 form and is refused.
  int size = static_cast<int>(wide.size());
  int n = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), size, nullptr, 0, nullptr,
                              nullptr);
  if (n <= 0) return false;
  std::string utf8(n, '\0');
  WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), size, utf8.data(), n, nullptr,
                      nullptr);
  return Utf8ToSjis(utf8, sjis).ok();
}

std::string Utf8FromWide(std::wstring_view wide) {
  if (wide.empty()) return std::string();
  int size = static_cast<int>(wide.size());
  int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), n, nullptr, nullptr);
  return utf8;
}

}  // namespace ver4conv::win32_form
