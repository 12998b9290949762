// The first-run dialog in Qt: an explanation, a folder picker for each pattern folder, OK and
// Cancel. It only collects the two names; the model's check judges them (and writes the
// settings), and a refused pick keeps the dialog up on the field to correct.
#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "app/form/form1_view.h"

class QLabel;
class QLineEdit;

namespace ver4conv {

class PatternFoldersDialog : public QDialog {
  Q_OBJECT

 public:
  // `explanation` is Shift-JIS; `choice` fills the boxes.
  PatternFoldersDialog(const std::string& explanation, const PatternFolderChoice& choice,
                       PatternFolderCheck check, QWidget* parent);

  PatternFolderChoice choice() const;
  QLineEdit* ver4_box() const { return ver4_; }
  QLineEdit* old_box() const { return old_; }
  QLabel* explanation() const { return explanation_; }

  // OK or Enter: closes only when the check accepts what the boxes hold.
  void accept() override;

 private:
  PatternFolderCheck check_;
  QLabel* explanation_;
  QLineEdit* ver4_;
  QLineEdit* old_;
};

}  // namespace ver4conv
