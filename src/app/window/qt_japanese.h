// Qt's own texts (the buttons of its boxes) in Japanese, from Qt's translation catalogue.
#pragma once

class QTranslator;

namespace ver4conv {

// Loads qtbase_ja into `translator` and installs it; false when the catalogue is not there (the
// buttons then stay in English).
bool InstallQtJapanese(QTranslator& translator);

}  // namespace ver4conv
