// The save-as command of the main window.
#include "background_work.h"
#include "busy_cursor.h"
#include "failure_report.h"
#include "files/file_exists.h"
#include "files/file_replacement.h"
#include "form1.h"
#include "prompts.h"
#include "qt_strings.h"
#include "unencodable_report.h"

namespace zettori::ui {

namespace {

const QString kSaveFilter =
    QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ(*.txt)|*.txt|ﾍｯﾀﾞｰﾌｧｲﾙ(*.hed)|*.hed|all file|*.*|");

} // namespace

void Form1::save_click() {
    if (m_busy) {
        return;
    }
    runReportingFailure(m_prompts, this, [this] { saveEditingText(); });
}

// The question about characters code page 932 cannot hold comes before the dialog, so that no
// path is chosen for nothing. The file is written beside the windows.
void Form1::saveEditingText() {
    std::optional<std::string> bytes = agreedFileBytes(m_prompts, this, text11);
    if (!bytes) {
        return;
    }
    CommonDialog1.setFilter(kSaveFilter);
    if (!CommonDialog1.showSave(this)) {
        return;
    }
    const std::filesystem::path path = toPath(CommonDialog1.fileName());
    if (FileExists(path) &&
        !m_prompts.askYesNo(this, QStringLiteral("上書きしますか？"), Prompts::Default::Yes)) {
        return;
    }
    runInBackground(
        this,
        [path, bytes = std::move(*bytes), folder = m_directory] {
            replaceFileAtomically(path, bytes, folder);
        },
        [this](std::future<void> saved) { savedEditingText(std::move(saved)); });
    m_busy = std::make_unique<BusyCursor>();
}

void Form1::savedEditingText(std::future<void> saved) {
    if (m_ending) {
        return;
    }
    m_busy.reset();
    runReportingFailure(m_prompts, this, [&saved] { saved.get(); });
}

} // namespace zettori::ui
