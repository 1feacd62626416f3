// The save-as command of the main window.
#include "box_text.h"
#include "file_error.h"
#include "file_error_message.h"
#include "form1.h"
#include "platform/file_attributes.h"
#include "prompts.h"
#include "qt_strings.h"
#include "text_lines.h"
#include "unencodable_report.h"

#include <QPlainTextEdit>

namespace zettori::ui {

namespace {

const QString kSaveFilter =
    QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ(*.txt)|*.txt|ﾍｯﾀﾞｰﾌｧｲﾙ(*.hed)|*.hed|all file|*.*|");

} // namespace

void Form1::save_click() {
    const QString text = boxText(text11);
    if (!confirmWritingUnencodable(m_prompts, this, text)) {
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
    try {
        writeLineFile(toPath(CommonDialog1.fileName()), toU16(text));
    } catch (const FileError& error) {
        m_prompts.warn(this, fileErrorMessage(error));
    }
}

} // namespace zettori::ui
