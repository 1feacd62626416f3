/*
 * Loads Qt's "qtbase" texts for a locale and installs them only if loading succeeded; the
 * translator must outlive their use.
 */
#include "qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace zettori::app {

bool installQtTranslation(QTranslator& translator, const QLocale& locale) {
    return translator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
           QCoreApplication::installTranslator(&translator);
}

} // namespace zettori::app
