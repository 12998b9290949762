// The first-run dialog in Qt: an explanation, a folder picker for each pattern folder, OK and
// Cancel. It only collects the two names; the model checks them and writes the settings.
#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "app/form/form1_view.h"

class QLineEdit;

namespace ver4conv {

class PatternFoldersDialog : public QDialog {
  Q_OBJECT

 public:
  // `explanation` is Shift-JIS; `choice` fills the boxes.
  PatternFoldersDialog(const std::string& explanation, const PatternFolderChoice& choice,
                       QWidget* parent);

  PatternFolderChoice choice() const;
  QLineEdit* ver4_box() const { return ver4_; }
  QLineEdit* old_box() const { return old_; }

  // Shown modally; nothing for Cancel.
  std::optional<PatternFolderChoice> Ask();

 private:
  QLineEdit* ver4_;
  QLineEdit* old_;
};

}  // namespace ver4conv
