#include "app/window/folder_list.h"

#include <QKeyEvent>

#include "platform/encoding.h"
#include "textio/folder_helpers.h"

namespace ver4conv {

FolderList::FolderList(FileSystem& fs, QWidget* parent) : QListWidget(parent), fs_(fs) {
  // A double-click opens, never a single one (some desktops activate items on one click).
  connect(this, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { OpenRow(row(item)); });
}

bool FolderList::SetPath(const std::string& requested) {
  std::string path = requested;
  if (path.size() == 2 && path[1] == ':') path += "\\";
  // The levels: "C:", "A", "B" (an empty last piece after a final "\").
  std::vector<std::string> levels = SplitAtChars(path, "\\");
  while (levels.size() > 1 && levels.back().empty()) levels.pop_back();
  std::string normal = levels[0] + "\\";
  for (size_t i = 1; i < levels.size(); ++i) normal += (i > 1 ? "\\" : "") + levels[i];
  std::vector<std::string> children;
  if (!fs_.IsFolder(normal) || !fs_.ListFolders(normal, &children).ok()) return false;

  clear();
  paths_.clear();
  std::string level = levels[0] + "\\";
  for (size_t i = 0; i < levels.size(); ++i) {
    if (i > 0) level += (i > 1 ? "\\" : "") + levels[i];
    std::string shown = i == 0 ? levels[0] + "\\" : levels[i];
    addItem(QString(static_cast<int>(i) * 2, ' ') + "[-] " +
            QString::fromStdString(DisplayText(shown)));
    paths_.push_back(level);
  }
  QString indent(static_cast<int>(levels.size()) * 2, ' ');
  for (const std::string& child : children) {
    addItem(indent + "[+] " + QString::fromStdString(DisplayText(child)));
    paths_.push_back(levels.size() == 1 ? normal + child : normal + "\\" + child);
  }
  setCurrentRow(static_cast<int>(levels.size()) - 1);
  bool changed = normal != path_;
  path_ = normal;
  if (changed) emit pathChanged();
  return true;
}

void FolderList::OpenRow(int row) {
  if (row >= 0 && row < static_cast<int>(paths_.size())) SetPath(paths_[row]);
}

void FolderList::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    OpenRow(currentRow());
    return;
  }
  QListWidget::keyPressEvent(event);
}

}  // namespace ver4conv
