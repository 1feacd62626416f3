#include "frm_splash.h"

#include "accessible_interfaces.h"
#include "controls.h"
#include "documents/program_identity.h"
#include "japanese_fonts.h"
#include "label_fitting.h"
#include "product_texts.h"
#include "program_icon.h"
#include "qt_strings.h"
#include "twips.h"
#include "window_placement.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

namespace zettori::info {

namespace {

using ui::ControlPlacement;

// In milliseconds, counted from the constructor, which starts the timer, and not from when the
// window is shown.
constexpr int kTimerInterval = 1000;

constexpr ControlPlacement kFramePlacement[] = {{"Frame1", 120, 120, 7080, 4050}};

// Within the frame.
constexpr ControlPlacement kPlacements[] = {
    {"imgLogo", 360, 795, 1815, 1905},           {"lblLicenseTo", 120, 240, 6855, 255},
    {"lblCompanyProduct", 2355, 705, 2880, 360}, {"lblProductName", 2520, 1140, 2730, 645},
    {"lblPlatform", 4575, 2340, 2280, 315},      {"lblVersion", 5490, 2700, 1365, 240},
    {"lblCopyright", 4560, 3060, 2415, 255},     {"lblCompany", 4560, 3320, 2415, 255},
    {"lblWarning", 150, 3660, 6855, 195},
};

// One label of the frame. createControls reads the text, alignment and font, Form_Load only the
// name and fitsText; the name must also appear in kPlacements.
struct LabelRow {
    const char* name;
    const char16_t* text;
    Qt::Alignment alignment;
    qreal points; // 0: the window's font
    // Counts only when points is above 0, as the label otherwise keeps the window's font
    // unchanged.
    bool bold;
    bool fitsText;
};

// The texts given here for lblVersion and lblProductName are replaced in Form_Load.
const LabelRow kLabels[] = {
    {"lblLicenseTo", kLicenseeLine, Qt::AlignRight, 0, false, false},
    {"lblCompanyProduct", kCompanyName, Qt::AlignLeft, 18, true, true},
    {"lblProductName", u"", Qt::AlignLeft, 32.25, true, true},
    {"lblPlatform", u"Windows95対応", Qt::AlignRight, 15.75, true, true},
    {"lblVersion", u"", Qt::AlignRight, 12, true, true},
    {"lblCopyright", kCopyrightLine, Qt::AlignRight, 12, false, false},
    {"lblCompany", u"", Qt::AlignLeft, 0, false, false},
    {"lblWarning", kSplashNotice, Qt::AlignHCenter, 0, false, false},
};

} // namespace

frmSplash::frmSplash(std::function<void()> showMainWindow)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
    , m_showMainWindow(std::move(showMainWindow)) {
    // Before anything that a screen reader may hear of, so that it never sees the window through
    // Qt's plain interface.
    ui::installAccessibleInterfaces();
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The window has no caption; a screen reader names it by the program.
    setAccessibleName(ui::toQString(kApplicationTitle));
    createControls();
    Form_Load();
}

void frmSplash::createControls() {
    setFixedSize(ui::twipsToSize(this, 7380, 4440));
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    ui::paintBackground(frame, QColor(192, 192, 192));
    // Placed apart from the labels because its position is relative to the window, while theirs
    // are relative to the frame.
    ui::placeControls(this, kFramePlacement);

    auto* logo = new QLabel(frame);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setPixmap(ui::programPixmap());
    logo->setAccessibleName(ui::programPictureName());
    // Stretches the picture to the table's 1815 by 1905 twips, 121 by 127 pixels at 96 dots per
    // inch.
    logo->setScaledContents(true);
    for (const LabelRow& row : kLabels) {
        auto* label = new QLabel(QString::fromUtf16(row.text), frame);
        label->setObjectName(QString::fromLatin1(row.name));
        label->setAlignment(row.alignment | Qt::AlignVCenter);
        if (row.points > 0) {
            label->setFont(ui::proportionalGothicFont(row.points, row.bold));
        }
    }
    ui::placeControls(frame, kPlacements);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kTimerInterval);
    connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
    Timer1->start();
}

void frmSplash::Form_Load() {
    findChild<QLabel*>(QStringLiteral("lblVersion"))->setText(ui::toQString(versionText()));
    findChild<QLabel*>(QStringLiteral("lblProductName"))->setText(ui::toQString(kApplicationTitle));
    // Runs after the two texts above are set, so that the fitting sees what the labels will really
    // show.
    for (const LabelRow& row : kLabels) {
        if (row.fitsText) {
            fitToText(findChild<QLabel*>(QString::fromLatin1(row.name)));
        }
    }
    ui::centreOnScreen(this);
}

void frmSplash::keyPressEvent(QKeyEvent* event) {
    // Keys such as Shift or the arrows produce no text and leave the window open.
    if (!event->text().isEmpty()) {
        Form_KeyPress(event->text());
    }
}

void frmSplash::Form_KeyPress(const QString&) {
    close();
}

void frmSplash::Timer1_Timer() {
    close();
}

void frmSplash::closeEvent(QCloseEvent* event) {
    // Runs before the event is accepted, so the splash window still exists while the main window
    // is being shown.
    Form_Unload();
    event->accept();
}

void frmSplash::Form_Unload() {
    if (m_unloading) {
        return;
    }
    // Set before the callback runs, so that another close event arriving during it cannot show the
    // main window a second time.
    m_unloading = true;
    Timer1->stop();
    m_showMainWindow();
}

} // namespace zettori::info
