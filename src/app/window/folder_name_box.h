// A text box for a folder name that also takes a folder dropped from the file manager, putting
// in its Windows-form name.
#pragma once

#include <QLineEdit>

#include "platform/drive_table.h"

namespace ver4conv {

class FolderNameBox : public QLineEdit {
  Q_OBJECT

 public:
  FolderNameBox(const DriveTable& drives, QWidget* parent = nullptr);

  // The Windows-form name of a dropped local folder, empty when it is no folder or no drive
  // holds it.
  QString NameOfDroppedFolder(const QString& local_path) const;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  const DriveTable& drives_;
};

}  // namespace ver4conv
