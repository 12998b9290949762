// A folder list of the Win32 window: an owner-drawn list box, since a plain one cannot grey a
// single line. A disabled line (a folder the system cannot name) is drawn in the grey of
// disabled text, is never shown selected, and a selection that lands on it goes back to the line
// that had it. Its reason shows as a tooltip over the line: the tooltip's tools are the rows of
// the list box's face, so that they stay put when the list scrolls and each row asks for its own
// text as the mouse reaches it.
#pragma once

#include <windows.h>

#include <commctrl.h>  // after windows.h, which it needs

#include <string>
#include <vector>

#include "app/form/folder_line.h"

namespace ver4conv::win32_form {

class FolderListBox {
 public:
  // `list` is the list box (LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY) and `tooltip` the
  // window's tooltip control; `tool_base` keeps this list's tools apart from the other list's.
  void Attach(HWND list, HWND tooltip, UINT_PTR tool_base);

  // After the font changed: the height of a line and the tooltip's rows.
  void SetFont(HFONT font, int line_height, int tip_width);

  void SetLines(const std::vector<FolderLine>& lines, int current);

  // WM_DRAWITEM for this list.
  void Draw(const DRAWITEMSTRUCT& item) const;
  // LBN_SELCHANGE: a disabled line gives the selection back.
  void OnSelectionChange();
  // The line a double-click or Enter opens: the selected one, or -1 when the mouse of a
  // double-click is over a disabled line.
  int LineToOpen(bool by_mouse) const;
  // TTN_GETDISPINFOW for one of this list's tools; false when the tool is another list's.
  bool OnTooltipText(NMTTDISPINFOW* info) const;

  HWND hwnd() const { return list_; }

 private:
  bool IsDisabled(int line) const;

  HWND list_ = nullptr;
  HWND tooltip_ = nullptr;
  UINT_PTR tool_base_ = 0;
  HFONT font_ = nullptr;
  int rows_ = 0;  // tools in place
  int selected_ = -1;
  std::vector<std::wstring> reasons_;  // by line; empty for a line that can be opened
};

}  // namespace ver4conv::win32_form
