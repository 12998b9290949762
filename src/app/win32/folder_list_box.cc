/*
 * Runs an owner-drawn list box in which some lines are greyed, cannot be picked and show their
 * reason as a tooltip. SetLines fills the box and `reasons_` in step, and drawing, selection,
 * opening and tooltips all ask `reasons_` whether a line is disabled. Attach must come first,
 * since the other calls send to its windows. The tooltip areas belong to visible rows, not to
 * lines, so scrolling needs no new layout.
 */
#include "app/win32/folder_list_box.h"

#include <commctrl.h>

#include "app/win32/control_ids.h"
#include "app/win32/wide_text.h"

namespace ver4conv::win32_form {

void FolderListBox::Attach(HWND list, HWND tooltip, UINT_PTR tool_base) {
  list_ = list;
  tooltip_ = tooltip;
  tool_base_ = tool_base;
}

void FolderListBox::SetFont(HFONT font, int line_height, int tip_width) {
  font_ = font;
  SendMessageW(list_, LB_SETITEMHEIGHT, 0, line_height);
  TOOLINFOW tool = {};
  tool.cbSize = sizeof(tool);
  tool.hwnd = list_;
  // The old areas are removed by the old row count, so this must come before `rows_` changes.
  for (int row = 0; row < rows_; ++row) {
    tool.uId = tool_base_ + row;
    SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  RECT face;
  GetClientRect(list_, &face);
  // The extra row covers a line partly visible at the bottom: a face 100 pixels high with lines of
  // 16 gives 6 + 1 = 7 rows.
  rows_ = line_height > 0 ? (face.bottom - face.top) / line_height + 1 : 0;
  for (int row = 0; row < rows_; ++row) {
    tool.uFlags = TTF_SUBCLASS;
    tool.uId = tool_base_ + row;
    tool.rect = {face.left, row * line_height, face.right, (row + 1) * line_height};
    // The text is asked for when a tip is about to show, and OnTooltipText answers for the line
    // then in that row.
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, tip_width);
}

void FolderListBox::SetLines(const std::vector<FolderLine>& lines, int current) {
  // Painting is off while the lines are replaced, so the whole box must be invalidated at the end.
  SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list_, LB_RESETCONTENT, 0, 0);
  reasons_.clear();
  for (const FolderLine& line : lines) {
    std::wstring shown = WideFromUtf8(line.Shown());
    LRESULT index = SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    SendMessageW(list_, LB_SETITEMDATA, index, line.disabled ? kDisabledFolderLine : 0);
    reasons_.push_back(line.disabled ? WideFromSjis(line.disabled_reason) : std::wstring());
  }
  // LB_SETCURSEL sends no selection notice to the parent, so `selected_` is set by hand.
  selected_ = current;
  SendMessageW(list_, LB_SETCURSEL, current, 0);
  SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list_, nullptr, TRUE);
}

// A line counts as disabled through its reason alone, so a disabled line needs one that is not
// empty. Any index out of range, -1 included, is not disabled.
bool FolderListBox::IsDisabled(int line) const {
  return line >= 0 && line < static_cast<int>(reasons_.size()) && !reasons_[line].empty();
}

void FolderListBox::Draw(const DRAWITEMSTRUCT& item) const {
  HDC dc = item.hDC;
  RECT box = item.rcItem;
  int line = static_cast<int>(item.itemID);
  if (line < 0) {  // an empty list with the focus
    if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &box);
    return;
  }
  bool disabled = IsDisabled(line);
  // The list box may select a disabled line for a moment, before OnSelectionChange gives the
  // selection back; it is not highlighted even then.
  bool selected = (item.itemState & ODS_SELECTED) && !disabled;
  FillRect(dc, &box, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  LRESULT length = SendMessageW(list_, LB_GETTEXTLEN, line, 0);
  // LB_GETTEXT also writes a closing null, which needs the extra place and is dropped by the
  // resize.
  std::wstring text(length > 0 ? length + 1 : 1, L'\0');
  if (length > 0) {
    SendMessageW(list_, LB_GETTEXT, line, reinterpret_cast<LPARAM>(text.data()));
    text.resize(length);
  }
  // The device context is lent by the list box: its font, mode and colour are put back below.
  HGDIOBJ old_font = SelectObject(dc, font_);
  int old_mode = SetBkMode(dc, TRANSPARENT);
  COLORREF old_colour = SetTextColor(dc, GetSysColor(disabled   ? COLOR_GRAYTEXT
                                                     : selected ? COLOR_HIGHLIGHTTEXT
                                                                : COLOR_WINDOWTEXT));
  RECT text_box = box;
  text_box.left += 2;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &text_box,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  SetTextColor(dc, old_colour);
  SetBkMode(dc, old_mode);
  SelectObject(dc, old_font);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &box);
}

// A pick of a disabled line returns the selection to `selected_`, the last one accepted. No
// selection (-1) is accepted and remembered too.
void FolderListBox::OnSelectionChange() {
  int line = static_cast<int>(SendMessageW(list_, LB_GETCURSEL, 0, 0));
  if (IsDisabled(line))
    SendMessageW(list_, LB_SETCURSEL, selected_, 0);
  else
    selected_ = line;
}

int FolderListBox::LineToOpen(bool by_mouse) const {
  if (by_mouse) {
    // The click may have landed on a disabled line whose selection was just given back (the
    // list box may tell the double-click after the selection's change): the line under the
    // mouse, which is still where it clicked, says.
    POINT point;
    GetCursorPos(&point);
    ScreenToClient(list_, &point);
    LRESULT hit = SendMessageW(list_, LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    // A nonzero high word means the point lies outside the list's client area; then the selection
    // alone decides.
    if (HIWORD(hit) == 0 && IsDisabled(LOWORD(hit))) return -1;
  }
  int line = static_cast<int>(SendMessageW(list_, LB_GETCURSEL, 0, 0));
  // -1 means nothing to open, whether the line is disabled or none is selected (LB_ERR is -1).
  return IsDisabled(line) ? -1 : line;
}

bool FolderListBox::OnTooltipText(NMTTDISPINFOW* info) const {
  UINT_PTR tool = info->hdr.idFrom;
  // False leaves tools that are not this list's rows to the caller.
  if (tool < tool_base_ || tool >= tool_base_ + static_cast<UINT_PTR>(rows_)) return false;
  int top = static_cast<int>(SendMessageW(list_, LB_GETTOPINDEX, 0, 0));
  int line = top + static_cast<int>(tool - tool_base_);
  info->szText[0] = L'\0';
  // An empty text shows no tip: only a disabled line has one.
  info->lpszText = IsDisabled(line) ? const_cast<wchar_t*>(reasons_[line].c_str()) : info->szText;
  return true;
}

}  // namespace ver4conv::win32_form
