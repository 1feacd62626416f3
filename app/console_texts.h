#pragma once

#include <QLocale>
#include <QString>

namespace zettori::app {

// The program's own words on the command line. Qt gives the rest ("Usage:", "Options:", the
// parser's errors) from its translation.
struct ConsoleTexts {
    QString description;
    QString help;
    QString version;
    // %1: what is wrong; the line says where to look for the right use.
    QString wrongCommandLine;
    // %1: the argument the program does not take.
    QString unexpectedArgument;
    // One line, as the program ends without opening a window.
    QString noGraphicalSession;
};

// Japanese when the user's language is Japanese, English otherwise.
ConsoleTexts consoleTexts(const QLocale& locale);

} // namespace zettori::app
