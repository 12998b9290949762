// ver4conv-gui --help started from a console (cmd.exe's, say) prints its usage to that console, as
// a command-line program would, and opens no box.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The text of the whole screen buffer of this process's console.
std::wstring ConsoleText(HANDLE console) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(console, &info)) return L"";
  std::wstring text(static_cast<size_t>(info.dwSize.X) * info.dwSize.Y, L' ');
  DWORD read = 0;
  ReadConsoleOutputCharacterW(console, text.data(), static_cast<DWORD>(text.size()), COORD{0, 0},
                              &read);
  text.resize(read);
  return text;
}

TEST(GuiHelpConsoleTest, StartedFromAConsoleTheUsageGoesToThatConsole) {
  // A console of this process's own, as cmd.exe has; the handles the other tests print to stay.
  HANDLE saved[3] = {GetStdHandle(STD_INPUT_HANDLE), GetStdHandle(STD_OUTPUT_HANDLE),
                     GetStdHandle(STD_ERROR_HANDLE)};
  FreeConsole();
  ASSERT_TRUE(AllocConsole());
  HANDLE console =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(console, INVALID_HANDLE_VALUE);

  // Started as cmd.exe starts a window program: no handles of its own.
  const std::string gui = VER4CONV_GUI;
  std::wstring program(gui.size(), L'\0');
  program.resize(MultiByteToWideChar(CP_UTF8, 0, gui.data(), static_cast<int>(gui.size()),
                                     program.data(), static_cast<int>(program.size())));
  std::wstring command = L"\"" + program + L"\" --help";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &process));
  // A box would wait for its OK: then the program is ended and the test fails.
  bool ended = WaitForSingleObject(process.hProcess, 20000) == WAIT_OBJECT_0;
  if (!ended) TerminateProcess(process.hProcess, 9);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  std::wstring text = ConsoleText(console);
  CloseHandle(console);
  FreeConsole();
  SetStdHandle(STD_INPUT_HANDLE, saved[0]);
  SetStdHandle(STD_OUTPUT_HANDLE, saved[1]);
  SetStdHandle(STD_ERROR_HANDLE, saved[2]);

  EXPECT_TRUE(ended) << "ver4conv-gui --help did not end (a box?)";
  EXPECT_EQ(code, 0u);
  EXPECT_NE(text.find(L"使い方: ver4conv-gui"), std::wstring::npos);
}

}  // namespace
