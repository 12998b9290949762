/*
 * Shows the rows of a run in a list and lets the user save them or open the folder. The view pulls
 * text and font from RunResultsModel, which reads straight from the RunResults reference, so the
 * results must outlive the dialog. Saving picks a path first and passes it to SaveTo, which runs
 * the caller's function and shows a box only on failure; either way the dialog stays open.
 */
#include "app/window/results_dialog.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "app/messages.h"
#include "platform/encoding.h"

namespace ver4conv {
namespace {

QString Q(const std::string& sjis) { return QString::fromStdString(DisplayText(sjis)); }
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

RunResultsModel::RunResultsModel(const RunResults& results, QObject* parent)
    : QAbstractListModel(parent), results_(results) {}

int RunResultsModel::rowCount(const QModelIndex& parent) const {
  // The list is flat: a valid parent is one of its rows, which has no children.
  return parent.isValid() ? 0 : results_.row_count();
}

QVariant RunResultsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) return Q(results_.RowAt(index.row()).text);
  if (role == Qt::FontRole && results_.RowAt(index.row()).heading) {
    QFont bold;
    bold.setBold(true);
    return bold;
  }
  // For the other roles, and for the font of a plain row, an empty value leaves the view its
  // defaults.
  return {};
}

ResultsDialog::ResultsDialog(const RunResults& results, std::string folder,
                             std::function<Status(const std::string&)> save, QWidget* parent)
    : QDialog(parent), folder_(std::move(folder)), save_function_(std::move(save)) {
  setObjectName("ResultsDialog");
  setWindowTitle(Q(messages::ApplicationTitle()));
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  auto* summary = new QLabel(Q(results.Summary()), this);
  summary->setObjectName("Summary");
  layout->addWidget(summary);

  list_ = new QListView(this);
  list_->setObjectName("Results");
  // Every row one line high: the view never measures the rows it does not show.
  list_->setUniformItemSizes(true);
  list_->setLayoutMode(QListView::Batched);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The list is the model's parent, so the model is deleted with it.
  list_->setModel(new RunResultsModel(results, list_));
  layout->addWidget(list_, 1);

  auto* buttons = new QHBoxLayout;
  const messages::DialogTexts& texts = messages::Dialogs();
  save_ = new QPushButton(U(texts.results_save), this);
  open_ = new QPushButton(U(texts.results_open), this);
  close_ = new QPushButton(U(texts.results_close), this);
  open_->setEnabled(!folder_.empty());
  buttons->addWidget(save_);
  buttons->addWidget(open_);
  buttons->addStretch(1);
  buttons->addWidget(close_);
  layout->addLayout(buttons);
  close_->setDefault(true);
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
  connect(save_, &QPushButton::clicked, this, [this] {
    // Beside the destination, as the command line's report goes: inside it, or in the source,
    // the report would become one of the data set's files.
    QString start = U(messages::Dialogs().save_name);
    // For a folder_ of /data/out the picker starts in /data with the suggested name; with an empty
    // folder_, or when cdUp fails, it gets the bare name.
    if (QDir beside(QString::fromStdString(folder_)); !folder_.empty() && beside.cdUp())
      start = beside.filePath(start);
    QString path = QFileDialog::getSaveFileName(this, U(messages::Dialogs().save_title), start,
                                                U("CSV (*.csv)"));
    if (!path.isEmpty()) SaveTo(path);
  });
  connect(open_, &QPushButton::clicked, this, [this] {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder_)));
  });

  // Wide enough for a notice, high enough for some rows, and within the screen's free area.
  QFontMetrics metrics = fontMetrics();
  QSize wanted(metrics.averageCharWidth() * 100, metrics.height() * 28);
  // The dialog is not shown yet, so the parent's screen tells better where it will appear.
  if (QScreen* screen = parent != nullptr ? parent->screen() : this->screen()) {
    QRect area = screen->availableGeometry();
    // A free area of 1920 by 1080 caps the first size at 1728 by 972, while the maximum set below
    // lets the user enlarge it to the whole area.
    wanted = wanted.boundedTo(area.size() * 9 / 10);
    setMaximumSize(area.size());
  }
  resize(wanted);
}

void ResultsDialog::SaveTo(const QString& path) {
  // The path goes out as UTF-8; the message comes back in Shift-JIS and so needs Q.
  Status s = save_function_(path.toStdString());
  if (s.ok()) return;
  QMessageBox box(QMessageBox::Warning, Q(messages::ApplicationTitle()), Q(s.ToString()),
                  QMessageBox::Ok, this);
  box.exec();
}

}  // namespace ver4conv
