#include "platform/windows_api.h"  // first: shellapi.h needs it

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include "platform/console.h"
#include "platform/win32_text.h"

namespace ver4conv {
namespace {

HANDLE HandleOf(std::FILE* stream) {
  intptr_t handle = _get_osfhandle(_fileno(stream));
  return reinterpret_cast<HANDLE>(handle);
}

bool IsConsole(std::FILE* stream) {
  DWORD mode = 0;
  return GetConsoleMode(HandleOf(stream), &mode) != 0;
}

bool redirected_as_utf8 = false;

constexpr UINT kShiftJis = 932;

// Whether a person reading the file or pipe on this machine expects Shift-JIS: the console's
// output code page (chcp) is 932, or without a console the ANSI code page, which Notepad and
// `type` assume, is. A code page without Japanese would turn every message into "?", so any
// other machine is given UTF-8.
bool ReadersExpectShiftJis() {
  UINT code_page = GetConsoleOutputCP();
  return (code_page != 0 ? code_page : GetACP()) == kShiftJis;
}

// `wide` in code page 932; a character it lacks becomes its default character, as with the
// system's own tools.
std::string InShiftJis(std::wstring_view wide) {
  if (wide.empty()) return std::string();
  int size = static_cast<int>(wide.size());
  int n = WideCharToMultiByte(kShiftJis, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return std::string();
  std::string bytes(n, '\0');
  WideCharToMultiByte(kShiftJis, 0, wide.data(), size, bytes.data(), n, nullptr, nullptr);
  return bytes;
}

}  // namespace

std::vector<std::string> CommandLineArguments(int, char**) {
  std::vector<std::string> args;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return args;
  for (int i = 1; i < count; ++i) {
    std::string utf8;
    // A unit that is no character (a lone surrogate) cannot name a file; shown as U+FFFD, the
    // argument is refused later as a name that does not exist.
    if (!win32::WideToUtf8(wide[i], &utf8)) utf8 = win32::ShownUtf8(wide[i]);
    args.push_back(utf8);
  }
  LocalFree(wide);
  return args;
}

bool IsTerminal(std::FILE* stream) { return IsConsole(stream); }

void WriteText(std::FILE* stream, std::string_view utf8) {
  std::wstring wide;
  if (!win32::Utf8ToWide(utf8, &wide)) wide.assign(utf8.begin(), utf8.end());
  std::fflush(stream);
  if (IsConsole(stream)) {
    DWORD written = 0;
    WriteConsoleW(HandleOf(stream), wide.data(), static_cast<DWORD>(wide.size()), &written,
                  nullptr);
    return;
  }
  // Redirected: the bytes exactly as chosen here, with no "\n" turned into "\r\n" on the way.
  _setmode(_fileno(stream), _O_BINARY);
  if (redirected_as_utf8 || !ReadersExpectShiftJis()) {
    std::fwrite(utf8.data(), 1, utf8.size(), stream);
    return;
  }
  std::wstring lines;
  for (size_t i = 0; i < wide.size(); ++i) {
    if (wide[i] == L'\n' && (i == 0 || wide[i - 1] != L'\r')) lines += L'\r';
    lines += wide[i];
  }
  std::string bytes = InShiftJis(lines);
  std::fwrite(bytes.data(), 1, bytes.size(), stream);
}

void WriteRedirectedTextAsUtf8() { redirected_as_utf8 = true; }

}  // namespace ver4conv
