// The modal boxes of the window, behind an interface so that tests can answer them.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/form/form1_view.h"

#include "base/status.h"
#include "platform/user_interface.h"

class QWidget;

namespace ver4conv {

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Texts are Shift-JIS.
  virtual void Show(MessageKind kind, const std::string& title, const std::string& text) = 0;
  // The question icon with Yes and No, Yes the default; true for Yes.
  virtual bool Ask(const std::string& title, const std::string& text) = 0;
  // The first-run dialog (Form1View::AskPatternFolders).
  virtual bool AskPatternFolders(const std::string& explanation, const PatternFolderChoice& choice,
                                 const PatternFolderCheck& check) = 0;
  // The results dialog (Form1View::ShowResults); `save` writes the list to a native path.
  virtual void ShowResults(const RunResults& results, const std::string& folder,
                           const std::function<Status(const std::string&)>& save) = 0;
};

// QMessageBox, modal over `parent` (which may be null before the window is shown).
class QtMessageBoxes : public MessageBoxes {
 public:
  void set_parent(QWidget* parent) { parent_ = parent; }
  void Show(MessageKind kind, const std::string& title, const std::string& text) override;
  bool Ask(const std::string& title, const std::string& text) override;
  bool AskPatternFolders(const std::string& explanation, const PatternFolderChoice& choice,
                         const PatternFolderCheck& check) override;
  void ShowResults(const RunResults& results, const std::string& folder,
                   const std::function<Status(const std::string&)>& save) override;

 private:
  QWidget* parent_ = nullptr;
};

}  // namespace ver4conv
