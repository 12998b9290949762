/*
 * Asks for two folder names in a modal popup and hands them to the caller's check. The layout is
 * computed first, from the measured texts, because the window is created at its final size and
 * does not change it. The window procedure and the asking function share one state object on the
 * latter's stack: the procedure sets `done` to end the modal loop and `accepted` when the check
 * had no objection. A refusal sets neither, so the loop goes on with the typed text still in the
 * boxes.
 */
#include "app/win32/pattern_folders_dialog.h"

#include <shlobj.h>

#include <algorithm>

#include "app/messages.h"
#include "app/win32/control_ids.h"
#include "app/win32/modal_dialog.h"
#include "app/win32/text_metrics.h"
#include "app/win32/wide_text.h"

namespace ver4conv::win32_form {
namespace {

constexpr wchar_t kClassName[] = L"ver4conv.Setup";

// Reached by the procedure through the window's user data, so it has to outlive the window; the
// modal loop destroys the window before the state goes out of scope. `check` is borrowed from the
// caller.
struct DialogState {
  HWND hwnd = nullptr;
  bool done = false;
  bool accepted = false;
  const PatternFolderCheck* check = nullptr;
};

std::wstring TextOf(HWND control) {
  int length = GetWindowTextLengthW(control);
  // One more than the length, for the terminator that GetWindowTextW writes; the resize then cuts
  // to the count really copied. For "C:\P" the length is 4, the buffer 5 and the result 4
  // characters.
  std::wstring text(length + 1, L'\0');
  text.resize(GetWindowTextW(control, text.data(), length + 1));
  return text;
}

void BrowseInto(HWND dialog, HWND box, const wchar_t* title) {
  // The folder browser needs COM on this thread; a second initialisation is harmless.
  HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // The new dialog style is the part that needs the COM apartment set up above.
  BROWSEINFOW info = {};
  info.hwndOwner = dialog;
  info.lpszTitle = title;
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  if (PIDLIST_ABSOLUTE picked = SHBrowseForFolderW(&info)) {
    wchar_t path[MAX_PATH] = {};
    // A cancelled browse, or a pick without a file system path, leaves what the box already held.
    if (SHGetPathFromIDListW(picked, path)) SetWindowTextW(box, path);
    CoTaskMemFree(picked);
  }
  // Only a successful initialisation may be balanced, and "already initialised" counts as one.
  // When the thread already has another threading model the call fails, and uninitialising then
  // would undo somebody else's.
  if (SUCCEEDED(com)) CoUninitialize();
}

LRESULT CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* state =
        static_cast<DialogState*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    // Set while CreateWindowExW is still running, so that messages sent during creation already
    // find a complete state.
    state->hwnd = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  }
  auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Some messages come before WM_NCCREATE has stored the state; they get the default handling.
  if (state == nullptr) return DefWindowProcW(hwnd, message, wparam, lparam);
  switch (message) {
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDOK: {
          PatternFolderChoice picked{Utf8FromWide(TextOf(GetDlgItem(hwnd, kSetupVer4Folder))),
                                     Utf8FromWide(TextOf(GetDlgItem(hwnd, kSetupOldFolder)))};
          // An empty result means accepted. Otherwise it names the field at fault, which gets the
          // focus with its text selected, so that typing replaces it.
          std::optional<PatternField> refused = (*state->check)(picked);
          if (!refused) {
            state->accepted = true;
            state->done = true;
            return 0;
          }
          HWND field = GetDlgItem(
              hwnd, *refused == PatternField::kVer4 ? kSetupVer4Folder : kSetupOldFolder);
          SetFocus(field);
          SendMessageW(field, EM_SETSEL, 0, -1);
          return 0;
        }
        case IDCANCEL:
          state->done = true;
          return 0;
        case kSetupVer4Browse:
          BrowseInto(hwnd, GetDlgItem(hwnd, kSetupVer4Folder),
                     WideFromSjis(messages::PatternFieldName(true)).c_str());
          return 0;
        case kSetupOldBrowse:
          BrowseInto(hwnd, GetDlgItem(hwnd, kSetupOldFolder),
                     WideFromSjis(messages::PatternFieldName(false)).c_str());
          return 0;
      }
      break;
    case WM_NEXTDLGCTL:
      return MoveDialogFocus(hwnd, wparam, lparam);
    case WM_CLOSE:
      // Not passed on to DefWindowProcW, which would destroy the window here; RunModalDialog does
      // that after it has enabled the owner again.
      state->done = true;
      return 0;
    case kCutTextsMessage:
      return CountCutTexts(hwnd);
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

// Where each control goes, in pixels, from the sizes of the texts in `font`: the labels as wide
// as their text, the explanation wrapped to the dialog's width and as high as its lines.
struct SetupLayout {
  int width = 0, height = 0;
  RECT explanation{}, label[2]{}, field[2]{}, browse[2]{}, ok{}, cancel{};
};

SetupLayout LayOut(HFONT font, UINT dpi, const std::wstring& explanation,
                   const std::wstring (&labels)[2], const std::wstring (&browse)[2],
                   const std::wstring& ok, const std::wstring& cancel, int max_width) {
  // Scales a length given for 96 dpi: at 144 dpi, px(12) is 18.
  auto px = [dpi](int pixels_at_96) { return MulDiv(pixels_at_96, static_cast<int>(dpi), 96); };
  const int margin = px(12), gap = px(8);
  const int line = FontLineHeight(font);
  const int row = line + px(10);  // an edit box or a button: the text and its border
  int label_width = 0;
  for (const std::wstring& label : labels)
    label_width = std::max(label_width, static_cast<int>(LineExtent(font, label).cx));
  int browse_width = 0;
  for (const std::wstring& text : browse)
    browse_width = std::max(browse_width, static_cast<int>(LineExtent(font, text).cx) + px(20));
  int button_width = std::max({px(80), static_cast<int>(LineExtent(font, ok).cx) + px(24),
                               static_cast<int>(LineExtent(font, cancel).cx) + px(24)});
  const int field_width = std::max(px(200), AverageCharWidth(font) * 40);
  SetupLayout layout;
  // When the wanted width exceeds max_width, the fields alone give way: their right edge is
  // counted back from the final width, while labels and browse buttons keep the measured sizes.
  layout.width =
      std::min(max_width, margin + label_width + gap + field_width + gap + browse_width + margin);
  const int inner = layout.width - 2 * margin;
  int y = margin;
  // Has to come after the width is settled, since the number of wrapped lines depends on it.
  int text_height = WrappedHeight(font, explanation, inner);
  layout.explanation = {margin, y, margin + inner, y + text_height};
  y += text_height + gap * 2;
  const int field_left = margin + label_width + gap;
  const int field_right = layout.width - margin - browse_width - gap;
  for (int i = 0; i < 2; ++i) {
    // Centres the label on its taller row. At 96 dpi with a line of 16, the row is 26 and the
    // label starts 5 pixels below its top.
    int label_top = y + (row - line) / 2;
    layout.label[i] = {margin, label_top, margin + label_width, label_top + line};
    layout.field[i] = {field_left, y, field_right, y + row};
    layout.browse[i] = {field_right + gap, y, layout.width - margin, y + row};
    y += row + gap;
  }
  y += gap;
  // The buttons are placed from the right edge, so Cancel comes first and OK is measured from its
  // left side.
  layout.cancel = {layout.width - margin - button_width, y, layout.width - margin, y + row};
  layout.ok = {layout.cancel.left - gap - button_width, y, layout.cancel.left - gap, y + row};
  layout.height = y + row + margin;
  return layout;
}

}  // namespace

bool AskPatternFolders(HWND owner, HFONT font, UINT dpi, const std::string& explanation,
                       const PatternFolderChoice& choice, const PatternFolderCheck& check) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterDialogClass(kClassName, DialogProc);

  const std::wstring text = WideFromSjis(explanation);
  const messages::DialogTexts& texts = messages::Dialogs();
  const std::wstring labels[2] = {WideFromUtf8(texts.setup_ver4_label),
                                  WideFromUtf8(texts.setup_old_label)};
  const std::wstring browse[2] = {WideFromUtf8(texts.setup_ver4_browse),
                                  WideFromUtf8(texts.setup_old_browse)};
  const std::wstring ok = L"OK", cancel = WideFromUtf8(texts.cancel);
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof(monitor);
  // Without an owner this gives the primary monitor.
  GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& work = monitor.rcWork;
  const SetupLayout layout =
      LayOut(font, dpi, text, labels, browse, ok, cancel, (work.right - work.left) * 9 / 10);

  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  // The layout counts the client area only; the caption and frame are added here, with the same
  // styles as the window gets, or the bottom row would be cut off.
  RECT frame = {0, 0, layout.width, layout.height};
  AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
  DialogState state;
  state.check = &check;
  std::wstring title = WideFromSjis(messages::ApplicationTitle());
  CreateWindowExW(WS_EX_DLGMODALFRAME, kClassName, title.c_str(), style, CW_USEDEFAULT,
                  CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, owner, nullptr,
                  instance, &state);
  // The procedure fills this in, so null means that creation failed before WM_NCCREATE; the caller
  // sees the same false as for Cancel.
  if (state.hwnd == nullptr) return false;
  HWND dialog = state.hwnd;

  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
  // In the order of Tab: each field, then its picker; a label's Alt key leads to its field.
  CreateDialogChildren(
      dialog, font,
      {
          {kSetupExplanation, L"STATIC", kChild | SS_NOPREFIX, 0, layout.explanation, text},
          {kSetupVer4Label, L"STATIC", kChild, 0, layout.label[0], labels[0]},
          {kSetupVer4Folder, L"EDIT", kChild | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
           layout.field[0], WideFromUtf8(choice.ver4)},
          {kSetupVer4Browse, L"BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, layout.browse[0],
           browse[0]},
          {kSetupOldLabel, L"STATIC", kChild, 0, layout.label[1], labels[1]},
          {kSetupOldFolder, L"EDIT", kChild | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
           layout.field[1], WideFromUtf8(choice.old)},
          {kSetupOldBrowse, L"BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, layout.browse[1],
           browse[1]},
          {IDOK, L"BUTTON", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, layout.ok, ok},
          {IDCANCEL, L"BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, layout.cancel, cancel},
      });

  // Centred on its monitor, modal: the owner takes no input while it is up.
  RECT window;
  // The position was left to the system at creation, so the real size is read back before
  // centring.
  GetWindowRect(dialog, &window);
  const RECT& area = monitor.rcMonitor;
  SetWindowPos(dialog, nullptr,
               area.left + (area.right - area.left - (window.right - window.left)) / 2,
               area.top + (area.bottom - area.top - (window.bottom - window.top)) / 2, 0, 0,
               SWP_NOZORDER | SWP_NOSIZE);
  RunModalDialog(owner, dialog, GetDlgItem(dialog, kSetupVer4Folder), state.done);
  // The window is gone by now; only the state is read.
  return state.accepted;
}

}  // namespace ver4conv::win32_form
