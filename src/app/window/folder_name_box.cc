#include "app/window/folder_name_box.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace ver4conv {

FolderNameBox::FolderNameBox(const DriveTable& drives, QWidget* parent)
    : QLineEdit(parent), drives_(drives) {
  setAcceptDrops(true);
}

QString FolderNameBox::NameOfDroppedFolder(const QString& local_path) const {
  if (!QFileInfo(local_path).isDir()) return QString();
  std::optional<std::string> name =
      drives_.ToWindowsName(QFileInfo(local_path).absoluteFilePath().toStdString());
  return name ? QString::fromStdString(*name) : QString();
}

void FolderNameBox::dragEnterEvent(QDragEnterEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.size() == 1 && urls[0].isLocalFile() &&
      !NameOfDroppedFolder(urls[0].toLocalFile()).isEmpty())
    event->acceptProposedAction();
  else
    QLineEdit::dragEnterEvent(event);
}

void FolderNameBox::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  QString name = urls.size() == 1 && urls[0].isLocalFile()
                     ? NameOfDroppedFolder(urls[0].toLocalFile())
                     : QString();
  if (name.isEmpty()) {
    QLineEdit::dropEvent(event);
    return;
  }
  setText(name);
  event->acceptProposedAction();
}

}  // namespace ver4conv
