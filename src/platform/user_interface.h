// What the system needs of whoever faces the user: the window, the command line, or a test.
// Every text is Shift-JIS, as the system holds it; each front end converts for display.
#pragma once

#include <string>

namespace ver4conv {

// The four kinds of message box. A question is asked through AskYesNo.
enum class MessageKind {
  kExclamation,  // exclamation icon, OK
  kInformation,  // information icon, OK
  kPlain,        // OK alone, no icon
};

// The two text boxes that a refusal can send the user back to.
enum class TextBox {
  kSource,       // Text2
  kDestination,  // Text1
};

class UserInterface {
 public:
  virtual ~UserInterface() = default;
  // A modal box; returns when the user has dismissed it.
  virtual void ShowMessage(MessageKind kind, const std::string& title, const std::string& text) = 0;
  // A modal box with the question icon and Yes / No, Yes the default. True for Yes.
  virtual bool AskYesNo(const std::string& title, const std::string& text) = 0;
  // The message line; the empty text clears it.
  virtual void SetMessageLine(const std::string& text) = 0;
  // The hourglass while busy, the normal pointer afterwards.
  virtual void SetBusy(bool busy) = 0;
  // Lets the front end paint what changed (the busy message) once before a long step.
  virtual void ProcessPendingEvents() = 0;
  // Puts the focus on a text box and selects its whole text.
  virtual void FocusAndSelect(TextBox box) = 0;
};

}  // namespace ver4conv
