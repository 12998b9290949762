/*
 * Gives hand-made popup windows the behaviour of a system dialog. A caller registers its class,
 * creates the window, fills it with controls from a table and then enters the message loop. That
 * loop holds the caller until the window's own procedure sets the shared `done` flag, and it
 * destroys the window itself, so the outcome has to be kept in the caller's state.
 */
#include "app/win32/modal_dialog.h"

namespace ver4conv::win32_form {

void RegisterDialogClass(const wchar_t* name, WNDPROC procedure) {
  WNDCLASSEXW window_class = {};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  window_class.lpszClassName = name;
  RegisterClassExW(&window_class);  // fails harmlessly when registered already
}

void CreateDialogChildren(HWND dialog, HFONT font, std::initializer_list<DialogChild> children) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  for (const DialogChild& child : children) {
    const RECT& r = child.place;
    HWND control =
        CreateWindowExW(child.ex_style, child.window_class, child.text.c_str(), child.style, r.left,
                        r.top, r.right - r.left, r.bottom - r.top, dialog,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(child.id)), instance, nullptr);
    if (font != nullptr) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
}

LRESULT MoveDialogFocus(HWND window, WPARAM wparam, LPARAM lparam) {
  // With a non-zero low word in lparam, wparam is the window to focus; otherwise it is only a
  // direction, non-zero meaning the previous control.
  HWND next = LOWORD(lparam) != 0 ? reinterpret_cast<HWND>(wparam)
                                  : GetNextDlgTabItem(window, GetFocus(), wparam != 0);
  if (next == nullptr) return 0;
  SetFocus(next);
  if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
    SendMessageW(next, EM_SETSEL, 0, -1);
  return 0;
}

void RunModalDialog(HWND owner, HWND dialog, HWND focus, const bool& done) {
  bool owner_enabled = owner != nullptr && IsWindowEnabled(owner);
  if (owner_enabled) EnableWindow(owner, FALSE);
  ShowWindow(dialog, SW_SHOWNORMAL);
  SetFocus(focus);
  MSG msg;
  while (!done) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      // GetMessageW has taken the quit out of the queue, so it is posted again with its exit code.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (got < 0) break;
    // Tab, arrows and Esc are used up here; Esc reaches the procedure as IDCANCEL.
    if (IsDialogMessageW(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // Enabled before the dialog goes, so that the system activates the owner, not another program.
  if (owner_enabled) EnableWindow(owner, TRUE);
  DestroyWindow(dialog);
  if (owner != nullptr) SetActiveWindow(owner);
}

}  // namespace ver4conv::win32_form
