// The first-run dialog in plain Win32: an explanation, a folder picker for each pattern folder,
// OK and Cancel, laid out from the sizes of its texts in its font. It only collects the two names;
// the model's check judges them (and writes the settings), and a refused pick keeps the dialog
// up on the field to correct.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "app/form/form1_view.h"

namespace ver4conv::win32_form {

// Modal over `owner` (may be null); `explanation` is Shift-JIS; `choice` fills the boxes. True
// once `check` accepted a pick; false for Cancel or a close.
bool AskPatternFolders(HWND owner, HFONT font, UINT dpi, const std::string& explanation,
                       const PatternFolderChoice& choice, const PatternFolderCheck& check);

}  // namespace ver4conv::win32_form
