#include "form2.h"

#include "box_text.h"
#include "controls.h"
#include "failure_report.h"
#include "footer_file.h"
#include "platform/atomic_replace.h"
#include "program_icon.h"
#include "prompts.h"
#include "qt_strings.h"
#include "twips.h"
#include "unencodable_report.h"
#include "window_placement.h"

#include <QPlainTextEdit>
#include <QPushButton>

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
    setBoxText(Text1, toQString(loadFooterText(m_footerPath)));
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
    if (bytes) {
        platform::replaceFileAtomically(m_footerPath, *bytes);
    }
    return bytes.has_value();
}

void Form2::Command2_Click() {
    close();
}

} // namespace zettori::ui
