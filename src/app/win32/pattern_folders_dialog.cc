#include "app/win32/pattern_folders_dialog.h"

#include <shlobj.h>

#include "app/messages.h"
#include "app/win32/control_ids.h"
#include "app/win32/wide_text.h"

namespace ver4conv::win32_form {
namespace {

constexpr wchar_t kClassName[] = L"ver4conv.Setup";

struct DialogState {
  HWND hwnd = nullptr;
  bool done = false;
  std::optional<PatternFolderChoice> result;
};

std::wstring TextOf(HWND control) {
  int length = GetWindowTextLengthW(control);
  std::wstring text(length + 1, L'\0');
  text.resize(GetWindowTextW(control, text.data(), length + 1));
  return text;
}

void BrowseInto(HWND dialog, HWND box, const wchar_t* title) {
  // The folder browser needs COM on this thread; a second initialisation is harmless.
  HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  BROWSEINFOW info = {};
  info.hwndOwner = dialog;
  info.lpszTitle = title;
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  if (PIDLIST_ABSOLUTE picked = SHBrowseForFolderW(&info)) {
    wchar_t path[MAX_PATH] = {};
    if (SHGetPathFromIDListW(picked, path)) SetWindowTextW(box, path);
    CoTaskMemFree(picked);
  }
  if (SUCCEEDED(com)) CoUninitialize();
}

LRESULT CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* state =
        static_cast<DialogState*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    state->hwnd = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  }
  auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (state == nullptr) return DefWindowProcW(hwnd, message, wparam, lparam);
  switch (message) {
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDOK:
          state->result =
              PatternFolderChoice{Utf8FromWide(TextOf(GetDlgItem(hwnd, kSetupVer4Folder))),
                                  Utf8FromWide(TextOf(GetDlgItem(hwnd, kSetupOldFolder)))};
          state->done = true;
          return 0;
        case IDCANCEL:
          state->done = true;
          return 0;
        case kSetupVer4Browse:
          BrowseInto(hwnd, GetDlgItem(hwnd, kSetupVer4Folder), L"Ver4 のパターンフォルダ");
          return 0;
        case kSetupOldBrowse:
          BrowseInto(hwnd, GetDlgItem(hwnd, kSetupOldFolder), L"旧Ver のパターンフォルダ");
          return 0;
      }
      break;
    case WM_CLOSE:
      state->done = true;
      return 0;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace

std::optional<PatternFolderChoice> AskPatternFolders(HWND owner, HFONT font, UINT dpi,
                                                     const std::string& explanation,
                                                     const PatternFolderChoice& choice) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW window_class = {};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = DialogProc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  window_class.lpszClassName = kClassName;
  RegisterClassExW(&window_class);  // fails harmlessly when registered already

  auto px = [dpi](int pixels_at_96) { return MulDiv(pixels_at_96, static_cast<int>(dpi), 96); };
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  RECT frame = {0, 0, px(520), px(200)};
  AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
  DialogState state;
  std::wstring title = WideFromSjis(messages::ApplicationTitle());
  CreateWindowExW(WS_EX_DLGMODALFRAME, kClassName, title.c_str(), style, CW_USEDEFAULT,
                  CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, owner, nullptr,
                  instance, &state);
  if (state.hwnd == nullptr) return std::nullopt;
  HWND dialog = state.hwnd;

  struct Child {
    int id;
    const wchar_t* window_class;
    DWORD style;
    DWORD ex_style;
    int left, top, width, height;
    std::wstring text;
  };
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
  const Child children[] = {
      {0, L"STATIC", kChild | SS_NOPREFIX, 0, 12, 10, 496, 66, WideFromSjis(explanation)},
      {0, L"STATIC", kChild, 0, 12, 86, 150, 22, L"Ver4 のパターンフォルダ:"},
      {kSetupVer4Folder, L"EDIT", kChild | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 166, 84,
       260, 24, WideFromUtf8(choice.ver4)},
      {kSetupVer4Browse, L"BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 432, 84, 76, 24,
       L"参照..."},
      {0, L"STATIC", kChild, 0, 12, 120, 150, 22, L"旧Ver のパターンフォルダ:"},
      {kSetupOldFolder, L"EDIT", kChild | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 166, 118,
       260, 24, WideFromUtf8(choice.old)},
      {kSetupOldBrowse, L"BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 432, 118, 76, 24,
       L"参照..."},
      {IDOK, L"BUTTON", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 316, 160, 92, 28, L"OK"},
      {IDCANCEL, L"BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 416, 160, 92, 28,
       L"キャンセル"},
  };
  for (const Child& child : children) {
    HWND control =
        CreateWindowExW(child.ex_style, child.window_class, child.text.c_str(), child.style,
                        px(child.left), px(child.top), px(child.width), px(child.height), dialog,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(child.id)), instance, nullptr);
    if (font != nullptr) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }

  // Centred on its monitor, modal: the owner takes no input while it is up.
  RECT window;
  GetWindowRect(dialog, &window);
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& area = monitor.rcMonitor;
  SetWindowPos(dialog, nullptr,
               area.left + (area.right - area.left - (window.right - window.left)) / 2,
               area.top + (area.bottom - area.top - (window.bottom - window.top)) / 2, 0, 0,
               SWP_NOZORDER | SWP_NOSIZE);
  bool owner_enabled = owner != nullptr && IsWindowEnabled(owner);
  if (owner_enabled) EnableWindow(owner, FALSE);
  ShowWindow(dialog, SW_SHOWNORMAL);
  SetFocus(GetDlgItem(dialog, kSetupVer4Folder));
  MSG msg;
  while (!state.done && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (IsDialogMessageW(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (owner_enabled) EnableWindow(owner, TRUE);
  DestroyWindow(dialog);
  return state.result;
}

}  // namespace ver4conv::win32_form
