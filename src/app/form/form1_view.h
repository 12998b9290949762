// What the main window's model needs of a toolkit: it sets texts and lists, enables Execute,
// moves the focus, shows the wait cursor and the modal boxes. Each toolkit's view turns these
// calls into its widgets and passes the user's actions to Form1Model; it decides nothing itself.
// Every text is Shift-JIS, as the system holds it; the view converts for display.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/form/folder_line.h"
#include "app/form/run_results.h"
#include "platform/user_interface.h"

namespace ver4conv {

// The two halves of the form: kSource is Text2 with Dir2 and Drive2 (the left frame),
// kDestination is Text1 with Dir1 and Drive1 (the right frame).
using FormSide = TextBox;

// The controls that can hold the focus.
enum class FormControl {
  kNone,
  kSourceBox,
  kDestinationBox,
  kSourceFolders,
  kSourceDrive,
  kDestinationFolders,
  kDestinationDrive,
  kExecute,
  kExit,
};

// The two pattern folders picked in the first-run dialog, each a native path or a typed name
// (UTF-8, as the dialog's boxes hold them).
struct PatternFolderChoice {
  std::string ver4;
  std::string old;
};

// The two fields of the first-run dialog.
enum class PatternField { kVer4, kOld };

// Called on OK with what the fields hold: checks the pick and writes the settings. Nothing when
// that worked; otherwise, after the box that says why, the field the user must correct.
using PatternFolderCheck = std::function<std::optional<PatternField>(const PatternFolderChoice&)>;

class Form1View {
 public:
  virtual ~Form1View() = default;

  virtual void SetBoxText(FormSide box, const std::string& text) = 0;
  // What the user typed, or nothing when the text has no Shift-JIS form.
  virtual std::optional<std::string> BoxText(FormSide box) = 0;
  // The focus on the text box, its whole text selected.
  virtual void FocusAndSelect(FormSide box) = 0;
  // The control that has the focus now (kNone when none of these), and moving it there.
  virtual FormControl FocusedControl() = 0;
  virtual void Focus(FormControl control) = 0;

  // The lines of a folder list, `current` the one shown as selected. A disabled line is shown
  // greyed with its reason as a tooltip, and the view never lets it be selected.
  virtual void SetFolderLines(FormSide list, const std::vector<FolderLine>& lines, int current) = 0;
  // The entries of a drive list, and which of them is shown as the current one.
  virtual void SetDriveEntries(FormSide list, const std::vector<std::string>& entries) = 0;
  virtual void ShowDrive(FormSide list, int entry) = 0;

  // The message line; the empty text clears it.
  virtual void SetMessageLine(const std::string& text) = 0;
  virtual void SetExecuteEnabled(bool enabled) = 0;
  // The hourglass over the whole program while true.
  virtual void SetWaitCursor(bool wait) = 0;
  // Paints what changed (the busy message) once before a long step.
  virtual void ProcessPendingEvents() = 0;

  // Modal boxes; each returns when the user has dismissed it. Possible before the window is
  // shown (the start-up box).
  virtual void ShowMessage(MessageKind kind, const std::string& title, const std::string& text) = 0;
  // The question icon with Yes and No, Yes the default; true for Yes.
  virtual bool AskYesNo(const std::string& title, const std::string& text) = 0;

  // The first-run dialog: `explanation` above two folder pickers (the Ver4 pattern folder, the
  // old release's), OK and Cancel; `choice` fills the pickers. OK (or Enter) calls `check`; a
  // refused pick keeps the dialog up with the focus on the field to correct. True once `check`
  // accepted a pick, false for Cancel.
  virtual bool AskPatternFolders(const std::string& explanation, const PatternFolderChoice& choice,
                                 const PatternFolderCheck& check) = 0;

  // The results dialog after a run that added entries or gave notices, modal, resizable and
  // within the screen: a summary over a list of `results`' rows (a virtual list: only the rows
  // in sight are asked for), a button that saves the whole list through Form1Model::SaveResults
  // to a file the user picks, one that opens `destination_native` (the destination folder) in
  // the system's file manager, and Close. Returns when it is closed.
  virtual void ShowResults(const RunResults& results, const std::string& destination_native) = 0;

  // Closes the window, which ends the program.
  virtual void CloseWindow() = 0;
};

}  // namespace ver4conv
