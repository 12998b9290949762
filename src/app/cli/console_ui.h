// The user interface of the command line: boxes and the message line go to standard error, one
// line each, in UTF-8; the folder question is asked on the terminal, or answered by --yes / --no.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/user_interface.h"

namespace ver4conv {

// A typed answer to the folder question: y, yes, はい for Yes; n, no, いいえ for No (letters in
// either case, blanks around ignored); an empty line is the default, No. Nothing for anything
// else, which is asked again.
std::optional<bool> ParseAnswer(std::string_view line);

class ConsoleUserInterface : public UserInterface {
 public:
  // `answer` is the answer given on the command line, if any.
  ConsoleUserInterface(std::optional<bool> answer, std::FILE* err, std::FILE* in)
      : answer_(answer), err_(err), in_(in) {}

  void ShowMessage(MessageKind kind, const std::string& title, const std::string& text) override;
  bool AskYesNo(const std::string& title, const std::string& text) override;
  void SetMessageLine(const std::string& text) override;
  void SetBusy(bool) override {}
  void ProcessPendingEvents() override { std::fflush(err_); }
  void FocusAndSelect(TextBox) override {}

  // Said after the system's question, which names no folder: which folder it would create.
  void set_question_detail(const std::string& utf8) { question_detail_ = utf8; }

  // True once a question has been answered No, so that the exit status can say so.
  bool answered_no() const { return answered_no_; }

 private:
  bool Ask(const std::string& question);

  std::optional<bool> answer_;
  std::FILE* err_;
  std::FILE* in_;
  bool answered_no_ = false;
  std::string question_detail_;
};

}  // namespace ver4conv
