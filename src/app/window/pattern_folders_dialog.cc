#include "app/window/pattern_folders_dialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/messages.h"
#include "platform/encoding.h"

namespace ver4conv {
namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

PatternFoldersDialog::PatternFoldersDialog(const std::string& explanation,
                                           const PatternFolderChoice& choice, QWidget* parent)
    : QDialog(parent) {
  setObjectName("PatternFoldersDialog");
  setWindowTitle(QString::fromStdString(DisplayText(messages::ApplicationTitle())));
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(QString::fromStdString(DisplayText(explanation)), this);
  text->setWordWrap(true);
  layout->addWidget(text);

  auto* grid = new QGridLayout;
  ver4_ = new QLineEdit(QString::fromStdString(choice.ver4), this);
  old_ = new QLineEdit(QString::fromStdString(choice.old), this);
  ver4_->setObjectName("Ver4PatternFolder");
  old_->setObjectName("OldPatternFolder");
  int row = 0;
  for (auto [label, box] : {std::pair{U("Ver4 のパターンフォルダ:"), ver4_},
                            std::pair{U("旧Ver のパターンフォルダ:"), old_}}) {
    auto* pick = new QPushButton(U("参照..."), this);
    QLineEdit* target = box;
    connect(pick, &QPushButton::clicked, this, [this, target, label] {
      QString folder = QFileDialog::getExistingDirectory(this, label, target->text());
      if (!folder.isEmpty()) target->setText(QDir::toNativeSeparators(folder));
    });
    grid->addWidget(new QLabel(label, this), row, 0);
    grid->addWidget(box, row, 1);
    grid->addWidget(pick, row, 2);
    ++row;
  }
  grid->setColumnMinimumWidth(1, 320);
  layout->addLayout(grid);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

PatternFolderChoice PatternFoldersDialog::choice() const {
  return {ver4_->text().toStdString(), old_->text().toStdString()};
}

std::optional<PatternFolderChoice> PatternFoldersDialog::Ask() {
  if (exec() != QDialog::Accepted) return std::nullopt;
  return choice();
}

}  // namespace ver4conv
