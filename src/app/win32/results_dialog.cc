/*
 * Shows a finished run's results in a resizable modal window. The state object is filled on the
 * stack before the window is created, because the window procedure measures and lays out from its
 * font, line height and dpi. The list box stores no text: each paint request fetches one row from
 * the results by its index. Saving goes through the caller's function and leaves the dialog open,
 * while closing only sets `done`, on which the modal loop destroys the window. The bold font made
 * here is deleted after that.
 */
#include "app/win32/results_dialog.h"

#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>

#include "app/messages.h"
#include "app/win32/control_ids.h"
#include "app/win32/modal_dialog.h"
#include "app/win32/text_metrics.h"
#include "app/win32/wide_text.h"

namespace ver4conv::win32_form {
namespace {

constexpr wchar_t kClassName[] = L"ver4conv.Results";
// The captions of the buttons, which the layout measures.
const std::wstring& SaveText() {
  // Converted once, on first use; the string then stays at one address, which lets LayOut keep
  // pointers to it.
  static const std::wstring text = WideFromUtf8(messages::Dialogs().results_save);
  return text;
}
const std::wstring& OpenText() {
  static const std::wstring text = WideFromUtf8(messages::Dialogs().results_open);
  return text;
}
const std::wstring& CloseText() {
  static const std::wstring text = WideFromUtf8(messages::Dialogs().results_close);
  return text;
}

// `results` and `save` point at the caller's objects, which stay alive because the dialog is
// modal. Of the two fonts only `bold` belongs to the dialog.
struct DialogState {
  HWND hwnd = nullptr;
  bool done = false;
  HFONT font = nullptr;
  HFONT bold = nullptr;
  UINT dpi = 96;
  const RunResults* results = nullptr;
  std::string folder;
  const std::function<Status(const std::string&)>* save = nullptr;
  int line = 16;
};

int Px(const DialogState& state, int pixels_at_96) {
  return MulDiv(pixels_at_96, static_cast<int>(state.dpi), 96);
}

// The text plus padding, but not below a common minimum: at 96 dpi a text of 50 pixels gives 88,
// one of 100 gives 124.
int ButtonWidth(const DialogState& state, const std::wstring& text) {
  return std::max(Px(state, 88), static_cast<int>(LineExtent(state.font, text).cx) + Px(state, 24));
}

// The summary on top, the list filling the middle, the buttons in a row below.
void LayOut(DialogState& state) {
  RECT client;
  GetClientRect(state.hwnd, &client);
  const int margin = Px(state, 10), gap = Px(state, 8);
  const int row = state.line + Px(state, 10);
  HWND summary = GetDlgItem(state.hwnd, kResultsSummary);
  MoveWindow(summary, margin, margin, client.right - 2 * margin, state.line + 2, TRUE);
  // Counted up from the bottom edge, so the list between summary and buttons takes whatever height
  // is left. It keeps at least one row's height, even when that difference would be negative.
  int buttons_top = client.bottom - margin - row;
  int list_top = margin + state.line + 2 + gap;
  MoveWindow(GetDlgItem(state.hwnd, kResultsList), margin, list_top, client.right - 2 * margin,
             std::max(row, buttons_top - gap - list_top), TRUE);
  int left = margin;
  for (auto [id, text] :
       {std::pair{kResultsSave, &SaveText()}, std::pair{kResultsOpen, &OpenText()}}) {
    int width = ButtonWidth(state, *text);
    MoveWindow(GetDlgItem(state.hwnd, id), left, buttons_top, width, row, TRUE);
    left += width + gap;
  }
  int close_width = ButtonWidth(state, CloseText());
  MoveWindow(GetDlgItem(state.hwnd, IDCANCEL), client.right - margin - close_width, buttons_top,
             close_width, row, TRUE);
}

// Wide enough for the three buttons side by side with a gap to spare, so that Close, placed from
// the right, does not run into Open.
SIZE MinimumClientSize(const DialogState& state) {
  const int margin = Px(state, 10), gap = Px(state, 8);
  int width = 2 * margin + ButtonWidth(state, SaveText()) + ButtonWidth(state, OpenText()) +
              ButtonWidth(state, CloseText()) + 3 * gap;
  int height = 2 * margin + state.line * 8 + 2 * gap;
  return {width, height};
}

void Save(DialogState& state) {
  wchar_t path[MAX_PATH] = {};
  const std::wstring name = WideFromUtf8(messages::Dialogs().save_name);
  // The buffer starts as zeros and at most MAX_PATH - 1 characters are copied, so the suggested
  // name is always terminated.
  name.copy(path, MAX_PATH - 1);
  const std::wstring title = WideFromUtf8(messages::Dialogs().save_title);
  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = state.hwnd;
  dialog.lpstrFilter = L"CSV (*.csv)\0*.csv\0";
  dialog.lpstrFile = path;
  dialog.nMaxFile = MAX_PATH;
  dialog.lpstrDefExt = L"csv";
  dialog.lpstrTitle = title.c_str();
  // Beside the destination, as the command line's report goes: inside it, or in the source,
  // the report would become one of the data set's files.
  std::wstring beside = WideFromUtf8(state.folder);
  while (!beside.empty() && beside.back() == L'\\') beside.pop_back();
  // Takes the parent folder: "D:\out\data" has its last backslash at 6 and gives "D:\out". For
  // "D:\data" it is at 2, and 3 characters are kept, since "D:" alone would mean the drive's
  // current folder. A bare drive has no parent and leaves the start folder to the system.
  size_t last = beside.rfind(L'\\');
  beside = last == std::wstring::npos ? L"" : beside.substr(0, last == 2 ? 3 : last);
  if (!beside.empty()) dialog.lpstrInitialDir = beside.c_str();
  // OFN_NOCHANGEDIR keeps the process's current directory as it was, wherever the user browses.
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
  // Also false when the user cancels, so nothing is written.
  if (!GetSaveFileNameW(&dialog)) return;
  Status s = (*state.save)(Utf8FromWide(path));
  if (!s.ok())
    MessageBoxW(state.hwnd, WideFromSjis(s.ToString()).c_str(),
                WideFromSjis(messages::ApplicationTitle()).c_str(), MB_OK | MB_ICONEXCLAMATION);
}

void DrawRow(const DialogState& state, const DRAWITEMSTRUCT& draw) {
  // An empty list still asks for drawing, with the item number -1, to show its focus; there is no
  // row to fetch then.
  if (draw.itemID == static_cast<UINT>(-1)) return;
  RunResults::Row row = state.results->RowAt(static_cast<int>(draw.itemID));
  bool selected = (draw.itemState & ODS_SELECTED) != 0;
  FillRect(draw.hDC, &draw.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  SetBkMode(draw.hDC, TRANSPARENT);
  SetTextColor(draw.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  // The earlier font is put back below, because the list box owns this device context and a font
  // must not be deleted while selected.
  HGDIOBJ old = SelectObject(draw.hDC, row.heading ? state.bold : state.font);
  RECT text = draw.rcItem;
  text.left += Px(state, 4);
  std::wstring wide = WideFromSjis(row.text);
  DrawTextW(draw.hDC, wide.c_str(), static_cast<int>(wide.size()), &text,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  SelectObject(draw.hDC, old);
  // Drawn last, over the finished row, as the background fill would wipe it out.
  if (draw.itemState & ODS_FOCUS) DrawFocusRect(draw.hDC, &draw.rcItem);
}

LRESULT CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* state =
        static_cast<DialogState*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    state->hwnd = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  }
  auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Messages sent before WM_NCCREATE has stored the state get the default handling.
  if (state == nullptr) return DefWindowProcW(hwnd, message, wparam, lparam);
  switch (message) {
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDCANCEL:
          state->done = true;
          return 0;
        case kResultsSave:
          Save(*state);
          return 0;
        case kResultsOpen: {
          std::wstring folder = WideFromUtf8(state->folder);
          ShellExecuteW(hwnd, L"open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
          return 0;
        }
      }
      break;
    case WM_MEASUREITEM:
      // A list with rows of fixed height asks this once, while it is being created, so `line` has
      // to be set before the controls are made.
      reinterpret_cast<MEASUREITEMSTRUCT*>(lparam)->itemHeight = state->line + 2;
      return TRUE;
    case WM_DRAWITEM:
      DrawRow(*state, *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
      return TRUE;
    case WM_SIZE:
      LayOut(*state);
      return 0;
    case WM_GETMINMAXINFO: {
      SIZE minimum = MinimumClientSize(*state);
      RECT frame = {0, 0, minimum.cx, minimum.cy};
      // The minimum is kept as a client size, but the system limits the whole window, so the frame
      // is added.
      AdjustWindowRectEx(&frame, GetWindowLongW(hwnd, GWL_STYLE), FALSE, 0);
      auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
      info->ptMinTrackSize = {frame.right - frame.left, frame.bottom - frame.top};
      return 0;
    }
    case kCutTextsMessage:
      return CountCutTexts(hwnd);
    case WM_NEXTDLGCTL:
      return MoveDialogFocus(hwnd, wparam, lparam);
    case WM_CLOSE:
      // Only ends the loop; the default handling would destroy the window while the loop still
      // uses it.
      state->done = true;
      return 0;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace

void ShowResultsDialog(HWND owner, HFONT font, UINT dpi, const RunResults& results,
                       const std::string& folder,
                       const std::function<Status(const std::string&)>& save) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterDialogClass(kClassName, DialogProc);

  DialogState state;
  // The stock font is a fallback that is not deleted.
  state.font = font != nullptr ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  LOGFONTW bold = {};
  // The bold font is the same one with only its weight changed, so headings fit the same row
  // height.
  GetObjectW(state.font, sizeof(bold), &bold);
  bold.lfWeight = FW_BOLD;
  state.bold = CreateFontIndirectW(&bold);
  state.dpi = dpi;
  state.results = &results;
  state.folder = folder;
  state.save = &save;
  state.line = FontLineHeight(state.font);

  // A notice wide and some rows high, within the work area of the owner's monitor.
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& work = monitor.rcWork;
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
  // About 100 average characters by 28 rows: with a line of 16, 18 * 28 = 504 pixels high before
  // the frame is added.
  RECT frame = {0, 0, AverageCharWidth(state.font) * 100, (state.line + 2) * 28};
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  int width = std::min<int>(frame.right - frame.left, (work.right - work.left) * 9 / 10);
  int height = std::min<int>(frame.bottom - frame.top, (work.bottom - work.top) * 9 / 10);
  std::wstring title = WideFromSjis(messages::ApplicationTitle());
  CreateWindowExW(0, kClassName, title.c_str(), style,
                  work.left + (work.right - work.left - width) / 2,
                  work.top + (work.bottom - work.top - height) / 2, width, height, owner, nullptr,
                  instance, &state);
  if (state.hwnd == nullptr) {
    DeleteObject(state.bold);
    return;
  }
  HWND dialog = state.hwnd;
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
  const RECT unplaced = {0, 0, 10, 10};  // LayOut places them
  CreateDialogChildren(
      dialog, state.font,
      {
          {kResultsSummary, L"STATIC", kChild | SS_NOPREFIX, 0, unplaced,
           WideFromSjis(results.Summary())},
          {kResultsList, L"LISTBOX",
           kChild | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | LBS_NODATA | LBS_OWNERDRAWFIXED |
               LBS_NOINTEGRALHEIGHT | LBS_NOTIFY | LBS_EXTENDEDSEL,
           WS_EX_CLIENTEDGE, unplaced, L""},
          {kResultsSave, L"BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, unplaced, SaveText()},
          {kResultsOpen, L"BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, unplaced, OpenText()},
          {IDCANCEL, L"BUTTON", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, unplaced, CloseText()},
      });
  HWND list = GetDlgItem(dialog, kResultsList);
  // The count alone: the box asks for each row as it draws it.
  SendMessageW(list, LB_SETCOUNT, static_cast<WPARAM>(results.row_count()), 0);
  // The box knows no texts and cannot work out how far to scroll sideways, so a fixed extent of
  // 200 average characters is given.
  SendMessageW(list, LB_SETHORIZONTALEXTENT, AverageCharWidth(state.font) * 200, 0);
  EnableWindow(GetDlgItem(dialog, kResultsOpen), !folder.empty());
  // A WM_SIZE during creation found no controls yet, so they are placed here, before the window is
  // shown.
  LayOut(state);

  RunModalDialog(owner, dialog, list, state.done);
  // The list that draws with this font was destroyed when the loop ended.
  DeleteObject(state.bold);
}

}  // namespace ver4conv::win32_form
