// The Win32 window in the test's own process and thread, driven through its own message loop: the
// keys reach it as the system would deliver them to the focused control, so that no other
// program's window can take them, as it can when they are posted from another process.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/win32/control_ids.h"
#include "app/win32/form1_window.h"
#include "platform/native_file_system.h"
#include "platform/system_folder.h"
#include "support/test_folder.h"
#include "support/wide_text_win32.h"

namespace ver4conv {
namespace {

namespace ids = win32_form;

const wchar_t kTitle[] = L"Ｖｅｒ４ -> 旧Ｖｅｒ （個別）変換プログラム";

using testing::Wide;

// A top-level window of this thread of the class `name` with the title `title` (any when null).
HWND ThreadWindow(const wchar_t* name, const wchar_t* title) {
  struct Wanted {
    const wchar_t *name, *title;
    HWND found = nullptr;
  } wanted{name, title};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM param) -> BOOL {
        auto* w = reinterpret_cast<Wanted*>(param);
        wchar_t name[64] = {}, title[128] = {};
        GetClassNameW(window, name, 64);
        GetWindowTextW(window, title, 128);
        if (std::wstring(name) != w->name || (w->title && std::wstring(title) != w->title) ||
            !IsWindowVisible(window))
          return TRUE;
        w->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&wanted));
  return wanted.found;
}

// Steps run one a tick of a timer of this thread, from inside the window's loop (or a box's):
// each returns true when done, false to be tried again at the next tick. Past the bound every
// window of the thread is closed, so that a step that never comes true fails the test instead
// of hanging it.
class Steps {
 public:
  using Step = std::function<bool()>;
  explicit Steps(std::vector<Step> steps) : steps_(std::move(steps)) {
    current_ = this;
    timer_ = SetTimer(nullptr, 0, 20, &Steps::Tick);
  }
  ~Steps() {
    KillTimer(nullptr, timer_);
    current_ = nullptr;
  }
  size_t done() const { return next_; }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    Steps* self = current_;
    if (self == nullptr || self->busy_) return;
    self->busy_ = true;  // a step that opens a box is not entered again from the box's loop
    if (self->next_ < self->steps_.size() && self->steps_[self->next_]()) {
      ++self->next_;
    } else if (++self->ticks_ > 500) {
      EnumThreadWindows(
          GetCurrentThreadId(),
          [](HWND window, LPARAM) -> BOOL {
            if (IsWindowVisible(window)) PostMessageW(window, WM_CLOSE, 0, 0);
            return TRUE;
          },
          0);
    }
    self->busy_ = false;
  }

  static inline Steps* current_ = nullptr;
  std::vector<Step> steps_;
  size_t next_ = 0;
  int ticks_ = 0;
  bool busy_ = false;
  UINT_PTR timer_ = 0;
};

class Form1WindowInProcessTest : public ::testing::Test {
 protected:
  Form1WindowInProcessTest() {
    folder_.Write("SYS/Patdat32.ini", "x\r\n" + folder_.Native("PAT4") + "\\\r\n");
    folder_.MakeFolder("PAT4");
    folder_.Write("SITE/X1.TXT", "1,1.50,,\r\n");
    folder_.Write("SITE/X14.TXT", "1,1.00,2.65,1.80\r\n");
    system_ = SetUpSystemFolder(folder_.Native("SYS"), folder_.native());
    fs_ = NewNativeFileSystem(system_.drives);
  }

  ~Form1WindowInProcessTest() override {
    // The window's end asks the thread to quit (the program's end): a test after this one in the
    // same thread must not meet that request in its own loop.
    window_.reset();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }

  // Start-up, and the window it made (hidden until Run).
  bool Start() {
    window_ = std::make_unique<win32_form::Form1Window>(*fs_, state_, system_.windows_name,
                                                        system_.drives, L"");
    if (!window_->Start()) return false;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) -> BOOL {
          wchar_t name[64] = {};
          GetClassNameW(window, name, 64);
          if (std::wstring(name) != L"ver4conv.Form1") return TRUE;
          *reinterpret_cast<HWND*>(found) = window;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&form_));
    return form_ != nullptr;
  }

  HWND Control(int id) const { return GetDlgItem(form_, id); }
  // Alt+`key` as the system delivers it to the focused control once the key is translated.
  void PressAlt(wchar_t key) {
    PostMessageW(GetFocus(), WM_SYSCHAR, key, 1 | (1 << 29));  // bit 29: Alt held
  }

  testing::TestFolder folder_;
  SystemFolder system_;
  std::unique_ptr<FileSystem> fs_;
  AppState state_;
  std::unique_ptr<win32_form::Form1Window> window_;
  HWND form_ = nullptr;
};

// A label's Alt key puts the focus on its box; a button's presses it: Alt+X ends the program.
TEST_F(Form1WindowInProcessTest, AltKeysGoToTheBoxesAndPressTheButtons) {
  ASSERT_TRUE(Start());
  HWND source = Control(ids::kText2), destination = Control(ids::kText1);
  HWND focus_after_d = nullptr, focus_after_s = nullptr;
  Steps steps({
      [&] { return GetFocus() == source; },  // where the window starts
      [&] {
        PressAlt(L'd');
        return true;
      },
      [&] { return (focus_after_d = GetFocus()) == destination; },
      [&] {
        PressAlt(L's');
        return true;
      },
      [&] { return (focus_after_s = GetFocus()) == source; },
      [&] {
        PressAlt(L'x');
        return true;
      },
  });
  EXPECT_EQ(window_->Run(), 0);
  EXPECT_EQ(steps.done(), 6u);
  EXPECT_EQ(focus_after_d, destination);
  EXPECT_EQ(focus_after_s, source);
  EXPECT_FALSE(IsWindow(form_));  // closed by Alt+X, not by the bound
}

// The window asked to close while a run lets it handle its messages stays until the run has
// stopped at its next safe point: the destination as it was, no staging folder, the box of the
// stop and never the success message; then it closes.
TEST_F(Form1WindowInProcessTest, ClosingDuringARunStopsTheRunFirst) {
  ASSERT_TRUE(Start());
  folder_.MakeFolder("OUT");  // present, so that no question comes before the run
  SetWindowTextW(Control(ids::kText2), Wide(folder_.Native("SITE")).c_str());
  SetWindowTextW(Control(ids::kText1), Wide(folder_.Native("OUT")).c_str());
  std::wstring box_text;
  Steps steps({
      [&] {
        // Queued in this order: the click starts the run, whose busy line lets the close in.
        PostMessageW(Control(ids::kCommand1), BM_CLICK, 0, 0);
        PostMessageW(form_, WM_CLOSE, 0, 0);
        return true;
      },
      [&] {
        HWND box = ThreadWindow(L"#32770", kTitle);
        if (box == nullptr) return false;
        EXPECT_TRUE(IsWindow(form_));  // still there under the run's box
        wchar_t text[512] = {};
        GetDlgItemTextW(box, 0xFFFF, text, 512);
        box_text = text;
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        return true;
      },
  });
  EXPECT_EQ(window_->Run(), 0);
  EXPECT_EQ(steps.done(), 2u);
  EXPECT_FALSE(IsWindow(form_));
  EXPECT_NE(box_text.find(L"中断しました。"), std::wstring::npos);
  EXPECT_FALSE(folder_.Has("OUT/N1.txt"));
  EXPECT_TRUE(folder_.Spellings("OUT").empty());
  for (const std::string& name : folder_.Spellings(""))
    EXPECT_EQ(name.find("ver4conv"), std::string::npos) << name;
}

// The first-run dialog, a window of the program's own too: each label's Alt key goes to its box.
TEST_F(Form1WindowInProcessTest, InTheSetupDialogAltKeysGoToTheBoxes) {
  folder_.Remove("SYS/Patdat32.ini");
  HWND dialog = nullptr;
  HWND after_o = nullptr, after_v = nullptr;
  Steps steps({
      [&] {
        // The box saying the setting is missing comes first.
        HWND box = ThreadWindow(L"#32770", kTitle);
        if (box != nullptr) PostMessageW(box, WM_COMMAND, IDOK, 0);
        return box != nullptr;
      },
      [&] {
        dialog = ThreadWindow(L"ver4conv.Setup", kTitle);
        return dialog != nullptr && GetFocus() == GetDlgItem(dialog, ids::kSetupVer4Folder);
      },
      [&] {
        PressAlt(L'o');
        return true;
      },
      [&] { return (after_o = GetFocus()) == GetDlgItem(dialog, ids::kSetupOldFolder); },
      [&] {
        PressAlt(L'v');
        return true;
      },
      [&] { return (after_v = GetFocus()) == GetDlgItem(dialog, ids::kSetupVer4Folder); },
      [&] {
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        return true;
      },
  });
  EXPECT_FALSE(Start());  // cancelled: the program ends before its window
  EXPECT_EQ(steps.done(), 7u);
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(IsWindow(dialog));
}

}  // namespace
}  // namespace ver4conv
