// The room a text needs in a font, measured as the controls draw it (DrawText), so that a layout
// built from these sizes never cuts a label, whatever the font and the DPI.
#pragma once

#include <windows.h>

#include <string>

namespace ver4conv::win32_form {

// One line: its width and height in pixels. `prefix` reads "&" as the mark of an Alt key, as a
// label or a button does.
SIZE LineExtent(HFONT font, const std::wstring& text, bool prefix = true);
// Wrapped at `width` pixels as a static control wraps it: the height it takes.
int WrappedHeight(HFONT font, const std::wstring& text, int width);
// The height of a line of text in `font`.
int FontLineHeight(HFONT font);
// The average width of a character in `font` (for boxes sized for a number of characters).
int AverageCharWidth(HFONT font);

// How many labels, buttons and frames among the children of `window` (and theirs) have a text
// that does not fit them in their own font: a label its lines (wrapped, when it wraps) in its
// client area, a button its caption inside its border, a frame its title in its width. The
// layout tests ask the window for this (kCutTextsMessage): fonts are the program's own.
int CountCutTexts(HWND window);

}  // namespace ver4conv::win32_form
