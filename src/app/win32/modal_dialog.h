// What the window's own dialogs share, being plain windows of a class of their own rather than
// dialog templates: the class, their controls made from a table, the focus moves of the dialog
// manager, and the modal loop that keeps the owner from input while one is up.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>

namespace ver4conv::win32_form {

// Registers the class `name` with `procedure` and the dialog colour; again is harmless.
void RegisterDialogClass(const wchar_t* name, WNDPROC procedure);

struct DialogChild {
  int id;
  const wchar_t* window_class;
  DWORD style;
  DWORD ex_style;
  RECT place;  // a dialog that lays itself out on WM_SIZE moves them there
  std::wstring text;
};
// The controls of `dialog`, in the order of Tab, each in `font` (when given).
void CreateDialogChildren(HWND dialog, HFONT font, std::initializer_list<DialogChild> children);

// For a dialog's procedure (and the main window's): WM_NEXTDLGCTL, which the dialog manager sends
// for a label's Alt key (to the label, then on to its box) and which only a dialog template's own
// procedure would carry out. The focus moves as that one moves it, an edit box's text selected.
LRESULT MoveDialogFocus(HWND window, WPARAM wparam, LPARAM lparam);

// Shows `dialog` with the focus on `focus` and runs its messages until `done`, its owner (when
// given) taking no input meanwhile; then destroys it and gives the owner back its activation. A
// quit asked for meanwhile is kept for the caller's loop.
void RunModalDialog(HWND owner, HWND dialog, HWND focus, const bool& done);

}  // namespace ver4conv::win32_form
