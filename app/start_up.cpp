#include "start_up.h"

#include "documents/footer_file.h"
#include "documents/header_document.h"
#include "files/file_exists.h"
#include "files/file_replacement.h"
#include "frm_about.h"
#include "frm_splash.h"
#include "interrupted_saves_report.h"
#include "prompts.h"

#include <QTimer>

namespace zettori::app {

StartUp::StartUp(std::filesystem::path directory, ui::Prompts& prompts)
    : m_directory(std::move(directory))
    , m_prompts(prompts) {}

StartUp::~StartUp() = default;

// Saves that an earlier run did not finish are repaired, and their temporary files beside the two
// files go, before anything else is written.
void StartUp::begin() {
    m_interruptedSaves = interruptedSavesMessage(repairInterruptedSaves(m_directory));
    removeStaleTemporaryFiles(headerPath(m_directory));
    removeStaleTemporaryFiles(footerPath(m_directory));
    auto* splash = new info::frmSplash([this] { showMainWindow(); });
    splash->show();
    // A window manager need not give the focus to a window without a frame, and the splash takes
    // the key that closes it; on Windows the program's first window may take the foreground.
    splash->raise();
    splash->activateWindow();
}

void StartUp::showMainWindow() {
    m_mainWindow =
        std::make_unique<ui::Form1>(m_directory, m_prompts, [this] { return makeAboutBox(); });
    m_mainWindow->show();
    if (!m_interruptedSaves.isEmpty()) {
        // Once the splash has gone, so that no box opens inside its unloading.
        QTimer::singleShot(0, m_mainWindow.get(),
                           [this] { m_prompts.warn(m_mainWindow.get(), m_interruptedSaves); });
    }
}

QWidget* StartUp::makeAboutBox() {
    return new info::frmAbout(
        m_prompts, {*m_registry, *m_programStart,
                    [](const std::u16string& path) { return FileExists(info::systemPath(path)); }});
}

} // namespace zettori::app
