// A user interface that records what the system showed and answers the folder question as told.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/encoding.h"
#include "platform/user_interface.h"

namespace ver4conv::testing {

inline const char* KindName(MessageKind kind) {
  return kind == MessageKind::kExclamation   ? "exclamation"
         : kind == MessageKind::kInformation ? "information"
                                             : "plain";
}

class FakeUserInterface : public UserInterface {
 public:
  // Every call, in order, as readable UTF-8: "exclamation|TITLE|TEXT", "information|…",
  // "plain|…", "question|TITLE|TEXT", "line|TEXT", "busy|1", "events", "focus|source".
  std::vector<std::string> events;
  bool answer = true;
  // Called as each box (the question too) is shown, while the user would be reading it.
  std::function<void()> on_message;

  void ShowMessage(MessageKind kind, const std::string& title, const std::string& text) override {
    events.push_back(std::string(KindName(kind)) + "|" + DisplayText(title) + "|" +
                     DisplayText(text));
    if (on_message) on_message();
  }
  bool AskYesNo(const std::string& title, const std::string& text) override {
    events.push_back("question|" + DisplayText(title) + "|" + DisplayText(text));
    if (on_message) on_message();
    return answer;
  }
  void SetMessageLine(const std::string& text) override {
    events.push_back("line|" + DisplayText(text));
  }
  void SetBusy(bool busy) override { events.push_back(busy ? "busy|1" : "busy|0"); }
  void ProcessPendingEvents() override { events.push_back("events"); }
  void FocusAndSelect(TextBox box) override {
    events.push_back(box == TextBox::kSource ? "focus|source" : "focus|destination");
  }
};

}  // namespace ver4conv::testing
