#pragma once

#include <QLocale>
#include <QTranslator>

namespace zettori::app {

// Loads Qt's own texts (its buttons, its standard dialogs, the command line's headings) in the
// language of locale into translator and installs it for the running application. The texts come
// from where this Qt keeps its translations: the system's, or the folder that a qt.conf beside
// the program names, as in the portable archive. False when there is none for the language.
bool installQtTranslation(QTranslator& translator, const QLocale& locale);

} // namespace zettori::app
