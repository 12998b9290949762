// A view of the main window that keeps what the model showed and records every call, for the
// model's tests.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/form/form1_view.h"
#include "platform/encoding.h"
#include "support/fake_ui.h"

namespace ver4conv::testing {

class FakeForm1View : public Form1View {
 public:
  // What the form shows now (Shift-JIS), by side: [0] source, [1] destination.
  std::string box[2];
  // Each line as shown (UTF-8), and the lines themselves with their marks.
  std::vector<std::string> folder_lines[2];
  std::vector<FolderLine> folder_rows[2];
  int folder_current[2] = {-1, -1};
  std::vector<std::string> drive_entries[2];
  int drive_shown[2] = {-1, -1};
  std::string message_line;
  bool execute_enabled = false;
  bool wait_cursor = false;
  bool closed = false;
  FormControl focused = FormControl::kNone;
  // A box whose text has no Shift-JIS form.
  bool unconvertible[2] = {false, false};

  // The boxes, questions, focus moves and state changes, in order, as readable UTF-8:
  // "exclamation|TITLE|TEXT", "question|TITLE|TEXT", "focus|source", "enabled|0", "wait|1",
  // "events", "line|TEXT", "box|destination|TEXT", "drive|source|N".
  std::vector<std::string> events;
  bool answer = true;
  // The first-run dialog's answers in turn; Cancel once they are used up.
  std::vector<PatternFolderChoice> setup_answers;
  // Called where the view would paint, as a user's click could arrive then.
  std::function<void()> on_pending_events;

  void SetBoxText(FormSide b, const std::string& text) override {
    box[Index(b)] = text;
    events.push_back("box|" + Name(b) + "|" + DisplayText(text));
  }
  std::optional<std::string> BoxText(FormSide b) override {
    if (unconvertible[Index(b)]) return std::nullopt;
    return box[Index(b)];
  }
  void FocusAndSelect(FormSide b) override {
    focused = b == TextBox::kSource ? FormControl::kSourceBox : FormControl::kDestinationBox;
    events.push_back("focus|" + Name(b));
  }
  FormControl FocusedControl() override { return focused; }
  void Focus(FormControl control) override {
    focused = control;
    events.push_back("focus-control|" + std::to_string(static_cast<int>(control)));
  }
  void SetFolderLines(FormSide list, const std::vector<FolderLine>& lines, int current) override {
    folder_rows[Index(list)] = lines;
    folder_lines[Index(list)].clear();
    for (const FolderLine& line : lines) folder_lines[Index(list)].push_back(line.Shown());
    folder_current[Index(list)] = current;
  }
  void SetDriveEntries(FormSide list, const std::vector<std::string>& entries) override {
    drive_entries[Index(list)] = entries;
  }
  void ShowDrive(FormSide list, int entry) override {
    drive_shown[Index(list)] = entry;
    events.push_back("drive|" + Name(list) + "|" + std::to_string(entry));
  }
  void SetMessageLine(const std::string& text) override {
    message_line = text;
    events.push_back("line|" + DisplayText(text));
  }
  void SetExecuteEnabled(bool enabled) override {
    execute_enabled = enabled;
    // As a toolkit does: a disabled button hands the focus on to the next control, Exit.
    if (!enabled && focused == FormControl::kExecute) focused = FormControl::kExit;
    events.push_back(enabled ? "enabled|1" : "enabled|0");
  }
  void SetWaitCursor(bool wait) override {
    wait_cursor = wait;
    events.push_back(wait ? "wait|1" : "wait|0");
  }
  void ProcessPendingEvents() override {
    events.push_back("events");
    if (on_pending_events) on_pending_events();
  }
  void ShowMessage(MessageKind kind, const std::string& title, const std::string& text) override {
    events.push_back(std::string(KindName(kind)) + "|" + DisplayText(title) + "|" +
                     DisplayText(text));
  }
  // Each answer in turn is put to the check, as OK would; a refusal records the field it sends
  // the user back to ("setup-field|ver4" or "setup-field|old"). Cancel once they are used up.
  bool AskPatternFolders(const std::string& explanation, const PatternFolderChoice&,
                         const PatternFolderCheck& check) override {
    events.push_back("setup|" + DisplayText(explanation));
    while (!setup_answers.empty()) {
      PatternFolderChoice choice = setup_answers.front();
      setup_answers.erase(setup_answers.begin());
      std::optional<PatternField> refused = check(choice);
      if (!refused) return true;
      events.push_back(std::string("setup-field|") +
                       (*refused == PatternField::kVer4 ? "ver4" : "old"));
    }
    return false;
  }
  bool AskYesNo(const std::string& title, const std::string& text) override {
    events.push_back("question|" + DisplayText(title) + "|" + DisplayText(text));
    return answer;
  }
  // The results dialog: recorded as "results|SUMMARY" with its first rows kept; `on_results`
  // plays the user's part while it is up (a save, say).
  std::vector<std::string> result_rows;
  std::string results_folder;
  int results_row_count = 0;
  std::function<void()> on_results;
  void ShowResults(const RunResults& results, const std::string& destination_native) override {
    events.push_back("results|" + DisplayText(results.Summary()));
    results_row_count = results.row_count();
    result_rows.clear();
    for (int row = 0; row < results.row_count() && row < 200; ++row)
      result_rows.push_back(DisplayText(results.RowAt(row).text));
    results_folder = destination_native;
    if (on_results) on_results();
  }
  void CloseWindow() override { closed = true; }

  static int Index(FormSide side) { return side == TextBox::kSource ? 0 : 1; }
  static std::string Name(FormSide side) {
    return side == TextBox::kSource ? "source" : "destination";
  }
};

}  // namespace ver4conv::testing
