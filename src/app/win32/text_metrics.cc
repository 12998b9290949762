/*
 * Measures text in a font and counts the controls whose text is cut. Two helpers do the measuring:
 * each borrows the screen's device context, selects the font, and puts the old font back before
 * releasing the context, so no state stays between calls. The size functions read their results,
 * and TextFits compares those sizes with the room inside a control. CountCutTexts walks the window
 * tree and adds up the controls that fail.
 */
#include "app/win32/text_metrics.h"

namespace ver4conv::win32_form {
namespace {

// DT_CALCRECT makes DrawText compute the rectangle without drawing. `width` matters for wrapped
// text only: a single line starts from 0 and widens the rectangle to its own length. A null font
// is measured as DEFAULT_GUI_FONT.
RECT Measured(HFONT font, const std::wstring& text, UINT format, int width) {
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
  RECT rect = {0, 0, width, 0};
  DrawTextW(screen, text.c_str(), static_cast<int>(text.size()), &rect, format | DT_CALCRECT);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return rect;
}

TEXTMETRICW MetricsOf(HFONT font) {
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICW metrics = {};
  GetTextMetricsW(screen, &metrics);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return metrics;
}

}  // namespace

SIZE LineExtent(HFONT font, const std::wstring& text, bool prefix) {
  // With `prefix`, "&Save" measures as wide as "Save", since the mark itself is not drawn.
  RECT rect = Measured(font, text, DT_SINGLELINE | DT_LEFT | (prefix ? 0 : DT_NOPREFIX), 0);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

int WrappedHeight(HFONT font, const std::wstring& text, int width) {
  RECT rect = Measured(font, text, DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_LEFT, width);
  return rect.bottom - rect.top;
}

int FontLineHeight(HFONT font) { return MetricsOf(font).tmHeight; }

int AverageCharWidth(HFONT font) { return MetricsOf(font).tmAveCharWidth; }

namespace {

bool TextFits(HWND control) {
  int length = GetWindowTextLengthW(control);
  if (length == 0) return true;
  std::wstring text(length + 1, L'\0');
  // The length asked for first may be larger than the text, so the count really copied sets the
  // size; this also drops the terminating null.
  text.resize(GetWindowTextW(control, text.data(), length + 1));
  wchar_t kind[32] = {};
  GetClassNameW(control, kind, 32);
  LONG style = GetWindowLongW(control, GWL_STYLE);
  bool label = _wcsicmp(kind, L"STATIC") == 0;
  // The button kind is a value in the low style bits, not a flag, so it is compared after masking.
  // A label's style bits mean other things, hence the test for it first.
  bool frame = !label && (style & BS_TYPEMASK) == BS_GROUPBOX;
  RECT client;
  GetClientRect(control, &client);
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  int room_x = client.right, room_y = client.bottom;
  if (!label) room_x -= 2 * GetSystemMetrics(SM_CXEDGE);  // a button's border, a frame's line
  if (!label && !frame) room_y -= 2 * GetSystemMetrics(SM_CYEDGE);
  if (label) {
    bool prefix = (style & SS_NOPREFIX) == 0;
    SIZE line = LineExtent(font, text, prefix);
    // One line that fits as it stands, or its lines wrapped to the label's width.
    if (line.cx <= room_x && line.cy <= room_y) return true;
    // A label 100 by 40 pixels with a line of 150 by 16 passes when its text wraps to two lines,
    // 32 high.
    return WrappedHeight(font, text, room_x) <= room_y && line.cy <= room_y;
  }
  SIZE caption = LineExtent(font, text, true);
  return caption.cx <= room_x && (frame || caption.cy <= room_y);
}

}  // namespace

int CountCutTexts(HWND window) {
  int cut = 0;
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t kind[32] = {};
    GetClassNameW(child, kind, 32);
    if (_wcsicmp(kind, L"STATIC") == 0 || _wcsicmp(kind, L"BUTTON") == 0)
      cut += TextFits(child) ? 0 : 1;
    // GW_CHILD and GW_HWNDNEXT reach direct children only; the recursion finds controls inside
    // other controls.
    cut += CountCutTexts(child);
  }
  return cut;
}

}  // namespace ver4conv::win32_form
