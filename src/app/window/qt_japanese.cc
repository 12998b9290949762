/*
 * Finds the catalogue by locale and installs it through the caller's translator, which must live
 * on because Qt keeps only its pointer.
 */
#include "app/window/qt_japanese.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ver4conv {

bool InstallQtJapanese(QTranslator& translator) {
  if (!translator.load(QLocale(QLocale::Japanese, QLocale::Japan), "qtbase", "_",
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  return QCoreApplication::installTranslator(&translator);
}

}  // namespace ver4conv
