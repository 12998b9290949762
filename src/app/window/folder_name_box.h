// A text box for a folder name that also takes one folder dropped from the file manager; the
// model decides whether it is a folder and gives the box its Windows-form name.
#pragma once

#include <QLineEdit>

#include "app/form/form1_model.h"

namespace ver4conv {

class FolderNameBox : public QLineEdit {
  Q_OBJECT

 public:
  FolderNameBox(Form1Model& model, FormSide side, QWidget* parent = nullptr);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // The native path of the one local file the event carries; empty for anything else.
  static std::string DroppedPath(const QDropEvent* event);

  Form1Model& model_;
  FormSide side_;
};

}  // namespace ver4conv
