// ver4conv-gui.exe: the window on Windows. Start-up ends the program with the PATDAT box, before
// any window, when the Ver4 pattern folder is not set.
//   ver4conv-gui [--system-folder DIR] [--screenshot FILE.png]
// --screenshot is for the tests: the window then writes its picture when the test asks for it.
#include <windows.h>

#include <shellapi.h>

#include <memory>
#include <string>

#include "app/win32/form1_window.h"
#include "app/win32/wide_text.h"
#include "platform/native_file_system.h"
#include "platform/system_folder.h"

int main() {
  using namespace ver4conv;
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::string requested;
  std::wstring screenshot;
  for (int i = 1; argv != nullptr && i + 1 < argc; ++i) {
    std::wstring option = argv[i];
    if (option == L"--system-folder")
      requested = win32_form::Utf8FromWide(argv[++i]);
    else if (option == L"--screenshot")
      screenshot = argv[++i];
  }
  if (argv != nullptr) LocalFree(argv);

  wchar_t current[MAX_PATH + 1] = {};
  GetCurrentDirectoryW(MAX_PATH + 1, current);
  SystemFolder system = SetUpSystemFolder(requested, win32_form::Utf8FromWide(current));
  std::unique_ptr<FileSystem> fs = NewNativeFileSystem(system.drives);
  AppState state;
  win32_form::Form1Window window(*fs, state, system.windows_name, system.drives, screenshot);
  if (!window.Start()) return 1;
  return window.Run();
}
