// The control identifiers of the Win32 window, known to its smoke test too. None is IDOK (1) or
// IDCANCEL (2), so that Enter and Escape never stand for a button.
#pragma once

namespace ver4conv::win32_form {

enum ControlId : int {
  kLabel1 = 101,
  kText2,
  kLabel2,
  kText1,
  kFrame2,
  kDir2,
  kDrive2,
  kFrame1,
  kDir1,
  kDrive1,
  kFrame3,
  kLabel3,
  kCommand1,
  kCommand2,
};

// The item data of a folder list's line that is greyed and cannot be picked (a folder the system
// cannot name); 0 for every other line.
constexpr long kDisabledFolderLine = 1;

// The first-run dialog's controls (besides IDOK and IDCANCEL).
enum SetupControlId : int {
  kSetupVer4Folder = 201,
  kSetupVer4Browse,
  kSetupOldFolder,
  kSetupOldBrowse,
  kSetupExplanation,
  kSetupVer4Label,
  kSetupOldLabel,
};

// The results dialog's controls (besides IDCANCEL, its Close).
enum ResultsControlId : int {
  kResultsSummary = 301,
  kResultsList,
  kResultsSave,
  kResultsOpen,
};

// Sent by the smoke test: the window writes its picture to the file named by --screenshot and
// returns nonzero when that worked.
constexpr unsigned kScreenshotMessage = 0x8000 + 1;  // WM_APP + 1
// Sent by the layout test: the height in pixels of a frame's title (the window font's line).
constexpr unsigned kTitleHeightMessage = 0x8000 + 2;  // WM_APP + 2
// Sent by the layout tests to the window or a dialog of it: how many of its texts do not fit
// their controls in the program's fonts (see CountCutTexts).
constexpr unsigned kCutTextsMessage = 0x8000 + 3;  // WM_APP + 3

}  // namespace ver4conv::win32_form
