#include "app/form/form1_model.h"

#include <cctype>
#include <cstring>
#include <map>

#include "app/data_set_check.h"
#include "app/messages.h"
#include "app/pattern_settings_writer.h"
#include "app/report/checked_run.h"
#include "app/report/run_report.h"
#include "app/start_up.h"
#include "base/trim.h"
#include "platform/encoding.h"
#include "platform/interrupt.h"
#include "settings/pattern_folder_settings.h"

namespace ver4conv {
namespace {

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// "c:", and in brackets the drive's name (its label, or the folder a mapped drive leads to)
// when it has one that Shift-JIS can show: only the first two characters count when the entry is
// picked.
std::string DriveEntry(char letter, const std::string& display_name) {
  std::string entry = std::string(1, Lower(letter)) + ":";
  std::string shown;
  if (!display_name.empty() && Utf8ToSjis(display_name, &shown).ok()) entry += " [" + shown + "]";
  return entry;
}

}  // namespace

Form1Model::Form1Model(FileSystem& fs, AppState& state, std::string system_folder,
                       const DriveTable& drives, Form1View& view)
    : fs_(fs),
      state_(state),
      drives_(drives),
      view_(view),
      platform_{fs, *this, std::move(system_folder)},
      command_(platform_, state) {
  // The additions and the notices come in the results dialog after the run.
  command_.set_notices_kept(true);
  for (char letter : drives.Letters()) {
    drive_letters_.push_back(letter);
    drive_entries_.push_back(DriveEntry(letter, drives.DisplayName(letter)));
  }
}

bool Form1Model::Start() {
  if (!StartUp(platform_, state_) && !SetUpOnFirstRun()) return false;
  // Both lists start at the current folder of the process; the text boxes stay empty, since
  // nobody picked a folder yet.
  std::string current = fs_.CurrentFolder();
  for (FormSide list : {TextBox::kSource, TextBox::kDestination}) {
    std::optional<FolderListing> listing = ListFolderLevels(fs_, current);
    if (listing) ShowListing(list, std::move(*listing));
    side(list).drive_entry = DriveEntryOf(current.empty() ? 0 : current[0]);
    view_.SetDriveEntries(list, drive_entries_);
    view_.ShowDrive(list, side(list).drive_entry);
    view_.SetBoxText(list, "");
  }
  view_.SetMessageLine("");
  view_.SetExecuteEnabled(true);
  return true;
}

bool Form1Model::SetUpOnFirstRun() {
  const std::string ver4_file = SettingsFilePath(fs_, platform_.system_folder, kVer4SettingsFile);
  std::string explanation = messages::SetupExplanation(ver4_file, kOldSettingsFile);
  PatternFolderCheck check = [this](const PatternFolderChoice& picked) {
    std::string refusal;
    PatternField field = PatternField::kVer4;
    if (WriteChosenSettings(picked, &refusal, &field)) return std::optional<PatternField>();
    view_.ShowMessage(MessageKind::kExclamation, messages::ApplicationTitle(), refusal);
    return std::optional<PatternField>(field);
  };
  if (!view_.AskPatternFolders(explanation, PatternFolderChoice(), check)) return false;
  state_ = AppState();
  return StartUp(platform_, state_);
}

std::string Form1Model::WindowsFolderName(const std::string& picked) const {
  // A folder typed in Windows form stands as it is; an absolute native path (the picker's) is
  // named through the drives, as a dropped folder is. Anything else names no folder.
  std::string name;
  bool windows_form = picked.size() >= 3 && std::isalpha(static_cast<unsigned char>(picked[0])) &&
                      picked[1] == ':' && picked[2] == '\\';
  if (windows_form && Utf8ToSjis(picked, &name).ok() && fs_.IsFolder(WithFinalBackslash(name)))
    return WithFinalBackslash(name);
  if (!windows_form && (picked.empty() || picked[0] != '/')) return "";
  std::optional<std::string> windows_name = drives_.ToWindowsName(picked);
  if (!windows_name || !Utf8ToSjis(*windows_name, &name).ok()) return "";
  return WithFinalBackslash(name);
}

bool Form1Model::WriteChosenSettings(const PatternFolderChoice& choice, std::string* refusal,
                                     PatternField* field) {
  std::string folders[2];
  const std::string* picked[2] = {&choice.ver4, &choice.old};
  const PatternField fields[2] = {PatternField::kVer4, PatternField::kOld};
  for (int i = 0; i < 2; ++i) {
    *field = fields[i];
    const std::string& label = messages::PatternFieldName(i == 0);
    if (TrimBlanks(*picked[i]).empty()) {
      *refusal = label + messages::FieldEmpty();
      return false;
    }
    folders[i] = WindowsFolderName(*picked[i]);
    std::string shown;
    if (!Utf8ToSjis(*picked[i], &shown).ok()) shown = messages::UnnameablePick();
    if (folders[i].empty() || !fs_.IsFolder(folders[i])) {
      *refusal = label + " " + shown + messages::FolderMissing();
      return false;
    }
  }
  *field = PatternField::kOld;
  if (const char* dictionary = MissingOldDictionary(fs_, folders[1])) {
    *refusal = messages::PatternFieldName(false) + " " + folders[1] +
               messages::DictionaryMissing(dictionary);
    return false;
  }
  *field = PatternField::kVer4;
  // The folder the Ver4 release's file goes to (of several, the one start-up reads it from).
  const std::string ver4_file = SettingsFilePath(fs_, platform_.system_folder, kVer4SettingsFile);
  const std::string system =
      ver4_file.substr(0, ver4_file.size() - std::strlen(kVer4SettingsFile) - 1);
  Status s = fs_.IsFolder(system) ? Status() : fs_.CreateFolder(system);
  if (s.ok()) s = WritePatternSettings(fs_, platform_.system_folder, folders[0], folders[1]);
  if (!s.ok()) {
    *refusal = s.ToString();
    return false;
  }
  return true;
}

void Form1Model::ShowListing(FormSide list, FolderListing listing) {
  side(list).listing = std::move(listing);
  const FolderListing& shown = side(list).listing;
  view_.SetFolderLines(list, shown.lines, shown.current);
}

bool Form1Model::ShowFolder(FormSide list, const std::string& path) {
  std::optional<FolderListing> listing = ListFolderLevels(fs_, path);
  if (!listing) return false;
  bool changed = listing->path != side(list).listing.path;
  ShowListing(list, std::move(*listing));
  if (changed) {
    // The picked folder replaces whatever was typed, and becomes the current folder.
    const std::string& now = side(list).listing.path;
    view_.SetBoxText(list, now);
    // Ignored on purpose: a folder just listed; should it vanish meanwhile, the current folder
    // merely stays where it was, as the old window's did.
    (void)fs_.SetCurrentFolder(now);
  }
  return true;
}

void Form1Model::OpenFolderLine(FormSide list, int line) {
  const std::vector<std::string>& opens = side(list).listing.opens;
  // A greyed line (a folder the system cannot name) opens nothing.
  if (line < 0 || line >= static_cast<int>(opens.size()) || opens[line].empty()) return;
  std::string path = opens[line];  // a copy: showing it replaces the listing
  ShowFolder(list, path);
}

void Form1Model::ChooseDrive(FormSide list, int entry) {
  if (entry < 0 || entry >= static_cast<int>(drive_letters_.size())) return;
  char letter = drive_letters_[entry];
  if (fs_.SetCurrentDrive(letter) && ShowFolder(list, std::string(1, letter) + ":")) {
    side(list).drive_entry = entry;
    return;
  }
  // A drive that cannot be shown is passed over in silence: the drive list goes back to the
  // drive its folder list still shows.
  const std::string& path = side(list).listing.path;
  side(list).drive_entry = DriveEntryOf(path.empty() ? 0 : path[0]);
  view_.ShowDrive(list, side(list).drive_entry);
}

char Form1Model::current_drive(FormSide list) const {
  int entry = side(list).drive_entry;
  return entry >= 0 && entry < static_cast<int>(drive_letters_.size()) ? drive_letters_[entry] : 0;
}

int Form1Model::DriveEntryOf(char letter) const {
  for (size_t i = 0; i < drive_letters_.size(); ++i)
    if (drive_letters_[i] == Upper(letter)) return static_cast<int>(i);
  return 0;
}

std::string Form1Model::DroppedFolderName(const std::string& native_path) const {
  std::optional<std::string> windows_name = drives_.ToWindowsName(native_path);
  std::string name;
  if (!windows_name || !Utf8ToSjis(*windows_name, &name).ok()) return "";
  return fs_.IsFolder(name) ? name : "";
}

bool Form1Model::DropFolder(FormSide box, const std::string& native_path) {
  std::string name = DroppedFolderName(native_path);
  if (name.empty()) return false;
  view_.SetBoxText(box, name);
  return true;
}

void Form1Model::MouseMovedOverBackground() {
  if (state_.ClearMessagePending != 1) return;
  view_.SetMessageLine("");
  state_.ClearMessagePending = 0;
}

void Form1Model::Execute() {
  // A click that arrives while the busy message is being painted starts nothing.
  if (command_.running()) return;
  std::optional<std::string> source = view_.BoxText(TextBox::kSource);
  std::optional<std::string> destination = view_.BoxText(TextBox::kDestination);
  // A name with a character that Shift-JIS lacks can name no folder of a data set.
  for (auto [text, box] :
       {std::pair{&source, TextBox::kSource}, std::pair{&destination, TextBox::kDestination}}) {
    if (!*text) {
      view_.ShowMessage(MessageKind::kExclamation, messages::ApplicationTitle(),
                        messages::BadPath());
      view_.FocusAndSelect(box);
      return;
    }
  }
  FormControl had_focus = view_.FocusedControl();
  focus_moved_by_run_ = false;
  // The last run's result must not stand beside this run's boxes.
  view_.SetMessageLine("");
  state_.ClearMessagePending = 0;
  view_.SetExecuteEnabled(false);
  // The result is on the message line or in the box the command showed.
  run_message_.clear();
  // Checked and counted as the command line's runs are, so that a run the window reports as
  // converted has passed the same check, and its report is the same.
  DataSetOutcome outcome;
  ExecuteResult result =
      RunCheckedConversion(platform_, state_, command_, *source, *destination, &outcome);
  view_.SetExecuteEnabled(true);
  if (close_after_run_) {
    close_after_run_ = false;
    ClearInterruptRequest();
    view_.CloseWindow();
    return;
  }
  if (result == ExecuteResult::kSuccess) {
    // The run may have created the destination: the list shows it.
    std::optional<FolderListing> listing =
        ListFolderLevels(fs_, side(TextBox::kDestination).listing.path);
    if (listing) ShowListing(TextBox::kDestination, std::move(*listing));
  }
  // A run refused for one of its names sends the user to the box that must change.
  if (result == ExecuteResult::kRefused && command_.refused_field() && !focus_moved_by_run_)
    FocusAndSelect(*command_.refused_field());
  std::optional<RunResults> results =
      ResultsToShow(result, std::move(outcome), *source, *destination);
  if (results) {
    const std::string folder = WithFinalBackslash(TrimBlanks(*destination));
    shown_results_ = &*results;
    view_.ShowResults(*results, fs_.IsFolder(folder) ? NativeFolder(folder) : "");
    shown_results_ = nullptr;
  }
  if (focus_moved_by_run_) return;
  view_.Focus(had_focus == FormControl::kNone || had_focus == FormControl::kExit
                  ? FormControl::kExecute
                  : had_focus);
}

std::optional<RunResults> Form1Model::ResultsToShow(ExecuteResult result, DataSetOutcome outcome,
                                                    const std::string& source,
                                                    const std::string& destination) {
  // A run that failed or stopped after X1 wrote the shared dictionaries keeps what it added:
  // the user must see it, after the box that told the failure. Its notices come with it.
  const bool ended_after_work =
      result == ExecuteResult::kFailed || result == ExecuteResult::kInterrupted;
  if (result != ExecuteResult::kSuccess && !(ended_after_work && !command_.added_entries().empty()))
    return std::nullopt;
  outcome.relative_path = ".";
  outcome.result = result == ExecuteResult::kSuccess       ? DataSetResult::kConverted
                   : result == ExecuteResult::kInterrupted ? DataSetResult::kInterrupted
                                                           : DataSetResult::kFailed;
  outcome.message = std::move(run_message_);
  outcome.notices = command_.TakeNotices();
  run_source_ = WithFinalBackslash(TrimBlanks(source));
  run_destination_ = WithFinalBackslash(TrimBlanks(destination));
  RunResults results(std::move(outcome));
  if (results.empty()) return std::nullopt;
  return results;
}

std::string Form1Model::NativeFolder(const std::string& windows_name) const {
  if (windows_name.size() < 3 || windows_name[1] != ':') return "";
  std::optional<std::string> root = drives_.Root(windows_name[0]);
  if (!root) return "";
  // The root's own separator: "/" where drives are folders of a POSIX system, "\" on Windows.
  char separator = root->find('/') != std::string::npos ? '/' : '\\';
  std::string native = *root;
  if (!native.empty() && native.back() != separator) native += separator;
  std::string rest = DisplayText(windows_name.substr(3));
  for (char& c : rest)
    if (c == '\\') c = separator;
  return native + rest;
}

void Form1Model::EnterInNameBox(FormSide) { Execute(); }

Status Form1Model::SaveResults(const std::string& native_path) {
  if (shown_results_ == nullptr) return Status::Ok();
  // The save dialog gives a native path; the file system takes Windows-form names.
  std::optional<std::string> windows_name = drives_.ToWindowsName(native_path);
  if (!windows_name) return Status::Error(native_path, messages::NoPlaceToSave());
  const std::string& name = *windows_name;
  std::string sjis;
  if (!Utf8ToSjis(name, &sjis).ok()) return Status::Error(native_path, messages::NameWithoutSjis());
  // Counted when first asked for, not after every run: the source is only read, and the
  // destination holds this run's files only when the run succeeded. A count that cannot be made
  // stays empty, as the command line's report leaves it.
  const DataSetOutcome& outcome = shown_results_->outcome();
  if (outcome.records.empty() && outcome.lines.empty()) {
    std::map<std::string, int> records, lines;
    if (!CountVer4Records(fs_, run_source_, &records, platform_.conversion_threads).ok())
      records.clear();
    if (outcome.result != DataSetResult::kConverted ||
        !CountOldReleaseLines(fs_, run_destination_, &lines, platform_.conversion_threads).ok())
      lines.clear();
    shown_results_->set_counts(std::move(records), std::move(lines));
  }
  Status s = WriteReport(fs_, sjis, shown_results_->outcome());
  // Two files from one name: the user hears where the second went.
  if (s.ok())
    view_.ShowMessage(MessageKind::kInformation, messages::ApplicationTitle(),
                      messages::ReportSaved(sjis, ReportDetailName(sjis)));
  return s;
}

void Form1Model::Exit() {
  if (MayClose()) view_.CloseWindow();
}

bool Form1Model::MayClose() {
  if (!command_.running()) return true;
  // A window gone under the run would leave it to end unseen; the run stops at its next safe
  // point instead, and the window closes after it.
  close_after_run_ = true;
  RequestInterrupt();
  return false;
}

void Form1Model::ShowMessage(MessageKind kind, const std::string& title, const std::string& text) {
  view_.ShowMessage(kind, title, text);
  // The boxes of a run, one a line, are its message in the report, as on the command line.
  if (command_.running()) run_message_ += (run_message_.empty() ? "" : "\n") + title + ": " + text;
}

bool Form1Model::AskYesNo(const std::string& title, const std::string& text) {
  return view_.AskYesNo(title, text);
}

void Form1Model::SetMessageLine(const std::string& text) { view_.SetMessageLine(text); }

void Form1Model::SetBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  view_.SetWaitCursor(busy);
}

void Form1Model::ProcessPendingEvents() { view_.ProcessPendingEvents(); }

void Form1Model::FocusAndSelect(TextBox box) {
  focus_moved_by_run_ = true;
  view_.FocusAndSelect(box);
}

}  // namespace ver4conv
