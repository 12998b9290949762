#include "app/window/folder_list.h"

#include <QKeyEvent>

#include "platform/encoding.h"

namespace ver4conv {

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
  connect(this, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { emit lineOpened(row(item)); });
}

void FolderList::SetLines(const std::vector<std::string>& lines, int current) {
  clear();
  for (const std::string& line : lines) addItem(QString::fromStdString(DisplayText(line)));
  setCurrentRow(current);
}

void FolderList::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (currentRow() >= 0) emit lineOpened(currentRow());
    return;
  }
  QListWidget::keyPressEvent(event);
}

}  // namespace ver4conv
