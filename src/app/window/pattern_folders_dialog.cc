/*
 * Shows two folder fields with pickers and hands their contents to a check when OK is pressed. The
 * constructor builds both rows in one loop; a picker writes only into its own field, and choice()
 * reads the fields afresh. The accept override sends that choice to check_ and either closes the
 * dialog or puts the user back on the refused field. Cancel goes through reject, so the check does
 * not run for it.
 */
#include "app/window/pattern_folders_dialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>
#include <utility>

#include "app/messages.h"
#include "platform/encoding.h"

namespace ver4conv {
namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

PatternFoldersDialog::PatternFoldersDialog(const std::string& explanation,
                                           const PatternFolderChoice& choice,
                                           PatternFolderCheck check, QWidget* parent)
    : QDialog(parent), check_(std::move(check)) {
  setObjectName("PatternFoldersDialog");
  setWindowTitle(QString::fromStdString(DisplayText(messages::ApplicationTitle())));
  auto* layout = new QVBoxLayout(this);
  explanation_ = new QLabel(QString::fromStdString(DisplayText(explanation)), this);
  explanation_->setObjectName("Explanation");
  explanation_->setWordWrap(true);
  layout->addWidget(explanation_);

  auto* grid = new QGridLayout;
  // The names go in here and come out of choice() as UTF-8, without the DisplayText that the
  // Shift-JIS explanation needs.
  ver4_ = new QLineEdit(QString::fromStdString(choice.ver4), this);
  old_ = new QLineEdit(QString::fromStdString(choice.old), this);
  ver4_->setObjectName("Ver4PatternFolder");
  old_->setObjectName("OldPatternFolder");
  int row = 0;
  QWidget* previous = nullptr;
  for (auto [label, box, pick_text] : {std::tuple{U(messages::Dialogs().setup_ver4_label), ver4_,
                                                  U(messages::Dialogs().setup_ver4_browse)},
                                       std::tuple{U(messages::Dialogs().setup_old_label), old_,
                                                  U(messages::Dialogs().setup_old_browse)}}) {
    auto* pick = new QPushButton(pick_text, this);
    pick->setAutoDefault(false);  // Enter in a field means OK, not the picker
    QLineEdit* target = box;
    const QString title =
        QString::fromStdString(DisplayText(messages::PatternFieldName(box == ver4_)));
    // A click comes after the loop is over, so the lambda keeps its own copies of the field
    // pointer and the title.
    connect(pick, &QPushButton::clicked, this, [this, target, title] {
      QString folder = QFileDialog::getExistingDirectory(this, title, target->text());
      // A cancelled picker returns an empty string, which must not wipe the field.
      if (!folder.isEmpty()) target->setText(QDir::toNativeSeparators(folder));
    });
    auto* caption = new QLabel(label, this);
    caption->setBuddy(box);
    grid->addWidget(caption, row, 0);
    grid->addWidget(box, row, 1);
    grid->addWidget(pick, row, 2);
    // Tab goes field, its picker, the next field.
    if (previous != nullptr) setTabOrder(previous, box);
    setTabOrder(box, pick);
    previous = pick;
    ++row;
  }
  // Room for a folder name a person can read, in the dialog's own font.
  grid->setColumnMinimumWidth(1, fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40);
  layout->addLayout(grid);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Cancel)->setText(U(messages::Dialogs().cancel));
  if (previous != nullptr) setTabOrder(previous, buttons);
  // accept is virtual, so this connection reaches the override below and its check.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

PatternFolderChoice PatternFoldersDialog::choice() const {
  return {ver4_->text().toStdString(), old_->text().toStdString()};
}

void PatternFoldersDialog::accept() {
  // With no check set, whatever the fields hold is accepted.
  std::optional<PatternField> refused = check_ ? check_(choice()) : std::nullopt;
  if (!refused) {
    QDialog::accept();
    return;
  }
  // For kOld the old_ field gets the focus with its text selected, so that typing replaces the
  // refused name; QDialog::accept was not called, so exec() goes on.
  QLineEdit* box = *refused == PatternField::kVer4 ? ver4_ : old_;
  box->setFocus(Qt::OtherFocusReason);
  box->selectAll();
}

}  // namespace ver4conv
