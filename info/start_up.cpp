#include "start_up.h"

#include "file_exists.h"
#include "file_replacement.h"
#include "footer_file.h"
#include "frm_about.h"
#include "frm_splash.h"
#include "header_document.h"

namespace zettori::info {

StartUp::StartUp(std::filesystem::path directory, ui::Prompts& prompts)
    : m_directory(std::move(directory))
    , m_prompts(prompts) {}

StartUp::~StartUp() = default;

// Saves that an earlier run did not finish leave their temporary files beside the two files; they
// go before anything else is written.
void StartUp::begin() {
    removeStaleTemporaryFiles(headerPath(m_directory));
    removeStaleTemporaryFiles(footerPath(m_directory));
    auto* splash = new frmSplash([this] { showMainWindow(); });
    splash->show();
}

void StartUp::showMainWindow() {
    m_mainWindow =
        std::make_unique<ui::Form1>(m_directory, m_prompts, [this] { return makeAboutBox(); });
    m_mainWindow->show();
}

QWidget* StartUp::makeAboutBox() {
    return new frmAbout(m_prompts, {*m_registry, *m_programStart, [](const std::u16string& path) {
                                        return FileExists(systemPath(path));
                                    }});
}

} // namespace zettori::info
