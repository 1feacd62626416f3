#pragma once

#include <QCommandLineOption>
#include <QList>

namespace zettori::app {

// The options that Qt's application takes from the command line itself (-platform, -style, the
// -session a session manager adds on restoring the program, ...): accepted here, left out of the
// help, and passed on to the windows' application.
struct QtOptions {
    QCommandLineOption platform;
    QCommandLineOption display;
    QList<QCommandLineOption> others;
};

QtOptions qtOptions();

} // namespace zettori::app
