// Qt's own buttons read in Japanese once its catalogue is installed.
#include "app/window/qt_japanese.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTranslator>

#include <gtest/gtest.h>

namespace ver4conv {
namespace {

TEST(QtJapaneseTest, MessageBoxButtonsReadInJapanese) {
  QTranslator translator;
  ASSERT_TRUE(InstallQtJapanese(translator)) << "qtbase_ja.qm (qt6-translations-l10n) missing";
  QMessageBox box(QMessageBox::Question, "t", "q", QMessageBox::Yes | QMessageBox::No);
  // "はい(&Y)": the catalogue keeps the access key.
  EXPECT_TRUE(box.button(QMessageBox::Yes)->text().startsWith(QString::fromUtf8("はい")));
  EXPECT_TRUE(box.button(QMessageBox::No)->text().startsWith(QString::fromUtf8("いいえ")));
  QCoreApplication::removeTranslator(&translator);
}

}  // namespace
}  // namespace ver4conv
