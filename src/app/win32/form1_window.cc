#include "app/win32/form1_window.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "app/form/form1_growth.h"
#include "app/messages.h"
#include "app/win32/control_ids.h"
#include "app/win32/modal_dialog.h"
#include "app/win32/pattern_folders_dialog.h"
#include "app/win32/results_dialog.h"
#include "app/win32/screenshot.h"
#include "app/win32/text_metrics.h"
#include "app/win32/wide_text.h"
#include "conversions/conversion_sequence.h"

namespace ver4conv::win32_form {
namespace {

constexpr wchar_t kClassName[] = L"ver4conv.Form1";
constexpr COLORREF kGrey = RGB(0xC0, 0xC0, 0xC0);
#ifndef WM_DPICHANGED
constexpr UINT WM_DPICHANGED = 0x02E0;
#endif

// The controls in their order of tab and creation, with their places in twips: inside the
// window, or (for those in a frame) inside the frame named.
struct ControlSpec {
  int id;
  const wchar_t* window_class;
  DWORD style;
  DWORD ex_style;
  int frame;  // 0, or the id of the frame holding it
  int left, top, width, height;
  const wchar_t* text;
};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kEdit = kChild | WS_TABSTOP | ES_AUTOHSCROLL;
// Owner-drawn, so that a line can be greyed (see folder_list_box.h).
constexpr DWORD kList = kChild | WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_NOTIFY |
                        LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS | LBS_OWNERDRAWFIXED;
constexpr DWORD kCombo = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS;
constexpr DWORD kFrame = kChild | BS_GROUPBOX;
constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;

const ControlSpec kControls[] = {
    {kLabel1, L"STATIC", kChild, 0, 0, 300, 330, 2175, 255, L"変換元フォルダ名(&S)："},
    {kText2, L"EDIT", kEdit, WS_EX_CLIENTEDGE, 0, 2490, 240, 6045, 405, L""},
    {kLabel2, L"STATIC", kChild, 0, 0, 300, 750, 2205, 315, L"変換先フォルダ名(&D)："},
    {kText1, L"EDIT", kEdit, WS_EX_CLIENTEDGE, 0, 2490, 720, 6015, 405, L""},
    {kFrame2, L"BUTTON", kFrame, 0, 0, 900, 1320, 3135, 3255, L"変換元フォルダ選択"},
    {kDir2, L"LISTBOX", kList, 0, kFrame2, 240, 330, 2655, 2130, L""},
    {kDrive2, L"COMBOBOX", kCombo, 0, kFrame2, 240, 2580, 2655, 390, L""},
    {kFrame1, L"BUTTON", kFrame, 0, 0, 4650, 1320, 3165, 3285, L"変換先フォルダ選択"},
    {kDir1, L"LISTBOX", kList, 0, kFrame1, 240, 360, 2625, 2130, L""},
    {kDrive1, L"COMBOBOX", kCombo, 0, kFrame1, 240, 2610, 2655, 390, L""},
    // Taller than the old frame (whose title the text ran over), in the room above the buttons.
    {kFrame3, L"BUTTON", kFrame, 0, 0, 240, 4650, 8475, 840, L"メッセージ"},
    {kLabel3, L"STATIC", kChild | SS_NOPREFIX, 0, kFrame3, 180, 300, 8175, 315, L""},
    {kCommand1, L"BUTTON", kButton, 0, 0, 2520, 5580, 1935, 555, L"実  行(&E)"},
    {kCommand2, L"BUTTON", kButton, 0, 0, 5160, 5580, 2055, 555, L"終  了(&X)"},
};

// The control's name in the old window, by which the growth table knows it.
const char* NameOf(int id) {
  static constexpr std::pair<int, const char*> kNames[] = {
      {kLabel1, "Label1"},     {kText2, "Text2"},       {kLabel2, "Label2"}, {kText1, "Text1"},
      {kFrame2, "Frame2"},     {kDir2, "Dir2"},         {kDrive2, "Drive2"}, {kFrame1, "Frame1"},
      {kDir1, "Dir1"},         {kDrive1, "Drive1"},     {kFrame3, "Frame3"}, {kLabel3, "Label3"},
      {kCommand1, "Command1"}, {kCommand2, "Command2"},
  };
  for (const auto& [control, name] : kNames)
    if (control == id) return name;
  return "";
}

static_assert(std::size(kControls) == 14, "Form1Window::design_places_ holds one per control");

const ControlSpec& SpecOf(int id) {
  for (const ControlSpec& entry : kControls)
    if (entry.id == id) return entry;
  return kControls[0];
}

// The window's size inside its border, and the grey picture box that fills it.
constexpr int kFormWidth = 9090, kFormHeight = 6495, kPictureWidth = 9075;
constexpr DWORD kWindowStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME;

// The monitor's DPI where Windows can tell it per window (Windows 10 1607 on), else the
// system's.
UINT DpiOf(HWND hwnd) {
  using Query = UINT(WINAPI*)(HWND);
  static Query query = reinterpret_cast<Query>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (query != nullptr && hwnd != nullptr) {
    UINT dpi = query(hwnd);
    if (dpi != 0) return dpi;
  }
  HDC screen = GetDC(nullptr);
  UINT dpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSY));
  ReleaseDC(nullptr, screen);
  return dpi != 0 ? dpi : 96;
}

int CALLBACK NoteFontFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool FontPresent(const wchar_t* face) {
  LOGFONTW wanted = {};
  wanted.lfCharSet = DEFAULT_CHARSET;
  wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &wanted, NoteFontFound, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

// The Japanese UI font that Windows has, the first of these present (Noto for Wine, where none
// of Windows' own is). The old window's font, "System" at 13.5 points, had narrower glyphs: the
// largest size up to 13.5 points at which the longest label still fits its box keeps the
// layout.
HFONT MakeFont(UINT dpi, int label_width) {
  const wchar_t* face = L"MS UI Gothic";
  for (const wchar_t* candidate :
       {L"Meiryo UI", L"Yu Gothic UI", L"MS UI Gothic", L"Noto Sans CJK JP"}) {
    if (FontPresent(candidate)) {
      face = candidate;
      break;
    }
  }
  const wchar_t kLongest[] = L"変換先フォルダ名：";
  HDC screen = GetDC(nullptr);
  HFONT font = nullptr;
  for (int tenths = 135; tenths >= 60; tenths -= 5) {
    if (font != nullptr) DeleteObject(font);
    int height = -MulDiv(tenths, static_cast<int>(dpi), 720);
    font = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH,
                       face);
    HGDIOBJ old = SelectObject(screen, font);
    SIZE size = {};
    GetTextExtentPoint32W(screen, kLongest, static_cast<int>(wcslen(kLongest)), &size);
    SelectObject(screen, old);
    if (size.cx <= label_width) break;
  }
  ReleaseDC(nullptr, screen);
  return font;
}

// The height of a line of text in `font`: a frame draws its title in it, at its top.
int LineHeight(HFONT font) {
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  TEXTMETRICW metrics = {};
  GetTextMetricsW(screen, &metrics);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return metrics.tmHeight;
}

}  // namespace

Form1Window::Form1Window(FileSystem& fs, AppState& state, std::string system_folder,
                         const DriveTable& drives, std::wstring screenshot)
    : model_(fs, state, std::move(system_folder), drives, *this),
      screenshot_(std::move(screenshot)) {
  model_.set_conversion_threads(DefaultConversionThreads());
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  grey_ = CreateSolidBrush(kGrey);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW window_class = {};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = WindowProc;
  window_class.hInstance = instance;
  window_class.hIcon = LoadIconW(instance, L"APPICON");
  window_class.hIconSm = window_class.hIcon;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.lpszClassName = kClassName;
  RegisterClassExW(&window_class);
  std::wstring title = WideFromSjis(messages::ApplicationTitle());
  CreateWindowExW(0, kClassName, title.c_str(), kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT, 100,
                  100, nullptr, nullptr, instance, this);
  CreateControls();
  Layout(DpiOf(hwnd_));
  // A folder dragged from Explorer onto a text box (the boxes pass it on to the window).
  DragAcceptFiles(hwnd_, TRUE);
}

Form1Window::~Form1Window() {
  if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
  if (font_ != nullptr) DeleteObject(font_);
  DeleteObject(grey_);
}

void Form1Window::CreateControls() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  for (const ControlSpec& entry : kControls) {
    CreateWindowExW(entry.ex_style, entry.window_class, entry.text, entry.style, 0, 0, 10, 10,
                    hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(entry.id)), instance,
                    nullptr);
  }
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                             WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, instance, nullptr);
  for (FormSide side : {TextBox::kSource, TextBox::kDestination})
    FolderList(side).Attach(Dir(side), tooltip_, side == TextBox::kSource ? 0x1000 : 0x2000);
}

void Form1Window::Layout(UINT dpi) {
  dpi_ = dpi;
  HFONT old_font = font_;
  font_ = MakeFont(dpi, Twips(SpecOf(kLabel2).width));
  title_height_ = LineHeight(font_);
  for (const ControlSpec& entry : kControls) {
    int left = Twips(entry.left), top = Twips(entry.top);
    int height = Twips(entry.height);
    if (entry.frame != 0) {
      FramePlaces places = PlacesIn(entry.frame);
      left += Twips(SpecOf(entry.frame).left);
      top += Twips(SpecOf(entry.frame).top) + places.shift;
      // The top control gives up the height the others would otherwise push out of the frame.
      if (entry.top == places.top_twips)
        height -= places.overflow;
      else
        top -= places.overflow;
    }
    // A label is at least a line of its font high, about the middle of its old place: the old
    // heights fit the old font alone.
    if (entry.window_class[0] == L'S' && height < title_height_ + 2) {
      top -= (title_height_ + 2 - height) / 2;
      height = title_height_ + 2;
    }
    HWND control = Control(entry.id);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    // A combo box's height is that of its open list; its closed field is set apart.
    if (entry.window_class[0] == L'C') height += Twips(1800);
    design_places_[&entry - kControls] = {left, top, left + Twips(entry.width), top + height};
    if (entry.window_class[0] == L'C')
      SendMessageW(control, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), Twips(entry.height) - 6);
  }
  // A label is as wide as its text (with its Alt key), its box starting after it.
  for (auto [label, box] : {std::pair{kLabel1, kText2}, std::pair{kLabel2, kText1}}) {
    RECT& label_place = design_places_[&SpecOf(label) - kControls];
    RECT& box_place = design_places_[&SpecOf(box) - kControls];
    int needed = LineExtent(font_, SpecOf(label).text).cx;
    label_place.right = std::max<int>(label_place.right, label_place.left + needed);
    box_place.left = std::max<int>(box_place.left, label_place.right + Twips(15));
  }
  for (FormSide side : {TextBox::kSource, TextBox::kDestination})
    FolderList(side).SetFont(font_, title_height_ + 2, Twips(5000));
  if (old_font != nullptr) DeleteObject(old_font);
  // The design's size is the smallest the window may have; a larger one keeps its size.
  RECT client;
  GetClientRect(hwnd_, &client);
  RECT frame = {0, 0, std::max<int>(Twips(kFormWidth), client.right),
                std::max<int>(Twips(kFormHeight), client.bottom)};
  AdjustWindowRectEx(&frame, kWindowStyle, FALSE, 0);
  SetWindowPos(hwnd_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
  PlaceControls();
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void Form1Window::PlaceControls() {
  // What the window has beyond its design size goes to the lists, as the growth table says.
  RECT client;
  GetClientRect(hwnd_, &client);
  int extra_width = std::max(0, static_cast<int>(client.right) - Twips(kFormWidth));
  int extra_height = std::max(0, static_cast<int>(client.bottom) - Twips(kFormHeight));
  for (size_t i = 0; i < std::size(kControls); ++i) {
    const ControlSpec& entry = kControls[i];
    RECT place = design_places_[i];
    Growth g = GrowthOf(NameOf(entry.id));
    // A control inside a frame follows the frame as well as its own growth in it.
    Growth in_frame = entry.frame != 0 ? GrowthOf(NameOf(entry.frame)) : Growth();
    int left = Grown(Grown(place.left, g.x, extra_width), in_frame.x, extra_width);
    int top = Grown(Grown(place.top, g.y, extra_height), in_frame.y, extra_height);
    int width = Grown(place.right - place.left, g.width, extra_width);
    int height = Grown(place.bottom - place.top, g.height, extra_height);
    SetWindowPos(Control(entry.id), nullptr, left, top, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  InvalidateRect(hwnd_, nullptr, TRUE);
}

Form1Window::FramePlaces Form1Window::PlacesIn(int frame) const {
  // The old places assumed a title as high as the old font's; in today's font it may reach
  // further down: the frame's controls move down together, clear of it.
  FramePlaces places;
  int top = 0, bottom = 0;
  bool first = true;
  for (const ControlSpec& entry : kControls) {
    if (entry.frame != frame) continue;
    int spec_bottom = Twips(entry.top) + Twips(entry.height);
    if (first || entry.top < places.top_twips) places.top_twips = entry.top;
    top = first ? Twips(entry.top) : std::min(top, Twips(entry.top));
    bottom = first ? spec_bottom : std::max(bottom, spec_bottom);
    first = false;
  }
  places.shift = std::max(0, title_height_ + Twips(45) - top);
  places.overflow = std::max(0, bottom + places.shift - (Twips(SpecOf(frame).height) - Twips(60)));
  return places;
}

int Form1Window::Run() {
  // Centred on its monitor.
  RECT window;
  GetWindowRect(hwnd_, &window);
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& area = monitor.rcMonitor;
  int width = window.right - window.left, height = window.bottom - window.top;
  SetWindowPos(hwnd_, nullptr, area.left + (area.right - area.left - width) / 2,
               area.top + (area.bottom - area.top - height) / 2, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  UpdateWindow(hwnd_);
  SetFocus(Control(kText2));
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (PreTranslateKey(msg) || IsDialogMessageW(hwnd_, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

bool Form1Window::PreTranslateKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || msg.wParam != VK_RETURN) return false;
  HWND focus = GetFocus();
  for (FormSide side : {TextBox::kSource, TextBox::kDestination}) {
    if (focus == Dir(side)) {
      int line = FolderList(side).LineToOpen(false);
      if (line >= 0) model_.OpenFolderLine(side, line);
      return true;
    }
    // An open drive list takes Enter as the pick.
    if (focus == Drive(side) || GetParent(focus) == Drive(side)) return false;
  }
  // Enter in a name box runs the conversion, as users of such a form expect; on a button it
  // does nothing (Space presses a button).
  for (FormSide side : {TextBox::kSource, TextBox::kDestination}) {
    if (focus == Box(side)) {
      model_.EnterInNameBox(side);
      return true;
    }
  }
  return true;
}

void Form1Window::PumpMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop of Run
      return;
    }
    if (PreTranslateKey(msg) || IsDialogMessageW(hwnd_, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

LRESULT CALLBACK Form1Window::WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* self =
        static_cast<Form1Window*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Form1Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(hwnd, message, wparam, lparam);
  return self->Handle(message, wparam, lparam);
}

LRESULT Form1Window::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wparam), HIWORD(wparam));
      return 0;
    case WM_MEASUREITEM: {
      // Asked once as a folder list is made; Layout sets the height for the font.
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
      if (measure->CtlType != ODT_LISTBOX) break;
      measure->itemHeight = title_height_ > 0 ? title_height_ + 2 : 16;
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      for (FormSide side : {TextBox::kSource, TextBox::kDestination}) {
        if (draw->hwndItem == Dir(side)) {
          FolderList(side).Draw(*draw);
          return TRUE;
        }
      }
      break;
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lparam);
      if (header->hwndFrom == tooltip_ && header->code == TTN_GETDISPINFOW) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(lparam);
        for (FormSide side : {TextBox::kSource, TextBox::kDestination})
          if (FolderList(side).OnTooltipText(info)) break;
        return 0;
      }
      break;
    }
    case WM_ERASEBKGND: {
      // The window's own colour, and over it the grey picture box that holds the controls.
      HDC dc = reinterpret_cast<HDC>(wparam);
      RECT client;
      GetClientRect(hwnd_, &client);
      FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
      // The picture box grows with the window, leaving the design's strip of window colour.
      RECT picture = {0, 0, client.right - Twips(kFormWidth - kPictureWidth), client.bottom};
      FillRect(dc, &picture, grey_);
      return 1;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      HDC dc = reinterpret_cast<HDC>(wparam);
      SetBkColor(dc, kGrey);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      return reinterpret_cast<LRESULT>(grey_);
    }
    case WM_MOUSEMOVE: {
      // Over the background itself: the window's messages come only where no control is, but a
      // frame lets the mouse through, and it is a control of its own.
      POINT at = {static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
      RECT client;
      GetClientRect(hwnd_, &client);
      if (ChildWindowFromPointEx(hwnd_, at, CWP_SKIPINVISIBLE) == hwnd_ &&
          at.x < client.right - Twips(kFormWidth - kPictureWidth))
        model_.MouseMovedOverBackground();
      return 0;
    }
    case WM_SETCURSOR:
      if (wait_cursor_) {
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        return TRUE;
      }
      break;
    case WM_DROPFILES:
      OnDrop(reinterpret_cast<HDROP>(wparam));
      return 0;
    case WM_SIZE:
      if (font_ != nullptr) PlaceControls();
      return 0;
    case WM_GETMINMAXINFO: {
      RECT frame = {0, 0, Twips(kFormWidth), Twips(kFormHeight)};
      AdjustWindowRectEx(&frame, kWindowStyle, FALSE, 0);
      reinterpret_cast<MINMAXINFO*>(lparam)->ptMinTrackSize = {frame.right - frame.left,
                                                               frame.bottom - frame.top};
      return 0;
    }
    case WM_DPICHANGED: {
      Layout(HIWORD(wparam));
      const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, 0, 0,
                   SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
      return 0;
    }
    case kTitleHeightMessage:
      return title_height_;
    case kCutTextsMessage:
      return CountCutTexts(hwnd_);
    case kScreenshotMessage:
      return !screenshot_.empty() && CaptureWindow(hwnd_, screenshot_) ? 1 : 0;
    case WM_NEXTDLGCTL:
      return MoveDialogFocus(hwnd_, wparam, lparam);
    case WM_CLOSE:
      // During a run the window stays until the run has stopped (Form1Model::MayClose).
      if (model_.MayClose()) DestroyWindow(hwnd_);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

void Form1Window::OnCommand(int id, int code) {
  for (FormSide side : {TextBox::kSource, TextBox::kDestination}) {
    if (id == GetDlgCtrlID(Dir(side)) && code == LBN_DBLCLK) {
      int line = FolderList(side).LineToOpen(true);
      if (line >= 0) model_.OpenFolderLine(side, line);
      return;
    }
    if (id == GetDlgCtrlID(Dir(side)) && code == LBN_SELCHANGE) {
      FolderList(side).OnSelectionChange();
      return;
    }
    // A pick from the open list, or an arrow key on the closed one.
    if (id == GetDlgCtrlID(Drive(side)) &&
        (code == CBN_SELENDOK ||
         (code == CBN_SELCHANGE && !SendMessageW(Drive(side), CB_GETDROPPEDSTATE, 0, 0)))) {
      model_.ChooseDrive(side, static_cast<int>(SendMessageW(Drive(side), CB_GETCURSEL, 0, 0)));
      return;
    }
  }
  if (code != BN_CLICKED) return;
  if (id == kCommand1) model_.Execute();
  if (id == kCommand2) model_.Exit();
}

void Form1Window::OnDrop(HDROP drop) {
  POINT at;
  DragQueryPoint(drop, &at);
  HWND target = ChildWindowFromPointEx(hwnd_, at, CWP_SKIPINVISIBLE);
  if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) == 1) {
    UINT length = DragQueryFileW(drop, 0, nullptr, 0);
    std::wstring path(length + 1, L'\0');
    DragQueryFileW(drop, 0, path.data(), length + 1);
    path.resize(length);
    for (FormSide side : {TextBox::kSource, TextBox::kDestination}) {
      // Refused in silence, as a drop of something else on a text box is.
      if (target == Box(side)) (void)model_.DropFolder(side, Utf8FromWide(path));
    }
  }
  DragFinish(drop);
}

HWND Form1Window::Box(FormSide side) const {
  return Control(side == TextBox::kSource ? kText2 : kText1);
}
HWND Form1Window::Dir(FormSide side) const {
  return Control(side == TextBox::kSource ? kDir2 : kDir1);
}
HWND Form1Window::Drive(FormSide side) const {
  return Control(side == TextBox::kSource ? kDrive2 : kDrive1);
}

void Form1Window::SetBoxText(FormSide box, const std::string& text) {
  SetWindowTextW(Box(box), WideFromSjis(text).c_str());
}

std::optional<std::string> Form1Window::BoxText(FormSide box) {
  int length = GetWindowTextLengthW(Box(box));
  std::wstring wide(length + 1, L'\0');
  wide.resize(GetWindowTextW(Box(box), wide.data(), length + 1));
  std::string sjis;
  if (!SjisFromWide(wide, &sjis)) return std::nullopt;
  return sjis;
}

void Form1Window::FocusAndSelect(FormSide box) {
  SetFocus(Box(box));
  SendMessageW(Box(box), EM_SETSEL, 0, -1);
}

namespace {

struct FocusId {
  FormControl control;
  int id;
};
constexpr FocusId kFocusIds[] = {
    {FormControl::kSourceBox, kText2},         {FormControl::kDestinationBox, kText1},
    {FormControl::kSourceFolders, kDir2},      {FormControl::kSourceDrive, kDrive2},
    {FormControl::kDestinationFolders, kDir1}, {FormControl::kDestinationDrive, kDrive1},
    {FormControl::kExecute, kCommand1},        {FormControl::kExit, kCommand2},
};

}  // namespace

FormControl Form1Window::FocusedControl() {
  HWND focus = GetFocus();
  for (const FocusId& entry : kFocusIds) {
    HWND control = Control(entry.id);
    // The edit field of a drive list is a child of it.
    if (focus != nullptr && (focus == control || IsChild(control, focus))) return entry.control;
  }
  return FormControl::kNone;
}

void Form1Window::Focus(FormControl control) {
  for (const FocusId& entry : kFocusIds) {
    if (entry.control != control) continue;
    SetFocus(Control(entry.id));
  }
}

void Form1Window::SetFolderLines(FormSide list, const std::vector<FolderLine>& lines, int current) {
  FolderList(list).SetLines(lines, current);
}

void Form1Window::SetDriveEntries(FormSide list, const std::vector<std::string>& entries) {
  HWND drive = Drive(list);
  SendMessageW(drive, CB_RESETCONTENT, 0, 0);
  for (const std::string& entry : entries)
    SendMessageW(drive, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromSjis(entry).c_str()));
}

void Form1Window::ShowDrive(FormSide list, int entry) {
  SendMessageW(Drive(list), CB_SETCURSEL, entry, 0);
}

void Form1Window::SetMessageLine(const std::string& text) {
  SetWindowTextW(Control(kLabel3), WideFromSjis(text).c_str());
}

void Form1Window::SetExecuteEnabled(bool enabled) { EnableWindow(Control(kCommand1), enabled); }

void Form1Window::SetWaitCursor(bool wait) {
  wait_cursor_ = wait;
  SetCursor(LoadCursorW(nullptr, wait ? IDC_WAIT : IDC_ARROW));
}

void Form1Window::ProcessPendingEvents() { PumpMessages(); }

void Form1Window::ShowMessage(MessageKind kind, const std::string& title, const std::string& text) {
  UINT icon = kind == MessageKind::kExclamation   ? MB_ICONEXCLAMATION
              : kind == MessageKind::kInformation ? MB_ICONINFORMATION
                                                  : 0;
  MessageBoxW(BoxOwner(), WideFromSjis(text).c_str(), WideFromSjis(title).c_str(), MB_OK | icon);
}

bool Form1Window::AskYesNo(const std::string& title, const std::string& text) {
  return MessageBoxW(BoxOwner(), WideFromSjis(text).c_str(), WideFromSjis(title).c_str(),
                     MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1) == IDYES;
}

bool Form1Window::AskPatternFolders(const std::string& explanation,
                                    const PatternFolderChoice& choice,
                                    const PatternFolderCheck& check) {
  return win32_form::AskPatternFolders(BoxOwner(), font_, dpi_, explanation, choice, check);
}

HWND Form1Window::BoxOwner() const {
  // A dialog of ours that is up (the first-run dialog, when its check refuses a pick) owns the
  // box, so that it stays over it; before the window is shown there may be none.
  HWND active = GetActiveWindow();
  if (active != nullptr && active != hwnd_) return active;
  return IsWindowVisible(hwnd_) ? hwnd_ : nullptr;
}

void Form1Window::ShowResults(const RunResults& results, const std::string& destination_native) {
  ShowResultsDialog(BoxOwner(), font_, dpi_, results, destination_native,
                    [this](const std::string& path) { return model_.SaveResults(path); });
}

void Form1Window::CloseWindow() { DestroyWindow(hwnd_); }

}  // namespace ver4conv::win32_form
