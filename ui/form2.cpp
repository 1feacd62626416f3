#include "form2.h"

#include "accessible_interfaces.h"
#include "background_work.h"
#include "box_filling.h"
#include "box_text.h"
#include "command_queue.h"
#include "controls.h"
#include "failure_report.h"
#include "input_hold.h"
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
    , m_prompts(prompts)
    , m_commands(new CommandQueue(this)) {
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
    fitButtonTexts(this);
    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command2);
    Text1->setFocus();
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form2::Command2_Click);
}

Form2::~Form2() = default;

void Form2::Form_Load() {
    Fr();
    centreOnScreen(this);
}

void Form2::Fr() {
    m_editorFilled = false;
    runInBackground(
        WorkKind::Read, this, [path = m_footerPath] { return readFooter(path); },
        [this](std::future<FooterContent> read) { footerRead(std::move(read)); });
}

// A footer that cannot be read is told as soon as that is known, and the window unloads, so that
// its OK can never write an empty editor over the file; the next showing loads it anew.
void Form2::footerRead(std::future<FooterContent> read) {
    try {
        FooterContent content = read.get();
        m_onDisk = content.fingerprint;
        m_footer = std::make_shared<const std::string>(std::move(content.bytes));
    } catch (const std::exception& failure) {
        m_hold.reset();
        m_commands->dropWaiting();
        m_prompts.warn(this, failureMessage(failure));
        hide();
        deleteLater();
        return;
    }
    if (isVisible()) {
        fillEditor();
    }
}

// The window shows at once, with the focus in its editor, so that what the user types next goes
// to the text and a Space never presses OK again; the editor takes the footer once it is read. A
// window hidden while its editor was being filled, as when the program ends, stops filling it,
// drops what was given meanwhile, and fills it anew when it is shown again.
void Form2::setVisible(bool visible) {
    if (!visible && m_hold) {
        m_filling.reset();
        m_hold.reset();
        m_commands->dropWaiting();
    }
    if (visible) {
        Text1->setFocus();
    }
    QWidget::setVisible(visible);
    if (visible && !m_editorFilled && !m_hold) {
        fillEditor();
    }
}

void Form2::fillEditor() {
    if (!m_commands->working()) {
        m_commands->workBegan();
    }
    if (!m_hold) {
        m_hold = std::make_unique<InputHold>(Text1);
    }
    if (m_footer) {
        m_filling = std::make_unique<BoxFilling>(Text1, BoxFilling::Files{m_footer},
                                                 [this](std::exception_ptr) { editorFilled(); });
    }
}

// The editor leaves out the line end that saving adds back, so that saving an unchanged footer
// writes the same bytes.
void Form2::editorFilled() {
    if (!m_footer->empty()) {
        QTextCursor end(Text1->document());
        end.movePosition(QTextCursor::End);
        end.deletePreviousChar();
        Text1->document()->clearUndoRedoStacks();
    }
    m_footer.reset();
    m_editorFilled = true;
    m_hold.reset();
    m_commands->workEnded();
}

void Form2::Command1_Click() {
    m_commands->give([this] { saveEditor(); });
}

void Form2::saveEditor() {
    runReportingFailure(m_prompts, this, [this] {
        if (std::optional<std::string> bytes = agreedFileBytes(m_prompts, this, Text1)) {
            saveFooter(std::make_shared<const std::string>(std::move(*bytes)), false);
        }
    });
}

// The file is written on a worker thread, unless it changed elsewhere since it was read or last
// written; then the user is asked first. The write finishes even when the program ends meanwhile.
void Form2::saveFooter(std::shared_ptr<const std::string> bytes, bool evenIfChanged) {
    runInBackground(
        WorkKind::Write, this,
        [path = m_footerPath, bytes, read = m_onDisk, evenIfChanged] {
            return replaceFooterUnlessChanged(path, *bytes,
                                              evenIfChanged ? std::nullopt : std::optional(read));
        },
        [this, bytes](std::future<std::optional<FooterFingerprint>> saved) {
            footerSaved(std::move(saved), bytes);
        });
    m_commands->workBegan();
}

void Form2::footerSaved(std::future<std::optional<FooterFingerprint>> saved,
                        std::shared_ptr<const std::string> bytes) {
    bool savingAgain = false;
    runReportingFailure(m_prompts, this, [this, &saved, &bytes, &savingAgain] {
        if (const std::optional<FooterFingerprint> written = saved.get()) {
            m_onDisk = *written;
            hide();
        } else if (m_prompts.askYesNo(this,
                                      QStringLiteral("「%1」は、読み込んだ後にほかで書き換えられて"
                                                     "います。\n上書きしますか？")
                                          .arg(QDir::toNativeSeparators(fromPath(m_footerPath))),
                                      Prompts::Default::No)) {
            saveFooter(bytes, true);
            savingAgain = true;
        }
    });
    if (!savingAgain) {
        m_commands->workEnded();
    }
}

void Form2::Command2_Click() {
    m_commands->give([this] { close(); });
}

} // namespace zettori::ui
