#include "background_work.h"
#include "console.h"
#include "document_folder_report.h"
#include "qt_translation.h"
#include "start_up.h"
#include "system_prompts.h"

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// How long a write the user began (a save, the header of a preview) may still take once the
// windows have gone; one that a hung disk holds longer is cut short, and the next start repairs
// or cleans up after it.
constexpr std::chrono::seconds kWriteBound{20};

} // namespace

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
    const int status = QApplication::exec();
    if (!zettori::ui::finishWrites(kWriteBound)) {
        // Work still runs on a worker thread: the process ends without destroying what that work
        // may reach.
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
