/*
 * Shows folder lines as list items, one row per line in the same order, so the row sent with
 * lineOpened is the index into the lines last given to SetLines.
 */
#include "app/window/folder_list.h"

#include <QKeyEvent>

#include "platform/encoding.h"

namespace ver4conv {

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
  connect(this, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { emit lineOpened(row(item)); });
}

void FolderList::SetLines(const std::vector<FolderLine>& lines, int current) {
  clear();
  for (const FolderLine& line : lines) {
    // Passing the list as parent appends the item and gives the list its ownership.
    auto* item = new QListWidgetItem(QString::fromStdString(line.Shown()), this);
    if (line.disabled) {
      item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
      item->setToolTip(QString::fromStdString(DisplayText(line.disabled_reason)));
    }
  }
  setCurrentRow(current);
}

void FolderList::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (currentRow() >= 0) emit lineOpened(currentRow());
    // Enter stops here even with no current row, so the base class never handles it as well.
    return;
  }
  QListWidget::keyPressEvent(event);
}

}  // namespace ver4conv
