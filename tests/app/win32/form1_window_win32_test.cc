// The Win32 window as a separate process, driven through its controls as a user's clicks would
// drive it: typed names, Execute clicked (BM_CLICK), the message line read back, and the
// converted files checked. Also writes the window's picture beside the build.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/win32/control_ids.h"
#include "support/run_process.h"
#include "support/test_folder.h"
#include "support/wide_text_win32.h"

namespace ver4conv {
namespace {

namespace ids = win32_form;

const wchar_t kTitle[] = L"Ｖｅｒ４ -> 旧Ｖｅｒ （個別）変換プログラム";

using testing::Utf8FromWide;
using testing::Wide;

std::wstring TextOf(HWND control) {
  wchar_t buffer[512] = {};
  SendMessageW(control, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(buffer));
  return buffer;
}

// The program with its window up, ended when the test ends.
class RunningWindow {
 public:
  // Started in `folder`, which its folder lists then show.
  RunningWindow(const std::string& folder, const std::string& system_folder,
                const std::string& screenshot) {
    std::wstring command = L"\"" + Wide(VER4CONV_GUI) + L"\" --system-folder \"" +
                           Wide(system_folder) + L"\" --screenshot \"" + Wide(screenshot) + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        Wide(folder).c_str(), &startup, &process_))
      return;
    // Until the form is shown, or a box of the program's comes up instead. The program starts in
    // a few seconds even on a loaded machine; past the bound, what was there instead is kept.
    for (int waited = 0; waited < 300 && window_ == nullptr && box_ == nullptr; ++waited) {
      window_ = FindWindowW(L"ver4conv.Form1", kTitle);
      if (window_ != nullptr && !IsWindowVisible(window_)) window_ = nullptr;
      box_ = FindWindowW(L"#32770", kTitle);
      if (window_ == nullptr && box_ == nullptr) Sleep(100);
    }
    if (window_ == nullptr && box_ == nullptr) seen_ = WhatIsThere();
  }
  ~RunningWindow() {
    if (process_.hProcess == nullptr) return;
    if (window_ != nullptr) PostMessageW(window_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_.hProcess, 20000) != WAIT_OBJECT_0)
      TerminateProcess(process_.hProcess, 1);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  HWND window() const { return window_; }
  HWND box() const { return box_; }
  HWND control(int id) const { return GetDlgItem(window_, id); }
  // What a test says when the window did not come up: the program's state and the windows that
  // the desktop holds instead.
  const std::string& seen() const { return seen_; }
  // The exit status once the program has ended, or -1 while it runs.
  int ExitStatus(DWORD wait_ms) const {
    DWORD status = 0;
    if (WaitForSingleObject(process_.hProcess, wait_ms) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(process_.hProcess, &status))
      return -1;
    return static_cast<int>(status);
  }

 private:
  PROCESS_INFORMATION process_ = {};
  HWND window_ = nullptr;
  HWND box_ = nullptr;
  std::string seen_;

  std::string WhatIsThere() const {
    std::string text = process_.hProcess == nullptr ? "the program did not start"
                       : ExitStatus(0) == -1
                           ? "the program runs"
                           : "the program ended with " + std::to_string(ExitStatus(0));
    text += "; top-level windows:";
    EnumWindows(
        [](HWND window, LPARAM list) -> BOOL {
          wchar_t name[128] = {}, title[128] = {};
          GetClassNameW(window, name, 128);
          GetWindowTextW(window, title, 128);
          DWORD process = 0;
          GetWindowThreadProcessId(window, &process);
          *reinterpret_cast<std::string*>(list) += " [" + Utf8FromWide(name) + " \"" +
                                                   Utf8FromWide(title) + "\" " +
                                                   (IsWindowVisible(window) ? "shown" : "hidden") +
                                                   ", process " + std::to_string(process) + "]";
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&text));
    return text;
  }
};

TEST(Form1WindowTest, ExecuteClickedOnTypedNamesConvertsTheDataSet) {
  testing::TestFolder folder;
  std::string pattern_folder = folder.Native("PAT4") + "\\";
  folder.Write("SYS/Patdat32.ini", "x\r\n" + pattern_folder + "\r\n");
  folder.MakeFolder("PAT4");
  folder.Write("SITE/X1.TXT", "1,1.50,,\r\n");
  folder.Write("SITE/X14.TXT", "1,1.00,2.65,1.80\r\n");
  folder.MakeFolder("OUT");  // present, so that no question comes between the click and the end

  RunningWindow gui(folder.native(), folder.Native("SYS"), VER4CONV_WIN32_SCREENSHOT);
  ASSERT_NE(gui.window(), nullptr) << "the window did not come up: " << gui.seen();
  EXPECT_EQ(TextOf(gui.control(ids::kCommand1)), L"実  行(&E)");
  EXPECT_EQ(TextOf(gui.control(ids::kLabel3)), L"");
  SendMessageW(gui.control(ids::kText2), WM_SETTEXT, 0,
               reinterpret_cast<LPARAM>(Wide(folder.Native("SITE")).c_str()));
  SendMessageW(gui.control(ids::kText1), WM_SETTEXT, 0,
               reinterpret_cast<LPARAM>(Wide(folder.Native("OUT")).c_str()));
  // Returns when the click's handler has: the whole run.
  SendMessageW(gui.control(ids::kCommand1), BM_CLICK, 0, 0);

  EXPECT_EQ(TextOf(gui.control(ids::kLabel3)), L"変換が正常に終了しました。");
  EXPECT_EQ(folder.Read("OUT/MITUDO.txt"), "  1,   1.00,2.65,1.80,   ,           \r\n");
  EXPECT_TRUE(folder.Has("OUT/N1.txt"));
  EXPECT_FALSE(folder.Has("OUT/X1.TXT"));
  EXPECT_TRUE(folder.Has("SITE/X1.TXT"));
  EXPECT_TRUE(IsWindowEnabled(gui.control(ids::kCommand1)));

  // The picture for people to look at, with the names and the result on it.
  EXPECT_NE(SendMessageW(gui.window(), ids::kScreenshotMessage, 0, 0), 0);

  SendMessageW(gui.control(ids::kCommand2), BM_CLICK, 0, 0);
  EXPECT_EQ(gui.ExitStatus(20000), 0);
}

// A control's place in the window's client area.
RECT PlaceOf(HWND window, HWND control) {
  RECT place;
  GetWindowRect(control, &place);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

// The control that has the focus in the program's window.
HWND FocusOf(HWND window) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof(info);
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

// Every control of a frame lies inside it and below its title; the frames keep clear of each
// other and of the buttons. Then a run started with a mouse click on Execute (which takes the
// focus, and is turned off for the run) ends with the focus back on it, not on Exit.
TEST(Form1WindowTest, ControlsClearOfFrameTitlesAndFocusBackAfterAClick) {
  testing::TestFolder folder;
  folder.Write("SYS/Patdat32.ini", "x\r\n" + folder.Native("PAT4") + "\\\r\n");
  folder.MakeFolder("PAT4");
  folder.Write("SITE/X1.TXT", "1,1.50,,\r\n");
  folder.MakeFolder("OUT");
  RunningWindow gui(folder.native(), folder.Native("SYS"), folder.Native("unused.png"));
  ASSERT_NE(gui.window(), nullptr) << "the window did not come up: " << gui.seen();

  int title = static_cast<int>(SendMessageW(gui.window(), ids::kTitleHeightMessage, 0, 0));
  ASSERT_GT(title, 0);
  struct Frame {
    int frame;
    std::vector<int> controls;
  } frames[] = {{ids::kFrame2, {ids::kDir2, ids::kDrive2}},
                {ids::kFrame1, {ids::kDir1, ids::kDrive1}},
                {ids::kFrame3, {ids::kLabel3}}};
  for (const Frame& f : frames) {
    RECT frame = PlaceOf(gui.window(), gui.control(f.frame));
    for (int id : f.controls) {
      SCOPED_TRACE(id);
      RECT place = PlaceOf(gui.window(), gui.control(id));
      EXPECT_GE(place.top, frame.top + title);
      EXPECT_GE(place.left, frame.left);
      EXPECT_LE(place.right, frame.right);
      EXPECT_LE(place.bottom, frame.bottom);
    }
  }
  // Every text whole in the font the window chose for this DPI (Noto CJK or Wine's fallbacks
  // here; Meiryo UI, Yu Gothic UI or MS UI Gothic on a Japanese Windows).
  SendMessageW(gui.control(ids::kLabel3), WM_SETTEXT, 0,
               reinterpret_cast<LPARAM>(L"只今変換中！　しばらくお待ちください。"));
  EXPECT_EQ(SendMessageW(gui.window(), ids::kCutTextsMessage, 0, 0), 0);
  RECT message = PlaceOf(gui.window(), gui.control(ids::kFrame3));
  EXPECT_LT(PlaceOf(gui.window(), gui.control(ids::kFrame1)).bottom, message.top);
  EXPECT_LT(PlaceOf(gui.window(), gui.control(ids::kFrame2)).bottom, message.top);
  EXPECT_LT(message.bottom, PlaceOf(gui.window(), gui.control(ids::kCommand1)).top);

  SendMessageW(gui.control(ids::kText2), WM_SETTEXT, 0,
               reinterpret_cast<LPARAM>(Wide(folder.Native("SITE")).c_str()));
  SendMessageW(gui.control(ids::kText1), WM_SETTEXT, 0,
               reinterpret_cast<LPARAM>(Wide(folder.Native("OUT")).c_str()));
  HWND execute = gui.control(ids::kCommand1);
  // Only the active window's thread has a focus: the program's window is made the active one.
  SetForegroundWindow(gui.window());
  for (int waited = 0; waited < 50 && FocusOf(gui.window()) == nullptr; ++waited) Sleep(100);
  ASSERT_EQ(FocusOf(gui.window()), gui.control(ids::kText2));
  SendMessageW(execute, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageW(execute, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));  // returns after the whole run
  EXPECT_EQ(TextOf(gui.control(ids::kLabel3)), L"変換が正常に終了しました。");
  EXPECT_NE(FocusOf(gui.window()), gui.control(ids::kCommand2));
  EXPECT_EQ(FocusOf(gui.window()), execute);

  // A larger window gives the lists its room; the buttons stay centred below the frames.
  RECT dir1 = PlaceOf(gui.window(), gui.control(ids::kDir1));
  RECT button = PlaceOf(gui.window(), execute);
  RECT outer;
  GetWindowRect(gui.window(), &outer);
  SetWindowPos(gui.window(), nullptr, 0, 0, outer.right - outer.left + 200,
               outer.bottom - outer.top + 100, SWP_NOMOVE | SWP_NOZORDER);
  RECT grown = PlaceOf(gui.window(), gui.control(ids::kDir1));
  EXPECT_EQ(grown.bottom - grown.top, dir1.bottom - dir1.top + 100);
  EXPECT_EQ(grown.right - grown.left, dir1.right - dir1.left + 100);
  EXPECT_EQ(PlaceOf(gui.window(), execute).left, button.left + 100);
  EXPECT_EQ(PlaceOf(gui.window(), execute).top, button.top + 100);
  RECT frame1 = PlaceOf(gui.window(), gui.control(ids::kFrame1));
  EXPECT_LE(grown.right, frame1.right);
  EXPECT_LT(frame1.bottom, PlaceOf(gui.window(), gui.control(ids::kFrame3)).top);
}

// The text of a list box's line.
std::wstring LineOf(HWND list, int line) {
  LRESULT length = SendMessageW(list, LB_GETTEXTLEN, line, 0);
  if (length <= 0) return L"";
  std::wstring text(length + 1, L'\0');
  SendMessageW(list, LB_GETTEXT, line, reinterpret_cast<LPARAM>(text.data()));
  text.resize(length);
  return text;
}

// A click (or a double-click) on a line of a list box, with the mouse put there as a user's
// would be.
void ClickLine(HWND list, int line, bool twice) {
  SendMessageW(list, LB_SETTOPINDEX, line, 0);
  int top = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
  int height = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
  POINT at = {5, (line - top) * height + height / 2};
  POINT screen = at;
  ClientToScreen(list, &screen);
  SetCursorPos(screen.x, screen.y);
  LPARAM where = MAKELPARAM(at.x, at.y);
  SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, where);
  SendMessageW(list, WM_LBUTTONUP, 0, where);
  if (!twice) return;
  SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, where);
  SendMessageW(list, WM_LBUTTONUP, 0, where);
}

// A folder whose name has no Shift-JIS form is listed last, greyed (its item data says so), and
// neither a click nor a double-click picks it: the selection stays on the line that had it.
TEST(Form1WindowTest, FolderWithoutAShiftJisNameIsGreyedAndCannotBePicked) {
  testing::TestFolder folder;
  folder.Write("SYS/Patdat32.ini", "x\r\n" + folder.Native("PAT4") + "\\\r\n");
  folder.MakeFolder("PAT4");
  folder.MakeFolder("SITE");
  folder.MakeFolder("price \xE2\x82\xAC");
  RunningWindow gui(folder.native(), folder.Native("SYS"), folder.Native("unused.png"));
  ASSERT_NE(gui.window(), nullptr) << "the window did not come up: " << gui.seen();

  HWND list = gui.control(ids::kDir2);
  int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  ASSERT_GE(count, 4);
  int last = count - 1;
  EXPECT_EQ(LineOf(list, last).substr(LineOf(list, last).find(L'[')), L"[+] price €");
  EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, last, 0), ids::kDisabledFolderLine);
  int site = -1;
  for (int line = 0; line < last; ++line) {
    EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, line, 0), 0) << line;
    if (LineOf(list, line).ends_with(L"[+] SITE")) site = line;
  }
  ASSERT_GE(site, 0);

  ClickLine(list, site, false);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), site);
  ClickLine(list, last, false);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), site);
  // Opening the selected line instead would put SITE into the box.
  ClickLine(list, last, true);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), site);
  EXPECT_EQ(TextOf(gui.control(ids::kText2)), L"");
}

// Enter in a name box runs the conversion; a run with notices ends in the results dialog: over
// the window, within the screen, its list holding a row per addition, group heading and shown
// notice (the model's rows), every text whole; the line says the run succeeded while it is up.
TEST(Form1WindowTest, EnterRunsAndNoticesComeInTheResultsDialog) {
  testing::TestFolder folder;
  folder.Write("SYS/Patdat32.ini", "x\r\n" + folder.Native("PAT4") + "\\\r\n");
  folder.MakeFolder("PAT4");
  folder.Write("SITE/X1.TXT", "1,1.50,,\r\n");
  std::string x14;
  for (int record = 1; record <= 30; ++record)
    x14 += std::to_string(record) + ",123456789,2.65,1.80\r\n";
  folder.Write("SITE/X14.TXT", x14);
  folder.MakeFolder("OUT");
  RunningWindow gui(folder.native(), folder.Native("SYS"), folder.Native("unused.png"));
  ASSERT_NE(gui.window(), nullptr) << "the window did not come up";
  SendMessageW(gui.control(ids::kText2), WM_SETTEXT, 0,
               reinterpret_cast<LPARAM>(Wide(folder.Native("SITE")).c_str()));
  SendMessageW(gui.control(ids::kText1), WM_SETTEXT, 0,
               reinterpret_cast<LPARAM>(Wide(folder.Native("OUT")).c_str()));
  SetForegroundWindow(gui.window());
  for (int waited = 0; waited < 50 && FocusOf(gui.window()) == nullptr; ++waited) Sleep(100);
  ASSERT_EQ(FocusOf(gui.window()), gui.control(ids::kText2));
  PostMessageW(gui.control(ids::kText2), WM_KEYDOWN, VK_RETURN, 0);
  HWND results = nullptr;
  for (int waited = 0; waited < 200 && results == nullptr; ++waited) {
    results = FindWindowW(L"ver4conv.Results", nullptr);
    if (results != nullptr && !IsWindowVisible(results)) results = nullptr;
    if (results == nullptr) Sleep(100);
  }
  ASSERT_NE(results, nullptr) << "no results dialog";
  EXPECT_TRUE(folder.Has("OUT/MITUDO.txt"));
  EXPECT_EQ(TextOf(gui.control(ids::kLabel3)), L"変換が正常に終了しました。");
  EXPECT_EQ(GetWindow(results, GW_OWNER), gui.window());
  RECT place;
  GetWindowRect(results, &place);
  EXPECT_GE(place.top, 0);
  EXPECT_LE(place.bottom, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_LE(place.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(TextOf(GetDlgItem(results, ids::kResultsSummary)),
            L"旧Ver の辞書に追加した項目: 0 件、注意: 30 件");
  // One heading, the first 20 notices, the line that counts the other 10.
  EXPECT_EQ(SendMessageW(GetDlgItem(results, ids::kResultsList), LB_GETCOUNT, 0, 0), 22);
  EXPECT_EQ(SendMessageW(results, ids::kCutTextsMessage, 0, 0), 0);
  PostMessageW(results, WM_COMMAND, IDCANCEL, 0);
  for (int waited = 0; waited < 50 && IsWindow(results); ++waited) Sleep(100);
  EXPECT_FALSE(IsWindow(results));
  SendMessageW(gui.control(ids::kCommand2), BM_CLICK, 0, 0);
  EXPECT_EQ(gui.ExitStatus(20000), 0);
}

// --help prints the usage where the output goes and opens no window.
TEST(Form1WindowTest, HelpPrintsTheUsage) {
  testing::ProcessResult run = testing::RunProcess(VER4CONV_GUI, {"--help"});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_NE(run.out.find("使い方: ver4conv-gui"), std::string::npos) << run.out;
  EXPECT_EQ(FindWindowW(L"ver4conv.Form1", kTitle), nullptr);
}

// The first-run dialog, once it has come up after the PATDAT box.
HWND WaitForSetupDialog() {
  for (int waited = 0; waited < 200; ++waited) {
    HWND dialog = FindWindowW(L"ver4conv.Setup", nullptr);
    if (dialog != nullptr && IsWindowVisible(dialog)) return dialog;
    Sleep(100);
  }
  return nullptr;
}

TEST(Form1WindowTest, WithoutThePatdatSettingCancellingTheSetupEndsBeforeAnyWindow) {
  testing::TestFolder folder;
  folder.MakeFolder("SYS");
  RunningWindow gui(folder.native(), folder.Native("SYS"), folder.Native("unused.png"));
  // The start-up box comes, the form never; after OK the setup dialog, whose Cancel ends it.
  ASSERT_NE(gui.box(), nullptr);
  EXPECT_EQ(gui.window(), nullptr);
  PostMessageW(gui.box(), WM_COMMAND, IDOK, 0);
  HWND dialog = WaitForSetupDialog();
  ASSERT_NE(dialog, nullptr);
  PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  EXPECT_EQ(gui.ExitStatus(20000), 1);
  EXPECT_FALSE(folder.Has("SYS/Patdat32.ini"));
}

TEST(Form1WindowTest, WithoutThePatdatSettingTheSetupDialogWritesTheSettings) {
  testing::TestFolder folder;
  folder.MakeFolder("SYS");
  folder.MakeFolder("PAT4");
  for (const char* dictionary : {"MAJIRI.TXT", "SHITU.TXT", "KISHITU.TXT"})
    folder.Write(std::string("OLD/") + dictionary, "");
  RunningWindow gui(folder.native(), folder.Native("SYS"), folder.Native("unused.png"));
  ASSERT_NE(gui.box(), nullptr);
  PostMessageW(gui.box(), WM_COMMAND, IDOK, 0);
  HWND dialog = WaitForSetupDialog();
  ASSERT_NE(dialog, nullptr);
  // The explanation whole, every label and button whole, in the dialog's font.
  EXPECT_EQ(SendMessageW(dialog, ids::kCutTextsMessage, 0, 0), 0);
  RECT frame;
  GetWindowRect(dialog, &frame);
  EXPECT_LE(frame.bottom - frame.top, GetSystemMetrics(SM_CYSCREEN));

  // OK with the fields empty: a box over the dialog names the field, and after it the dialog is
  // still up with the focus in that field.
  PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  HWND box = nullptr;
  for (int waited = 0; waited < 100 && box == nullptr; ++waited) {
    box = FindWindowW(L"#32770", kTitle);
    if (box == nullptr) Sleep(100);
  }
  ASSERT_NE(box, nullptr) << "no box for the empty field";
  EXPECT_EQ(GetWindow(box, GW_OWNER), dialog);
  EXPECT_EQ(TextOf(GetDlgItem(box, 0xFFFF)), L"Ver4 のパターンフォルダが入力されていません。");
  SendMessageW(box, WM_COMMAND, IDOK, 0);
  for (int waited = 0; waited < 50 && IsWindow(box); ++waited) Sleep(100);
  EXPECT_TRUE(IsWindow(dialog));
  EXPECT_EQ(FocusOf(dialog), GetDlgItem(dialog, ids::kSetupVer4Folder));
  EXPECT_FALSE(folder.Has("SYS/Patdat32.ini"));

  SendMessageW(GetDlgItem(dialog, ids::kSetupVer4Folder), WM_SETTEXT, 0,
               reinterpret_cast<LPARAM>(Wide(folder.Native("PAT4")).c_str()));
  SendMessageW(GetDlgItem(dialog, ids::kSetupOldFolder), WM_SETTEXT, 0,
               reinterpret_cast<LPARAM>(Wide(folder.Native("OLD")).c_str()));
  PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  HWND window = nullptr;
  for (int waited = 0; waited < 200 && window == nullptr; ++waited) {
    window = FindWindowW(L"ver4conv.Form1", kTitle);
    if (window != nullptr && !IsWindowVisible(window)) window = nullptr;
    if (window == nullptr) Sleep(100);
  }
  ASSERT_NE(window, nullptr) << "the window did not come up after the setup";
  EXPECT_EQ(folder.Read("SYS/Patdat32.ini"), "[PATDAT]\r\n" + folder.Native("PAT4") + "\\\r\n");
  EXPECT_EQ(folder.Read("SYS/Patdat.ini"), "[PATDAT]\r\n" + folder.Native("OLD") + "\\\r\n");
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(gui.ExitStatus(20000), 0);
}

}  // namespace
}  // namespace ver4conv
