/*
 * Shows a small modeless dialog with the program's title, version, description and notice, and a
 * button that starts the system information tool. The constructor first creates the native
 * windows, then the controls, then fills in the texts that are known only by label name. OK, Esc
 * and the title bar all end in closeEvent, whose acceptance deletes the object, so it has to be
 * allocated with new and not used after closing.
 */
#include "frm_about.h"

#include "controls.h"
#include "documents/program_identity.h"
#include "failure_report.h"
#include "japanese_fonts.h"
#include "line_control.h"
#include "product_texts.h"
#include "program_icon.h"
#include "prompts.h"
#include "qt_strings.h"
#include "twips.h"
#include "window_placement.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace zettori::info {

namespace {

using ui::ControlPlacement;

// Name, left, top, width and height in twips, the unit of the form's 5730 by 3555: cmdOK ends at
// 4260 + 1310 = 5570, inside the right edge. Each name must equal the object name its control is
// given below.
constexpr ControlPlacement kPlacements[] = {
    {"picIcon", 240, 240, 540, 540},         {"lblTitle", 1050, 240, 3885, 480},
    {"lblVersion", 1050, 780, 3885, 345},    {"lblDescription", 1050, 1200, 3885, 1170},
    {"lblDisclaimer", 255, 2625, 3870, 825}, {"cmdOK", 4260, 2625, 1310, 345},
    {"cmdSysInfo", 4260, 3075, 1310, 345},
};

const QString kUnavailable = QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません");

QLabel* makeLabel(const char* name, const QString& text, QColor background, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    ui::paintBackground(label, background, Qt::black);
    return label;
}

// The text stays empty until Form_Load sets it.
QLabel* makeTitleLabel(const char* name, qreal points, QWidget* parent) {
    QLabel* label = makeLabel(name, {}, Qt::white, parent);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(ui::proportionalGothicFont(points));
    return label;
}

} // namespace

frmAbout::frmAbout(ui::Prompts& prompts, SystemInformationServices services)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_prompts(prompts)
    , m_services(std::move(services)) {
    m_owner.create();
    // Forces the native window into being, since windowHandle() is null before that and the next
    // line calls through it.
    createWinId();
    windowHandle()->setTransientParent(&m_owner);
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(ui::programIcon());
    setModal(false);
    createControls();
    // Comes after createControls() because it uses the labels findChild returns without a null
    // check.
    Form_Load();
}

// The box's own window goes before the window that owns it.
frmAbout::~frmAbout() {
    // Members are destroyed after this body but before the QWidget base, so without this call
    // m_owner would go first.
    destroy();
}

void frmAbout::createControls() {
    setFixedSize(ui::twipsToSize(this, 5730, 3555));
    ui::paintBackground(this, QColor(192, 255, 192));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setPixmap(ui::programPixmap());
    icon->setAccessibleName(ui::programPictureName());
    createLabels();
    auto* shadow = new ui::LineControl(QStringLiteral("Line1_1"), QColor(128, 128, 128), this);
    shadow->placeTwips(90, 5654, 2445);
    auto* light = new ui::LineControl(QStringLiteral("Line1_0"), QColor(255, 255, 255), this);
    // 15 twips below the dark line, one pixel at 96 dots per inch, so the pair looks engraved.
    light->placeTwips(105, 5654, 2460);
    light->setFixedHeight(2);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(QStringLiteral("ｼｽﾃﾑ情報(&S)..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    ui::placeControls(this, kPlacements);
    ui::fitButtonTexts(this);
    // Follows the placement so that the picture's own size replaces the one in the table.
    icon->adjustSize();

    setTabOrder(cmdOK, cmdSysInfo);
    cmdOK->setFocus();
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
}

void frmAbout::createLabels() {
    makeTitleLabel("lblTitle", 18, this);
    makeTitleLabel("lblVersion", 12, this);
    auto* description =
        makeLabel("lblDescription", QString::fromUtf16(kAboutDescription), Qt::white, this);
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* disclaimer =
        makeLabel("lblDisclaimer", QString::fromUtf16(kAboutNotice), QColor(192, 192, 255), this);
    disclaimer->setWordWrap(true);
    disclaimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void frmAbout::Form_Load() {
    setWindowTitle(ui::toQString(kApplicationTitle) + QStringLiteral("のﾊﾞｰｼﾞｮﾝ情報"));
    findChild<QLabel*>(QStringLiteral("lblVersion"))->setText(ui::toQString(versionText()));
    findChild<QLabel*>(QStringLiteral("lblTitle"))->setText(ui::toQString(kApplicationTitle));
    ui::centreOnScreen(this);
}

void frmAbout::cmdOK_Click() {
    close();
}

void frmAbout::cmdSysInfo_Click() {
    ui::runReportingFailure(m_prompts, this, [this] { StartSysInfo(); });
}

void frmAbout::StartSysInfo() {
    // The qualifier is needed: plain StartSysInfo would find this member instead of the
    // namespace's function.
    if (!info::StartSysInfo(m_services)) {
        m_prompts.tell(this, kUnavailable);
    }
}

// Esc unloads the box like OK, instead of only hiding it.
void frmAbout::reject() {
    close();
}

void frmAbout::closeEvent(QCloseEvent* event) {
    // QDialog's own handler would call reject(), which here calls close() again, so the event is
    // accepted directly.
    event->accept();
}

} // namespace zettori::info
