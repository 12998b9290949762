#include "platform/win32_text.h"

#include "platform/error_texts.h"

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

namespace {

// The system's text for `error` in the language `language` (0: the user's), as Shift-JIS; empty
// when it has none there or none that Shift-JIS can hold.
std::string SystemText(DWORD error, DWORD language) {
  wchar_t* buffer = nullptr;
  DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, language, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = n > 0 && buffer != nullptr ? std::wstring(buffer, n) : std::wstring();
  if (buffer != nullptr) LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' '))
    text.pop_back();
  std::string sjis;
  if (text.empty() || !WideToSjis(text, &sjis)) return "";
  return sjis;
}

// Our own text for the common failures, for a system that has no Japanese texts.
std::string CommonCause(DWORD error) {
  const ErrorTexts& t = Errors();
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return Cause(t.not_found);
    case ERROR_PATH_NOT_FOUND:
      return Cause(t.path_not_found);
    case ERROR_ACCESS_DENIED:
      return Cause(t.access_denied);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return Cause(t.no_space);
    case ERROR_WRITE_PROTECT:
      return Cause(t.read_only);
    case ERROR_DIRECTORY:
      return Cause(t.not_a_folder);
    case ERROR_FILENAME_EXCED_RANGE:
      return Cause(t.name_too_long);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return Cause(t.exists);
    case ERROR_DIR_NOT_EMPTY:
      return Cause(t.folder_not_empty);
    case ERROR_SHARING_VIOLATION:
      return Cause(t.in_use);
    default:
      return "";
  }
}

}  // namespace

std::string ErrorText(DWORD error) {
  std::string text = SystemText(error, MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN));
  if (text.empty()) text = CommonCause(error);
  if (!text.empty()) return text;
  // A rare failure on a system without Japanese texts: its number, and its text in the user's
  // language.
  std::string number = Cause(Errors().system_error, {std::to_string(error)});
  std::string shown = SystemText(error, 0);
  return shown.empty() ? number : number + ": " + shown;
}

Status Error(const std::string& file, DWORD error) { return Status::Error(file, ErrorText(error)); }

}  // namespace ver4conv::win32
