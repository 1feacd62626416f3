#include "document_folder.h"
#include "start_up.h"
#include "system_prompts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Qt's own buttons and dialogs speak Japanese, as on the systems the program is made for.
    QTranslator qtTranslation;
    if (qtTranslation.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"),
                           QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTranslation);
    }
    zettori::ui::SystemPrompts prompts;
    zettori::info::StartUp startUp(zettori::documentFolder(), prompts);
    startUp.begin();
    return QApplication::exec();
}
