// The save-as command of the main window.
#include "background_work.h"
#include "command_queue.h"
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
    m_commands->give(
        [this] { runReportingFailure(m_prompts, this, [this] { saveEditingText(); }); });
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
        WorkKind::Write, this,
        [path, bytes = std::move(*bytes), folder = m_directory] {
            replaceFileAtomically(path, bytes, folder);
        },
        [this](std::future<void> saved) { savedEditingText(std::move(saved)); });
    m_commands->workBegan();
}

void Form1::savedEditingText(std::future<void> saved) {
    runReportingFailure(m_prompts, this, [&saved] { saved.get(); });
    m_commands->workEnded();
}

} // namespace zettori::ui
