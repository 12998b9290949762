#include "app/window/drive_list.h"

#include <cctype>

namespace ver4conv {

DriveList::DriveList(const DriveTable& drives, QWidget* parent) : QComboBox(parent) {
  for (char letter : drives.Letters()) {
    char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    QString target = QString::fromStdString(drives.Root(letter).value_or(""));
    addItem(QString(lower) + ": [" + target + "]");
  }
  connect(this, &QComboBox::activated, this, [this](int) { emit driveChosen(); });
}

void DriveList::ShowDrive(char letter) {
  for (int i = 0; i < count(); ++i) {
    if (itemText(i).at(0).toUpper() == QChar(std::toupper(static_cast<unsigned char>(letter)))) {
      setCurrentIndex(i);
      return;
    }
  }
}

char DriveList::CurrentLetter() const {
  return currentText().isEmpty() ? 0 : currentText().at(0).toUpper().toLatin1();
}

}  // namespace ver4conv
