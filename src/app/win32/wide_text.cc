#include "app/win32/wide_text.h"

#include <windows.h>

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
  BOOL used_default = FALSE;
  int size = static_cast<int>(wide.size());
  int n = WideCharToMultiByte(kShiftJis, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr, 0,
                              nullptr, &used_default);
  if (n <= 0 || used_default) return false;
  sjis->resize(n);
  WideCharToMultiByte(kShiftJis, WC_NO_BEST_FIT_CHARS, wide.data(), size, sjis->data(), n, nullptr,
                      &used_default);
  // A character with no Shift-JIS form of its own would come back as another one.
  return !used_default && WideFromSjis(*sjis) == wide;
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
