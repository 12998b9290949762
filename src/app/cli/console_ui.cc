#include "app/cli/console_ui.h"

#include <string>

#include "platform/console.h"
#include "platform/encoding.h"

namespace ver4conv {

void ConsoleUserInterface::ShowMessage(MessageKind kind, const std::string& title,
                                       const std::string& text) {
  const char* label = kind == MessageKind::kExclamation   ? "警告: "
                      : kind == MessageKind::kInformation ? "情報: "
                                                          : "";
  Print(err_, "%s%s: %s\n", label, DisplayText(title).c_str(), DisplayText(text).c_str());
}

bool ConsoleUserInterface::AskYesNo(const std::string& title, const std::string& text) {
  std::string question = "質問: " + DisplayText(title) + ": " + DisplayText(text);
  if (answer_) {
    Print(err_, "%s %s\n", question.c_str(), *answer_ ? "はい (--yes)" : "いいえ (--no)");
    return *answer_;
  }
  if (!IsTerminal(in_)) {
    Print(err_, "%s いいえ (no terminal to answer on; give --yes to create the folders)\n",
          question.c_str());
    return false;
  }
  // A stray Enter must not create folders the user did not ask for: only a typed yes is Yes.
  Print(err_, "%s [y/N] ", question.c_str());
  std::fflush(err_);
  char line[64];
  if (std::fgets(line, sizeof line, in_) == nullptr) return false;
  return line[0] == 'y' || line[0] == 'Y';
}

void ConsoleUserInterface::SetMessageLine(const std::string& text) {
  if (!text.empty()) Print(err_, "%s\n", DisplayText(text).c_str());
}

}  // namespace ver4conv
