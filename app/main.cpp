#include "console.h"
#include "document_folder_report.h"
#include "qt_translation.h"
#include "start_up.h"
#include "system_prompts.h"

#include <QApplication>
#include <cstdlib>

int main(int argc, char* argv[]) {
    std::variant<int, zettori::app::GraphicalSession> answer =
        zettori::app::answerCommandLine(argc, argv);
    if (const int* status = std::get_if<int>(&answer)) {
        return *status;
    }
    QApplication application(argc, argv);
    // Qt has its own connection to the display now, so the check's may go.
    std::get<zettori::app::GraphicalSession>(answer).close();
    // Qt's own buttons and dialogs speak Japanese, as on the systems the program is made for.
    QTranslator qtTranslation;
    zettori::app::installQtTranslation(qtTranslation, QLocale(QLocale::Japanese));
    zettori::ui::SystemPrompts prompts;
    const std::optional<std::filesystem::path> folder = zettori::app::findDocumentFolder(prompts);
    if (!folder) {
        return EXIT_FAILURE;
    }
    zettori::app::StartUp startUp(*folder, prompts);
    startUp.begin();
    return QApplication::exec();
}
