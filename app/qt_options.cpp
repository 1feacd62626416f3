/*
 * Builds parser declarations for Qt's own options, split by whether a value follows, and hides
 * them all from the help.
 */
#include "qt_options.h"

#include <QStringList>

namespace zettori::app {

namespace {

// An empty valueName makes the option a plain switch, which leaves the next word alone.
QCommandLineOption hidden(const QString& name, const QString& valueName = {}) {
    QCommandLineOption option(name, QString(), valueName);
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
}

} // namespace

QtOptions qtOptions() {
    QtOptions options{hidden(QStringLiteral("platform"), QStringLiteral("name")),
                      hidden(QStringLiteral("display"), QStringLiteral("name")),
                      {}};
    // These take a value: declared as switches, "-style fusion" would leave "fusion" as a stray
    // argument.
    for (const char* name :
         {"platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
          "qwindowtitle", "session", "style", "stylesheet", "geometry", "title", "name"}) {
        options.others.append(hidden(QString::fromLatin1(name), QStringLiteral("value")));
    }
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        options.others.append(hidden(QString::fromLatin1(name)));
    }
    return options;
}

} // namespace zettori::app
