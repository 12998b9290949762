// The results dialog in plain Win32: the summary over a virtual list box of the run's results
// (LBS_NODATA: the box holds only the count and asks for a row as it draws it, so a million
// notices are never laid out), Save, Open folder and Close. Resizable, within the monitor's work
// area, laid out from its texts' sizes in its font. What the rows say is the model's
// (RunResults).
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "app/form/run_results.h"
#include "base/status.h"

namespace ver4conv::win32_form {

// Modal over `owner`; `folder` is the destination folder (Windows form, UTF-8), empty when it
// cannot be opened; `save` writes the whole list to a path (UTF-8). Returns when it is closed.
void ShowResultsDialog(HWND owner, HFONT font, UINT dpi, const RunResults& results,
                       const std::string& folder,
                       const std::function<Status(const std::string&)>& save);

}  // namespace ver4conv::win32_form
