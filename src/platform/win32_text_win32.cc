#include "platform/win32_text.h"

#include <string>

namespace ver4conv::win32 {
namespace {

constexpr UINT kShiftJis = 932;

bool ToWide(UINT code_page, std::string_view in, std::wstring* out) {
  out->clear();
  if (in.empty()) return true;
  int n = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, in.data(),
                              static_cast<int>(in.size()), nullptr, 0);
  if (n <= 0) return false;
  out->resize(n);
  return MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, in.data(),
                             static_cast<int>(in.size()), out->data(), n) == n;
}

bool FromWide(UINT code_page, std::wstring_view in, std::string* out) {
  out->clear();
  if (in.empty()) return true;
  // UTF-8 rejects lone surrogates; code page 932 must also refuse "best fit" look-alikes and
  // say when it would put its default character in place of one it lacks.
  DWORD flags = code_page == CP_UTF8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
  BOOL used_default = FALSE;
  BOOL* used = code_page == CP_UTF8 ? nullptr : &used_default;
  int n = WideCharToMultiByte(code_page, flags, in.data(), static_cast<int>(in.size()), nullptr, 0,
                              nullptr, used);
  if (n <= 0 || used_default) return false;
  out->resize(n);
  n = WideCharToMultiByte(code_page, flags, in.data(), static_cast<int>(in.size()), out->data(), n,
                          nullptr, used);
  return n == static_cast<int>(out->size()) && !used_default;
}

}  // namespace

bool Utf8ToWide(std::string_view utf8, std::wstring* out) { return ToWide(CP_UTF8, utf8, out); }
bool WideToUtf8(std::wstring_view wide, std::string* out) { return FromWide(CP_UTF8, wide, out); }
bool SjisToWide(std::string_view sjis, std::wstring* out) { return ToWide(kShiftJis, sjis, out); }
bool WideToSjis(std::wstring_view wide, std::string* out) { return FromWide(kShiftJis, wide, out); }

std::string ShownUtf8(std::wstring_view wide) {
  std::string out;
  if (wide.empty()) return out;
  int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                              nullptr, nullptr);
  if (n <= 0) return out;
  out.resize(n);
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                      nullptr, nullptr);
  return out;
}

std::string ErrorText(DWORD error) {
  wchar_t* buffer = nullptr;
  DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = n > 0 && buffer != nullptr ? std::wstring(buffer, n) : std::wstring();
  if (buffer != nullptr) LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' '))
    text.pop_back();
  std::string sjis;
  if (text.empty() || !WideToSjis(text, &sjis)) return "error " + std::to_string(error);
  return sjis;
}

Status Error(const std::string& file, DWORD error) { return Status::Error(file, ErrorText(error)); }

}  // namespace ver4conv::win32
