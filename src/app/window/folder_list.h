// A folder list in the manner of the old release's: the path itself from the drive down, one
// open level a line, then the folders inside it. Double-click or Enter opens a line, which
// changes the path and raises pathChanged. Paths are Windows-form names in Shift-JIS.
#pragma once

#include <QListWidget>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace ver4conv {

class FolderList : public QListWidget {
  Q_OBJECT

 public:
  FolderList(FileSystem& fs, QWidget* parent = nullptr);

  // Shows `path` ("C:\A\B" or "C:\", with or without a final "\"; "C:" is its root). False, and
  // nothing changed, when it is not a folder that can be listed. Raises pathChanged when the path
  // is another than before.
  bool SetPath(const std::string& path);
  const std::string& path() const { return path_; }
  // Opens line `row` as a double-click does.
  void OpenRow(int row);

 signals:
  void pathChanged();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  FileSystem& fs_;
  std::string path_;                // without a final "\" except for a root
  std::vector<std::string> paths_;  // the path each line opens
};

}  // namespace ver4conv
