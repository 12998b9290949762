// The first-run dialog in plain Win32: an explanation, a folder picker for each pattern folder,
// OK and Cancel. It only collects the two names; the model checks them and writes the settings.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "app/form/form1_view.h"

namespace ver4conv::win32_form {

// Modal over `owner` (may be null); `explanation` is Shift-JIS; `choice` fills the boxes.
// Nothing for Cancel or a close.
std::optional<PatternFolderChoice> AskPatternFolders(HWND owner, HFONT font, UINT dpi,
                                                     const std::string& explanation,
                                                     const PatternFolderChoice& choice);

}  // namespace ver4conv::win32_form
