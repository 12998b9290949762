// A user interface that keeps what the Execute command shows of one data set, for the progress
// lines and the report: its boxes as the message, its information box as the notices. Passed on
// to the console as well when the run is a single one, except the notices, which may run to a
// million lines: the command prints them itself, counted. A preview puts the real folder names
// back into every text before it is kept or passed on.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/sjis.h"
#include "platform/user_interface.h"
#include "textio/folder_helpers.h"

namespace ver4conv {

class RecordingUserInterface : public UserInterface {
 public:
  // `console` gets every call too when not null; `answer` answers the folder question in place
  // of asking, when set (a batch asks once for the whole run).
  using Names = std::function<std::string(const std::string&)>;
  RecordingUserInterface(UserInterface* console, std::optional<bool> answer, Names names = {})
      : console_(console), answer_(answer), names_(std::move(names)) {}

  void ShowMessage(MessageKind kind, const std::string& shown_title,
                   const std::string& shown_text) override {
    const std::string title = Named(shown_title), text = Named(shown_text);
    if (kind == MessageKind::kInformation && busy_ && !had_message_) {
      // The notices of a run that succeeded, one a line: the information box shown once the
      // work is done (the one of the drive check comes before it starts).
      for (const std::string& line : SplitAtChars(text, "\n")) notices_.push_back(line);
      return;
    }
    if (console_) console_->ShowMessage(kind, title, text);
    message_ += (message_.empty() ? "" : "\n") + title + ": " + text;
    had_message_ = true;
  }
  bool AskYesNo(const std::string& title, const std::string& text) override {
    if (answer_) return *answer_;
    return console_ ? console_->AskYesNo(Named(title), Named(text)) : false;
  }
  void SetMessageLine(const std::string& text) override {
    if (console_) console_->SetMessageLine(Named(text));
    if (on_message_line_) on_message_line_(Named(text));
  }
  // Told every text of the message line, for a caller that shows it its own way.
  void set_message_line_listener(std::function<void(const std::string&)> listener) {
    on_message_line_ = std::move(listener);
  }
  void SetBusy(bool busy) override {
    if (busy) busy_ = true;
    if (console_) console_->SetBusy(busy);
  }
  void ProcessPendingEvents() override {
    if (console_) console_->ProcessPendingEvents();
  }
  void FocusAndSelect(TextBox box) override {
    if (console_) console_->FocusAndSelect(box);
  }

  // Shift-JIS; forgets what was kept, for the next data set.
  std::string TakeMessage() {
    had_message_ = false;
    busy_ = false;
    return std::move(message_);
  }
  std::vector<std::string> TakeNotices() { return std::move(notices_); }

 private:
  std::string Named(const std::string& text) const { return names_ ? names_(text) : text; }

  UserInterface* console_;
  std::optional<bool> answer_;
  Names names_;
  std::string message_;
  bool had_message_ = false;
  bool busy_ = false;  // the run has begun its work
  std::vector<std::string> notices_;
  std::function<void(const std::string&)> on_message_line_;
};

}  // namespace ver4conv
