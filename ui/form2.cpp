#include "form2.h"

#include "accessible_interfaces.h"
#include "box_text.h"
#include "controls.h"
#include "failure_report.h"
#include "file_replacement.h"
#include "footer_file.h"
#include "long_work.h"
#include "platform/file_io.h"
#include "program_icon.h"
#include "prompts.h"
#include "qt_strings.h"
#include "twips.h"
#include "unencodable_report.h"
#include "window_placement.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

namespace zettori::ui {

namespace {

constexpr ControlPlacement kPlacements[] = {
    {"Text1", 120, 120, 4935, 1815},
    {"Command1", 2520, 2040, 1215, 495},
    {"Command2", 3840, 2040, 1215, 495},
};

} // namespace

Form2::Form2(const std::filesystem::path& directory, Prompts& prompts)
    : m_footerPath(footerPath(directory))
    , m_prompts(prompts) {
    setObjectName(QStringLiteral("Form2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("フッダー"));
    setWindowIcon(programIcon());
    installAccessibleInterfaces();
    createControls();
    resize(twipsToSize(this, 5205, 2700));
    Form_Load();
}

void Form2::createControls() {
    Text1 = makeMultiLineBox(QStringLiteral("Text1"), this);
    Text1->setAccessibleName(QStringLiteral("フッダー"));
    Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("OK"), this);
    Command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("ｷｬﾝｾﾙ"), this);
    placeControls(this, kPlacements);
    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command2);
    Text1->setFocus();
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form2::Command2_Click);
}

void Form2::Form_Load() {
    Fr();
    centreOnScreen(this);
}

void Form2::Fr() {
    EnsureFooterFile(m_footerPath);
    m_reading =
        std::async(std::launch::async, [path = m_footerPath] { return readFooterBytes(path); });
    m_editorFilled = false;
}

// A window that cannot show the footer does not show at all, so that its OK can never write an
// empty editor over it; it unloads, and the next showing loads it anew. A window hidden while its
// editor was being filled, as when the program ends, stays hidden.
void Form2::setVisible(bool visible) {
    m_wantedVisible = visible;
    if (visible && !m_editorFilled) {
        bool filled = false;
        if (!runReportingFailure(m_prompts, this, [this, &filled] { filled = fillEditor(); })) {
            deleteLater();
            return;
        }
        if (!filled) {
            return;
        }
    }
    QWidget::setVisible(visible);
}

// The editor leaves out the line end that saving adds back, so that saving an unchanged footer
// writes the same bytes.
bool Form2::fillEditor() {
    const BusyCursor busy;
    const std::string bytes = runKeepingPainted([this] { return m_reading.get(); });
    m_onDisk = runKeepingPainted([&bytes] { return fingerprintOf(bytes); });
    if (!fillWithLines(Text1, {bytes}, [this] { return m_wantedVisible; })) {
        return false;
    }
    if (!bytes.empty()) {
        QTextCursor end(Text1->document());
        end.movePosition(QTextCursor::End);
        end.deletePreviousChar();
        Text1->document()->clearUndoRedoStacks();
    }
    m_editorFilled = true;
    return true;
}

Form2::Fingerprint Form2::fingerprintOf(const std::string& bytes) {
    return {bytes.size(), std::hash<std::string>()(bytes)};
}

void Form2::Command1_Click() {
    bool saved = false;
    runReportingFailure(m_prompts, this, [this, &saved] { saved = saveFooter(); });
    if (saved) {
        hide();
    }
}

bool Form2::saveFooter() {
    const std::optional<std::string> bytes = agreedFileBytes(m_prompts, this, Text1);
    if (!bytes ||
        (changedSinceRead() &&
         !m_prompts.askYesNo(this, QStringLiteral("「%1」は、読み込んだ後にほかで書き換えられて"
                                                  "います。\n上書きしますか？")
                                       .arg(QDir::toNativeSeparators(fromPath(m_footerPath)))))) {
        return false;
    }
    {
        const BusyCursor busy;
        runKeepingPainted([this, &bytes] {
            replaceFileAtomically(m_footerPath, *bytes, m_footerPath.parent_path());
        });
    }
    m_onDisk = fingerprintOf(*bytes);
    return true;
}

bool Form2::changedSinceRead() const {
    return runKeepingPainted([this] {
               return fingerprintOf(platform::readFileIfPresent(m_footerPath).value_or(""));
           }) != m_onDisk;
}

void Form2::Command2_Click() {
    close();
}

} // namespace zettori::ui
