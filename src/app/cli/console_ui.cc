/*
 * Writes messages and the folder question to the error stream and turns the reply into Yes or No.
 * AskYesNo composes the question; Ask prefers the command-line answer, takes No when the input is
 * no terminal, and otherwise repeats until ParseAnswer recognises a line or the input ends.
 */
#include "app/cli/console_ui.h"

#include <string>

#include "app/cli/cli_texts.h"
#include "platform/console.h"
#include "platform/encoding.h"

namespace ver4conv {
namespace {

std::string_view TrimBlanks(std::string_view s) {
  const char* blanks = " \t\r\n";
  size_t begin = s.find_first_not_of(blanks);
  // A line of blanks alone becomes empty, which ParseAnswer takes as No.
  if (begin == std::string_view::npos) return {};
  return s.substr(begin, s.find_last_not_of(blanks) - begin + 1);
}

std::string AsciiLower(std::string_view s) {
  // Only A to Z change, so the bytes of UTF-8 kana pass through unaltered.
  std::string lower(s);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

}  // namespace

std::optional<bool> ParseAnswer(std::string_view line) {
  const std::string word = AsciiLower(TrimBlanks(line));
  // A console on Windows may hand over Shift-JIS rather than UTF-8: both spellings count.
  for (const char* yes : {"y", "yes", "はい"})
    if (word == yes || word == Sjis(yes)) return true;
  for (const char* no : {"", "n", "no", "いいえ"})
    if (word == no || word == Sjis(no)) return false;
  return std::nullopt;
}

void ConsoleUserInterface::ShowMessage(MessageKind kind, const std::string& title,
                                       const std::string& text) {
  const char* label = kind == MessageKind::kExclamation   ? "警告: "
                      : kind == MessageKind::kInformation ? "情報: "
                                                          : "";
  Print(err_, "%s%s: %s\n", label, DisplayText(title).c_str(), DisplayText(text).c_str());
}

bool ConsoleUserInterface::AskYesNo(const std::string& title, const std::string& text) {
  std::string question = "質問: " + DisplayText(title) + ": " + DisplayText(text);
  if (!question_detail_.empty()) question += " " + question_detail_;
  bool yes = Ask(question);
  // This also records a No that came from --no, a missing terminal or the end of the input.
  if (!yes) answered_no_ = true;
  return yes;
}

bool ConsoleUserInterface::Ask(const std::string& question) {
  const CliTexts& texts = Texts();
  // Looked at before the terminal, so that --yes works with redirected input.
  if (answer_) {
    Print(err_, "%s %s\n", question.c_str(),
          *answer_ ? texts.answered_by_option_yes : texts.answered_by_option_no);
    return *answer_;
  }
  if (!IsTerminal(in_)) {
    Print(err_, "%s %s\n", question.c_str(), texts.no_terminal);
    return false;
  }
  // A stray Enter must not create folders the user did not ask for: the default is No.
  Print(err_, "%s %s", question.c_str(), texts.prompt);
  for (;;) {
    // The prompt has no line break, so it is flushed before the wait for input.
    std::fflush(err_);
    std::string line;
    char chunk[256];
    // One call reads at most 255 bytes; without gathering the pieces, the tail of a longer line
    // would count as the next answer.
    while (std::fgets(chunk, sizeof chunk, in_) != nullptr) {
      line += chunk;
      if (line.back() == '\n') break;
    }
    // The end of the input answers nothing: the default.
    if (line.empty()) return false;
    if (std::optional<bool> answer = ParseAnswer(line)) return *answer;
    Print(err_, "%s", texts.ask_again);
  }
}

void ConsoleUserInterface::SetMessageLine(const std::string& text) {
  if (!text.empty()) Print(err_, "%s\n", DisplayText(text).c_str());
}

}  // namespace ver4conv
