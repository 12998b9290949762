// A folder list: shows the lines the model gives it and tells when the user opens one, by a
// double-click or Enter (a single click only selects, as some desktops activate on one).
#pragma once

#include <QListWidget>
#include <string>
#include <vector>

namespace ver4conv {

class FolderList : public QListWidget {
  Q_OBJECT

 public:
  explicit FolderList(QWidget* parent = nullptr);

  // Lines in Shift-JIS; `current` is selected.
  void SetLines(const std::vector<std::string>& lines, int current);

 signals:
  void lineOpened(int line);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace ver4conv
