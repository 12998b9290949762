// The main window without a toolkit: what every list holds, what each click does and when a box
// appears. Start-up, the drive and folder lists, the folder names picked or dropped into the text
// boxes, the message line and the Execute command live here; a view (Form1View) only shows them.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/execute_command.h"
#include "app/form/folder_listing.h"
#include "app/form/form1_view.h"
#include "platform/drive_table.h"
#include "platform/platform.h"

namespace ver4conv {

class Form1Model : private UserInterface {
 public:
  Form1Model(FileSystem& fs, AppState& state, std::string system_folder, const DriveTable& drives,
             Form1View& view);

  // Start-up: the settings read and the reference data loaded. When the Ver4 pattern folder is
  // not set, after the box saying so, the first-run dialog offers to write the settings files;
  // false when it is cancelled: the program must end before any window is shown. Otherwise the form
  // is filled: both drive lists, both folder lists at the current folder of the process, empty text
  // boxes and message line.
  bool Start();

  // The user's actions.
  // A line of a folder list opened (double-click or Enter).
  void OpenFolderLine(FormSide list, int line);
  // Another entry of a drive list picked: its folder list shows that drive. A drive that cannot
  // be shown is passed over in silence, the list and the box keeping what they had.
  void ChooseDrive(FormSide list, int entry);
  // A folder dropped on a text box, as a native absolute path (UTF-8): the box gets its
  // Windows-form name. False, and nothing changed, when it is no folder the system can name.
  bool DropFolder(FormSide box, const std::string& native_path);
  // The mouse moved over the window's background (not over a control on it).
  void MouseMovedOverBackground();
  // Execute (Command1): runs the conversion on the two typed names. Afterwards the focus is back
  // on the control that had it (Execute itself after a click), unless the run put it on a text
  // box; never on Exit, where a Space would end the program.
  void Execute();
  // Enter in a folder name box: Execute, as a click would start it.
  void EnterInNameBox(FormSide box);
  // The results dialog's save: the report of the run it shows, as the command line's --report
  // writes it, at `native_path` (UTF-8) with its detail file beside it; a box then names both.
  // Nothing to save when no results dialog is up.
  Status SaveResults(const std::string& native_path);
  // Exit (Command2): closes the window; no question, no other clean-up. During a run, as for
  // any close, see MayClose.
  void Exit();
  // The window is asked to close (its close box, Alt+F4, Exit). True when it may close now. During
  // a run, false: the run is asked to stop at its next safe point, which leaves the destination as
  // it was and removes the staging folder (a run past its last one ends whole), and the window
  // closes once the run has ended, with no success message and no results dialog.
  bool MayClose();

  // A folder list shows `path`, as if the user had opened it. False, and nothing changed, when
  // it is no folder that can be listed.
  bool ShowFolder(FormSide list, const std::string& path);
  // The Windows-form name (Shift-JIS) of a dropped folder; empty when DropFolder would refuse it.
  std::string DroppedFolderName(const std::string& native_path) const;

  // What the form shows.
  const FolderListing& folder_listing(FormSide list) const { return side(list).listing; }
  const std::vector<std::string>& drive_entries() const { return drive_entries_; }
  // The letter of the drive list's current entry (upper case).
  char current_drive(FormSide list) const;
  bool running() const { return command_.running(); }
  // How many Ver4 files a run may convert at once (see RunConversionSequence).
  void set_conversion_threads(int threads) { platform_.conversion_threads = threads; }
  bool busy() const { return busy_; }

 private:
  struct Side {
    FolderListing listing;
    int drive_entry = 0;
  };
  Side& side(FormSide list) { return sides_[list == TextBox::kSource ? 0 : 1]; }
  const Side& side(FormSide list) const { return sides_[list == TextBox::kSource ? 0 : 1]; }
  int DriveEntryOf(char letter) const;
  bool SetUpOnFirstRun();
  // Checks the picked folders and writes both settings files; when not, the reason (Shift-JIS)
  // and the field to correct.
  bool WriteChosenSettings(const PatternFolderChoice& choice, std::string* refusal,
                           PatternField* field);
  // A picked folder in Windows form (Shift-JIS) with its final "\"; empty when it has none (an
  // empty or relative name among them).
  std::string WindowsFolderName(const std::string& picked) const;
  void ShowListing(FormSide list, FolderListing listing);
  // After a run, what the results dialog shows, if anything: a success's additions and notices,
  // and those of a run that failed or stopped after it had added entries to the dictionaries.
  std::optional<RunResults> ResultsToShow(ExecuteResult result, DataSetOutcome outcome,
                                          const std::string& source,
                                          const std::string& destination);
  // The native path (UTF-8) of a folder named in Windows form, through the drives; empty when
  // its drive is not mapped.
  std::string NativeFolder(const std::string& windows_name) const;

  // UserInterface, for start-up and the Execute command: through to the view.
  void ShowMessage(MessageKind kind, const std::string& title, const std::string& text) override;
  bool AskYesNo(const std::string& title, const std::string& text) override;
  void SetMessageLine(const std::string& text) override;
  void SetBusy(bool busy) override;
  void ProcessPendingEvents() override;
  void FocusAndSelect(TextBox box) override;

  FileSystem& fs_;
  AppState& state_;
  const DriveTable& drives_;
  Form1View& view_;
  Platform platform_;
  ExecuteCommand command_;
  std::vector<char> drive_letters_;
  std::vector<std::string> drive_entries_;
  Side sides_[2];
  bool busy_ = false;
  // The results the dialog shows while it is up, for its save.
  RunResults* shown_results_ = nullptr;
  // Of the last run: the boxes it showed (Shift-JIS, one a line) and its two folders (Windows
  // form, with a final "\\"), for the report.
  std::string run_message_;
  std::string run_source_, run_destination_;
  // The window was asked to close during the run: it closes once the run has ended.
  bool close_after_run_ = false;
  // Set when the running command put the focus on a text box (a refused name).
  bool focus_moved_by_run_ = false;
};

}  // namespace ver4conv
