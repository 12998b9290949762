// A drive list: shows the entries the model gives it and tells which one the user picked.
#pragma once

#include <QComboBox>
#include <string>
#include <vector>

namespace ver4conv {

class DriveList : public QComboBox {
  Q_OBJECT

 public:
  explicit DriveList(QWidget* parent = nullptr);

  // Entries in Shift-JIS.
  void SetEntries(const std::vector<std::string>& entries);

 signals:
  void driveChosen(int entry);
};

}  // namespace ver4conv
