/*
 * Turns the command line into either an exit status or an open graphical session. Translations and
 * texts come first because the answers are worded from them; parsing and the checks follow, and
 * the first that applies decides the result. Wrong use gives 2, help and version 0, a missing
 * display 1.
 */
#include "console.h"

#include "console_output.h"
#include "console_texts.h"
#include "documents/program_identity.h"
#include "graphical_session.h"
#include "qt_options.h"
#include "qt_strings.h"
#include "qt_translation.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTranslator>

namespace zettori::app {

namespace {

QString versionLine() {
    return QStringLiteral("%1 %2.%3.%4\n")
        .arg(ui::toQString(kApplicationTitle))
        .arg(kVersion.major)
        .arg(kVersion.minor)
        .arg(kVersion.revision);
}

} // namespace

std::variant<int, GraphicalSession> answerCommandLine(int argc, char* argv[]) {
    // Enough of Qt for the parser and the translations; the windows get their own application.
    const QCoreApplication console(argc, argv);
    const QLocale locale = QLocale::system();
    QTranslator qtTranslation;
    // Must come before errorText() and helpText(), which look up their words in the installed
    // translators when called.
    installQtTranslation(qtTranslation, locale);
    const ConsoleTexts texts = consoleTexts(locale);

    QCommandLineParser parser;
    parser.setApplicationDescription(texts.description);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, texts.help);
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     texts.version);
    parser.addOptions({help, version});
    // Qt's options are single-dash words, as in "-platform offscreen".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QtOptions qt = qtOptions();
    parser.addOptions({qt.platform, qt.display});
    parser.addOptions(qt.others);
    // parse() only reports failure, whereas process() would print the error and exit by itself,
    // bypassing showOnConsole.
    if (!parser.parse(QCoreApplication::arguments())) {
        showOnConsole(ConsoleStream::Error, texts.wrongCommandLine.arg(parser.errorText()));
        return 2;
    }
    // Checked before help, so "--help extra" ends with 2 and shows no help.
    if (!parser.positionalArguments().isEmpty()) {
        showOnConsole(ConsoleStream::Error, texts.wrongCommandLine.arg(texts.unexpectedArgument.arg(
                                                parser.positionalArguments().constFirst())));
        return 2;
    }
    if (parser.isSet(help)) {
        showOnConsole(ConsoleStream::Output, parser.helpText());
        return 0;
    }
    if (parser.isSet(version)) {
        showOnConsole(ConsoleStream::Output, versionLine());
        return 0;
    }
    GraphicalSession session(parser.value(qt.platform), parser.value(qt.display));
    if (!session.available()) {
        showOnConsole(ConsoleStream::Error, texts.noGraphicalSession);
        return 1;
    }
    // Moved into the variant, since a session cannot be copied. Returning also destroys the
    // QCoreApplication, which must be gone before main creates its QApplication.
    return session;
}

} // namespace zettori::app
