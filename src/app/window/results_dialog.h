// The results dialog in Qt: the summary over a virtual list of the run's results (only the rows
// in sight are ever made), Save, Open folder and Close. Resizable, and never larger than the
// screen. What the rows say is the model's (RunResults).
#pragma once

#include <QAbstractListModel>
#include <QDialog>
#include <functional>
#include <string>

#include "app/form/run_results.h"
#include "base/status.h"

class QListView;
class QPushButton;

namespace ver4conv {

// The rows of RunResults for a QListView, asked for one at a time as they come into sight.
class RunResultsModel : public QAbstractListModel {
  Q_OBJECT
 public:
  RunResultsModel(const RunResults& results, QObject* parent);
  int rowCount(const QModelIndex& parent) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  const RunResults& results_;
};

class ResultsDialog : public QDialog {
  Q_OBJECT
 public:
  // `save` writes the whole list to a native path (UTF-8); `folder` is the destination folder's
  // native path, empty when it cannot be opened.
  ResultsDialog(const RunResults& results, std::string folder,
                std::function<Status(const std::string&)> save, QWidget* parent);

  QListView* list() const { return list_; }
  QPushButton* save_button() const { return save_; }
  QPushButton* open_button() const { return open_; }
  QPushButton* close_button() const { return close_; }

  // Save: asks for the file, then writes it; a failure in a box that names the file.
  void SaveTo(const QString& path);

 private:
  std::string folder_;
  std::function<Status(const std::string&)> save_function_;
  QListView* list_;
  QPushButton* save_;
  QPushButton* open_;
  QPushButton* close_;
};

}  // namespace ver4conv
