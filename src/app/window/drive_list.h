// A drive list: one entry a drive of the drive table, "c: [target]", raising driveChosen when
// the user picks another.
#pragma once

#include <QComboBox>

#include "platform/drive_table.h"

namespace ver4conv {

class DriveList : public QComboBox {
  Q_OBJECT

 public:
  DriveList(const DriveTable& drives, QWidget* parent = nullptr);

  // The entry of a drive letter becomes the current one, without raising driveChosen.
  void ShowDrive(char letter);
  // The letter of the current entry (its first character, upper case).
  char CurrentLetter() const;

 signals:
  void driveChosen();
};

}  // namespace ver4conv
