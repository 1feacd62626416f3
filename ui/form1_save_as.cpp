// The save-as command of the main window.
#include "failure_report.h"
#include "file_replacement.h"
#include "form1.h"
#include "platform/file_attributes.h"
#include "prompts.h"
#include "qt_strings.h"
#include "unencodable_report.h"

namespace zettori::ui {

namespace {

const QString kSaveFilter =
    QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ(*.txt)|*.txt|ﾍｯﾀﾞｰﾌｧｲﾙ(*.hed)|*.hed|all file|*.*|");

} // namespace

void Form1::save_click() {
    runReportingFailure(m_prompts, this, [this] { saveEditingText(); });
}

// The question about characters code page 932 cannot hold comes before the dialog, so that no
// path is chosen for nothing.
void Form1::saveEditingText() {
    const std::optional<std::string> bytes = agreedFileBytes(m_prompts, this, text11);
    if (!bytes) {
        return;
    }
    CommonDialog1.setFilter(kSaveFilter);
    if (!CommonDialog1.showSave(this)) {
        return;
    }
    if (platform::FileExists(toPath(CommonDialog1.fileName())) &&
        !m_prompts.askYesNo(this, QStringLiteral("上書きしますか？"))) {
        return;
    }
    replaceFileAtomically(toPath(CommonDialog1.fileName()), *bytes, m_directory);
}

} // namespace zettori::ui
