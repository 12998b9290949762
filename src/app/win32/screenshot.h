// The window's picture as a PNG file, for the tests and the README: copied from the screen, so
// the window must be shown and uncovered (under Wine: a virtual X screen).
#pragma once

#include <windows.h>

#include <string>

namespace ver4conv::win32_form {

// False when the picture could not be made or the file not written.
bool CaptureWindow(HWND window, const std::wstring& png_file);

}  // namespace ver4conv::win32_form
