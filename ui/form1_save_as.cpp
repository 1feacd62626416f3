// The save-as command of the main window.
#include "background_work.h"
#include "command_queue.h"
#include "failure_report.h"
#include "files/file_exists.h"
#include "files/file_replacement.h"
#include "form1.h"
#include "prompts.h"
#include "qt_strings.h"
#include "text/box_lines.h"
#include "unencodable_report.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <memory>

namespace zettori::ui {

namespace {

const QString kSaveFilter =
    QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ(*.txt)|*.txt|ﾍｯﾀﾞｰﾌｧｲﾙ(*.hed)|*.hed|all file|*.*|");

} // namespace

void Form1::save_click() {
    m_commands->give(
        [this] { runReportingFailure(m_prompts, this, [this] { encodeEditingText(); }); });
}

// The text is taken out of the box at once and encoded on a worker thread, while the windows go on
// answering; a command given meanwhile waits, so the text saved is the box's at the command.
void Form1::encodeEditingText() {
    // The raw text keeps no-break spaces, which toPlainText would turn into spaces.
    auto text = std::make_shared<const QString>(text11->document()->toRawText());
    runInBackground(
        WorkKind::Read, this, [text] { return encodeBoxText(viewOf(*text)); },
        [this, text](std::future<EncodedText> encoded) {
            editingTextEncoded(std::move(encoded), *text);
        });
    m_commands->workBegan();
}

void Form1::editingTextEncoded(std::future<EncodedText> encoded, const QString& text) {
    bool writing = false;
    runReportingFailure(m_prompts, this, [this, &encoded, &text, &writing] {
        writing = saveEncodedText(encoded.get(), text);
    });
    if (!writing) {
        m_commands->workEnded();
    }
}

// The question about characters code page 932 cannot hold comes before the dialog, so that no
// path is chosen for nothing. The file is written on a worker thread; true once it is begun.
bool Form1::saveEncodedText(EncodedText encoded, const QString& text) {
    if (!agreedToWrite(m_prompts, this, text, encoded)) {
        return false;
    }
    CommonDialog1.setFilter(kSaveFilter);
    if (!CommonDialog1.showSave(this)) {
        return false;
    }
    const std::filesystem::path path = toPath(CommonDialog1.fileName());
    if (FileExists(path) &&
        !m_prompts.askYesNo(this, QStringLiteral("上書きしますか？"), Prompts::Default::Yes)) {
        return false;
    }
    runInBackground(
        WorkKind::Write, this,
        [path, bytes = std::move(encoded.bytes), folder = m_directory] {
            replaceFileAtomically(path, bytes, folder);
        },
        [this](std::future<void> saved) { savedEditingText(std::move(saved)); });
    return true;
}

void Form1::savedEditingText(std::future<void> saved) {
    runReportingFailure(m_prompts, this, [&saved] { saved.get(); });
    m_commands->workEnded();
}

} // namespace zettori::ui
