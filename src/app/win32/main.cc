// ver4conv-gui.exe: the window on Windows. Start-up ends the program with the PATDAT box, before
// any window, when the Ver4 pattern folder is not set.
//   ver4conv-gui [--system-folder DIR] [--screenshot FILE.png] [--help]
// --screenshot is for the tests: the window then writes its picture when the test asks for it.
#include <windows.h>

#include <shellapi.h>

#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "app/form/gui_arguments.h"
#include "app/messages.h"

#include "app/win32/form1_window.h"
#include "app/win32/wide_text.h"
#include "platform/encoding.h"
#include "platform/memory_reuse.h"
#include "platform/native_file_system.h"
#include "platform/serialized_file_system.h"
#include "platform/system_folder.h"

namespace {

// A window program has no console of its own: the usage goes where its output is redirected,
// else to the console it was started from, else into a box.
void ShowText(const char* utf8, bool error) {
  DWORD which = error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE;
  HANDLE out = GetStdHandle(which);
  DWORD mode = 0, written = 0;
  // Redirected to a file or a pipe, as a script runs it: the bytes as they are.
  if (out != nullptr && out != INVALID_HANDLE_VALUE && !GetConsoleMode(out, &mode) &&
      GetFileType(out) != FILE_TYPE_UNKNOWN) {
    WriteFile(out, utf8, static_cast<DWORD>(strlen(utf8)), &written, nullptr);
    return;
  }
  // Refused as "access denied" when this process has a console already (Wine gives a window
  // program started from a console that console): it is used as it is.
  if (AttachConsole(ATTACH_PARENT_PROCESS) || GetLastError() == ERROR_ACCESS_DENIED) {
    std::wstring wide = ver4conv::win32_form::WideFromUtf8(utf8);
    // The handles a window program was started with need not be the console's, whatever the
    // system put there on attaching: the console's own output is then opened by name.
    HANDLE console = GetStdHandle(which);
    if (console == nullptr || console == INVALID_HANDLE_VALUE || !GetConsoleMode(console, &mode)) {
      console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    }
    if (console != INVALID_HANDLE_VALUE &&
        WriteConsoleW(console, wide.c_str(), static_cast<DWORD>(wide.size()), &written, nullptr))
      return;
  }
  MessageBoxW(nullptr, ver4conv::win32_form::WideFromUtf8(utf8).c_str(), L"ver4conv-gui",
              MB_OK | (error ? MB_ICONEXCLAMATION : MB_ICONINFORMATION));
}

int RunWindow() {
  using namespace ver4conv;
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::string> args;
  for (int i = 1; argv != nullptr && i < argc; ++i)
    args.push_back(win32_form::Utf8FromWide(argv[i]));
  if (argv != nullptr) LocalFree(argv);
  GuiArguments parsed = ParseGuiArguments(args);
  if (parsed.help) {
    ShowText(GuiUsage(), false);
    return 0;
  }
  if (!parsed.error.empty()) {
    ShowText(("ver4conv-gui: " + parsed.error + "\n" + GuiUsage()).c_str(), true);
    return 2;
  }
  const std::string& requested = parsed.system_folder;
  std::wstring screenshot = win32_form::WideFromUtf8(parsed.screenshot);

  wchar_t current[MAX_PATH + 1] = {};
  GetCurrentDirectoryW(MAX_PATH + 1, current);
  SystemFolder system = SetUpSystemFolder(requested, win32_form::Utf8FromWide(current));
  std::unique_ptr<FileSystem> native = NewNativeFileSystem(system.drives);
  // A run converts on several threads; the window's own calls, made while a run waits for the
  // pattern folder and lets the window handle its messages, go beside theirs, or take turns with
  // them where the file system cannot be shared.
  std::optional<SerializedFileSystem> serialized;
  FileSystem& fs = SharedBetweenThreads(*native, &serialized);
  AppState state;
  win32_form::Form1Window window(fs, state, system.windows_name, system.drives, screenshot);
  if (!window.Start()) return 1;
  return window.Run();
}

}  // namespace

int main() {
  ver4conv::KeepFreedMemoryForReuse();
  try {
    return RunWindow();
  } catch (const std::bad_alloc&) {
    // A run says so itself, listing what it wrote; this is memory that ran out outside one.
    ShowText(("ver4conv-gui: " + ver4conv::DisplayText(ver4conv::messages::OutOfMemory()) + "\n")
                 .c_str(),
             true);
    return 3;
  }
}
