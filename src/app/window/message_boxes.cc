/*
 * Builds each box on the stack and runs it with exec(), so a call blocks until the user answers.
 * Texts in Shift-JIS pass through Q before Qt sees them. The owner in parent_ is shared state: the
 * two larger dialogs take its place while they run, so that a Show or Ask made from their
 * callbacks is modal over them.
 */
#include "app/window/message_boxes.h"

#include <QMessageBox>
#include <QString>

#include "app/window/pattern_folders_dialog.h"
#include "app/window/results_dialog.h"
#include "platform/encoding.h"

namespace ver4conv {
namespace {

QString Q(const std::string& sjis) { return QString::fromStdString(DisplayText(sjis)); }

}  // namespace

void QtMessageBoxes::Show(MessageKind kind, const std::string& title, const std::string& text) {
  QMessageBox::Icon icon = kind == MessageKind::kExclamation   ? QMessageBox::Warning
                           : kind == MessageKind::kInformation ? QMessageBox::Information
                                                               : QMessageBox::NoIcon;
  QMessageBox box(icon, Q(title), Q(text), QMessageBox::Ok, parent_);
  box.exec();
}

bool QtMessageBoxes::Ask(const std::string& title, const std::string& text) {
  QMessageBox box(QMessageBox::Question, Q(title), Q(text), QMessageBox::Yes | QMessageBox::No,
                  parent_);
  box.setDefaultButton(QMessageBox::Yes);
  // Escape or closing the box counts as No, the one button with a rejecting role, and gives false.
  return box.exec() == QMessageBox::Yes;
}

bool QtMessageBoxes::AskPatternFolders(const std::string& explanation,
                                       const PatternFolderChoice& choice,
                                       const PatternFolderCheck& check) {
  PatternFoldersDialog dialog(explanation, choice, check, parent_);
  // The check's boxes stand over the dialog while it is up.
  QWidget* owner = parent_;
  parent_ = &dialog;
  bool accepted = dialog.exec() == QDialog::Accepted;
  // Must come before the dialog is destroyed at return, or later boxes would get a dangling
  // parent.
  parent_ = owner;
  return accepted;
}

void QtMessageBoxes::ShowResults(const RunResults& results, const std::string& folder,
                                 const std::function<Status(const std::string&)>& save) {
  ResultsDialog dialog(results, folder, save, parent_);
  // The box of its save stands over it.
  QWidget* owner = parent_;
  parent_ = &dialog;
  dialog.exec();
  parent_ = owner;
}

}  // namespace ver4conv
