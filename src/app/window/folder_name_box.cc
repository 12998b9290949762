/*
 * Lets a line edit take a dropped folder. Both drag handlers get the path from DroppedPath and put
 * it to the model; whatever the model turns down goes on to QLineEdit, so dropping plain text
 * still works.
 */
#include "app/window/folder_name_box.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace ver4conv {

FolderNameBox::FolderNameBox(Form1Model& model, FormSide side, QWidget* parent)
    : QLineEdit(parent), model_(model), side_(side) {
  setAcceptDrops(true);
}

std::string FolderNameBox::DroppedPath(const QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  // Two files at once, or a web link, give the empty path that both handlers treat as not a
  // folder.
  if (urls.size() != 1 || !urls[0].isLocalFile()) return "";
  return QFileInfo(urls[0].toLocalFile()).absoluteFilePath().toStdString();
}

void FolderNameBox::dragEnterEvent(QDragEnterEvent* event) {
  std::string path = DroppedPath(event);
  // Only asks for the name here; the model is told to take the folder when it is dropped.
  if (!path.empty() && !model_.DroppedFolderName(path).empty())
    event->acceptProposedAction();
  else
    QLineEdit::dragEnterEvent(event);
}

void FolderNameBox::dropEvent(QDropEvent* event) {
  std::string path = DroppedPath(event);
  if (path.empty() || !model_.DropFolder(side_, path)) {
    QLineEdit::dropEvent(event);
    return;
  }
  event->acceptProposedAction();
}

}  // namespace ver4conv
