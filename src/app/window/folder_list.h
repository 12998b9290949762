// A folder list: shows the lines the model gives it and tells when the user opens one, by a
// double-click or Enter (a single click only selects, as some desktops activate on one). A
// disabled line is greyed, cannot be selected, and tells its reason as its tooltip.
#pragma once

#include <QListWidget>
#include <string>
#include <vector>

#include "app/form/folder_line.h"

namespace ver4conv {

class FolderList : public QListWidget {
  Q_OBJECT

 public:
  explicit FolderList(QWidget* parent = nullptr);

  // `current` is selected.
  void SetLines(const std::vector<FolderLine>& lines, int current);

 signals:
  void lineOpened(int line);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace ver4conv
