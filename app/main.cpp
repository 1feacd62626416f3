#include "form1.h"
#include "platform/program_directory.h"
#include "system_prompts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QTranslator qtTranslation;
    if (qtTranslation.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"),
                           QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTranslation);
    }
    zettori::ui::SystemPrompts prompts;
    zettori::ui::Form1 main(zettori::platform::ProgramDirectory(), prompts, {});
    main.show();
    return QApplication::exec();
}
