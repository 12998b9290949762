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
  if (IsConsole(stream)) {
    std::wstring wide;
    if (!win32::Utf8ToWide(utf8, &wide)) wide.assign(utf8.begin(), utf8.end());
    std::fflush(stream);
    DWORD written = 0;
    WriteConsoleW(HandleOf(stream), wide.data(), static_cast<DWORD>(wide.size()), &written,
                  nullptr);
    return;
  }
  // Redirected: the UTF-8 bytes as they are, with no "\n" turned into "\r\n" on the way.
  std::fflush(stream);
  _setmode(_fileno(stream), _O_BINARY);
  std::fwrite(utf8.data(), 1, utf8.size(), stream);
}

}  // namespace ver4conv
