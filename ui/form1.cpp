#include "form1.h"

#include "accessible_interfaces.h"
#include "background_work.h"
#include "box_filling.h"
#include "box_text.h"
#include "choice_combo_box.h"
#include "command_queue.h"
#include "controls.h"
#include "documents/footer_file.h"
#include "documents/header_document.h"
#include "documents/header_reading.h"
#include "documents/program_identity.h"
#include "failure_report.h"
#include "field_names.h"
#include "form2.h"
#include "header_refusal.h"
#include "input_hold.h"
#include "japanese_fonts.h"
#include "line_control.h"
#include "one_line_text.h"
#include "program_icon.h"
#include "prompts.h"
#include "qt_strings.h"
#include "twips.h"
#include "unencodable_report.h"
#include "window_placement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <new>

namespace zettori::ui {

namespace {

// In twips, 1440 to the inch: at 96 dots per inch 15 twips make a pixel, so the client area is 792
// by 368 pixels.
constexpr int kClientWidth = 11880;
constexpr int kClientHeight = 5520;

// The names are the object names the controls get when they are created, so the two must change
// together. The entries for combo1, Combo4, look and reset count from the corner of Frame1, their
// parent.
constexpr ControlPlacement kPlacements[] = {
    {"Picture1", 120, 120, 3855, 3525}, {"text10", 120, 3840, 5535, 1575},
    {"Frame1", 4080, 120, 1575, 3495},  {"combo1", 120, 240, 1335, 300},
    {"Combo4", 120, 600, 1335, 300},    {"look", 120, 2520, 1335, 375},
    {"reset", 120, 3000, 1335, 375},    {"Label9", 5760, 120, 975, 240},
    {"text11", 5760, 360, 6015, 5055},
};

// The nine one-line fields: the box on the window, its label inside the label panel, and the
// text of the header document the box holds.
struct FieldRow {
    const char* box;
    int boxTop;
    const char* label;
    int labelLeft;
    int labelTop;
    int labelWidth;
    const char16_t* caption;
    // A pointer to member, so that one loop can read or write the right text of the document for
    // each row.
    std::u16string HeaderFields::*field;
};
constexpr int kFieldBoxLeft = 1200;
constexpr int kFieldBoxWidth = 2595;
constexpr int kFieldBoxHeight = 315;
constexpr int kLabelHeight = 180;

// The rows are matched with m_fieldBoxes by index, so there must be a row for every box, and the
// order here is also the tab order of the fields.
constexpr FieldRow kFieldRows[] = {
    {"text1", 285, "Label1", 75, 165, 915, u"ﾀｲﾄﾙ名　　：", &HeaderFields::Title},
    {"text2", 645, "Label2", 75, 525, 930, u"ﾌｧｲﾙ名　　：", &HeaderFields::FileName},
    {"text3", 1005, "Label3", 75, 885, 930, u"内容ﾌｧｲﾙ ：", &HeaderFields::ContentFiles},
    {"text4", 1365, "Label4", 75, 1245, 930, u"種　別　　　：", &HeaderFields::Category},
    {"text5", 1725, "Label5", 75, 1605, 930, u"作　者　　　：", &HeaderFields::Author},
    {"text6", 2085, "filetipe", 90, 1950, 930, u"ﾌｧｲﾙ形式 ：", &HeaderFields::FileFormat},
    {"text7", 2445, "Label6", 75, 2325, 930, u"動作環境　：", &HeaderFields::OperatingEnvironment},
    {"text8", 2805, "Label7", 75, 2685, 930, u"制作環境　：", &HeaderFields::ProductionEnvironment},
    {"text9", 3165, "Label8", 75, 3045, 930, u"転　載　　　：", &HeaderFields::ReprintTerms},
};

QString captionOf(const FieldRow& row) {
    return QString::fromUtf16(row.caption);
}

// Which texts of the document hold characters that code page 932 cannot hold, by the names the
// user knows them by; the user's date format may hold text of any script.
QString unencodableHeaderText(const HeaderDocument& document) {
    QList<NamedText> sources;
    for (const FieldRow& row : kFieldRows) {
        sources.append({fieldName(captionOf(row)), toQString(document.fields.*row.field)});
    }
    sources.append({kCommentName, toQString(document.fields.Comment)});
    sources.append({kSeparatorName, toQString(document.separatorPattern)});
    sources.append({kDateName, toQString(document.date)});
    return describeUnencodableSources(sources);
}

QStringList listOf(auto const& entries, auto text) {
    QStringList list;
    for (const auto& entry : entries) {
        list << toQString(text(entry));
    }
    return list;
}

void showInFront(QWidget* window) {
    // show() does nothing to a window that is already visible but covered, hence the other two
    // calls.
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

Form1::Form1(std::filesystem::path directory, Prompts& prompts, AboutBoxFactory makeAboutBox,
             Clock clock)
    : m_directory(std::move(directory))
    , m_prompts(prompts)
    , m_makeAboutBox(std::move(makeAboutBox))
    , m_clock(std::move(clock))
    , m_commands(new CommandQueue(this))
    , CommonDialog1(prompts) {
    installAccessibleInterfaces();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(toQString(kApplicationTitle));
    setWindowIcon(programIcon());
    createControls();
    createMenus();
    arrangeTabOrder();
    resize(twipsToSize(this, kClientWidth, kClientHeight) +
           QSize(0, menuBar()->sizeHint().height()));
    Form_Load();
}

Form1::~Form1() {
    // Neither window is handed this one as its parent when it is made, so Qt would not delete them
    // with it. One that was not opened is null, and deleting null does nothing.
    delete m_form2.data();
    delete m_aboutBox.data();
}

void Form1::createControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    createFieldBoxes(client);
    createDecorationFrame(client);
    createEditingBox(client);
    placeControls(client, kPlacements);
    fitCaptions();
    fitButtonTexts(client);
    Label9->adjustSize();
    auto* ruleShadow = new LineControl(QStringLiteral("Line1_1"), QPalette::WindowText, client);
    ruleShadow->placeTwips(45, 11760, 0);
    auto* ruleLight = new LineControl(QStringLiteral("Line1_0"), QPalette::Light, client);
    ruleLight->placeTwips(45, 11760, 30);
}

void Form1::createFieldBoxes(QWidget* client) {
    // Keep this a plain QFrame with the labels as its children: interfaceFor presents just such a
    // frame as a group to screen readers, and createControls finds the labels through it.
    Picture1 = new QFrame(client);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Picture1->setLineWidth(2);
    for (std::size_t i = 0; i < m_fieldBoxes.size(); ++i) {
        const FieldRow& row = kFieldRows[i];
        auto* label = new QLabel(captionOf(row), Picture1);
        label->setObjectName(QString::fromLatin1(row.label));
        paintBackground(label, QColor(192, 192, 255));
        label->setGeometry(twipsToPixels(row.labelLeft, logicalDpiX()),
                           twipsToPixels(row.labelTop, logicalDpiY()),
                           twipsToPixels(row.labelWidth, logicalDpiX()),
                           twipsToPixels(kLabelHeight, logicalDpiY()));
        // The box is a sibling of the panel, not its child, so its position counts from the
        // window's client area. Made after the panel, it lies in front of it. In the first row the
        // label starts at 120 + 75 = 195 twips and the box at 1200.
        auto* box = new QLineEdit(client);
        box->setObjectName(QString::fromLatin1(row.box));
        box->setAccessibleName(fieldName(captionOf(row)));
        keepToOneLine(box);
        box->setGeometry(twipsToPixels(kFieldBoxLeft, logicalDpiX()),
                         twipsToPixels(row.boxTop, logicalDpiY()),
                         twipsToPixels(kFieldBoxWidth, logicalDpiX()),
                         twipsToPixels(kFieldBoxHeight, logicalDpiY()));
        m_fieldBoxes[i] = box;
    }
    text10 = makeMultiLineBox(QStringLiteral("text10"), client);
    text10->setAccessibleName(kCommentName);
    setBoxText(text10, toQString(kInitialComment));
}

// Each caption sizes itself to its text, which must end before the box that lies in front of the
// panel's right part: the captions of a font wider than the one the layout was made for share a
// smaller size.
void Form1::fitCaptions() {
    QList<QLabel*> captions;
    for (const FieldRow& row : kFieldRows) {
        captions << Picture1->findChild<QLabel*>(QString::fromLatin1(row.label));
    }
    const auto allFit = [this, &captions] {
        for (std::size_t i = 0; i < m_fieldBoxes.size(); ++i) {
            const QLabel* caption = captions[static_cast<qsizetype>(i)];
            const int left = caption->mapTo(Picture1->parentWidget(), QPoint(0, 0)).x();
            if (left + caption->sizeHint().width() > m_fieldBoxes[i]->x()) {
                return false;
            }
        }
        return true;
    };
    shrinkFontUntil(Picture1, allFit);
    for (QLabel* caption : captions) {
        caption->adjustSize();
    }
}

void Form1::createDecorationFrame(QWidget* client) {
    Frame1 = new QGroupBox(QStringLiteral("装飾"), client);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    combo1 = new ChoiceComboBox(QStringLiteral("combo1"), kSeparatorName,
                                listOf(kSeparatorPatterns, [](auto p) { return p; }), Frame1);
    keepToOneLine(combo1);
    Combo4 = new ChoiceComboBox(QStringLiteral("Combo4"), QStringLiteral("括弧"),
                                listOf(kBracketStyles, [](auto s) { return s.listText; }), Frame1);
    keepToOneLine(Combo4);
    auto* dark = new LineControl(QStringLiteral("Line3"), QColor(64, 64, 64), Frame1);
    dark->placeTwips(120, 1440, 1560);
    auto* light = new LineControl(QStringLiteral("Line2"), QPalette::Light, Frame1);
    light->placeTwips(120, 1440, 1680);
    look = makeButton(QStringLiteral("look"), QStringLiteral("ﾌﾟﾚﾋﾞｭ→"), Frame1);
    reset = makeButton(QStringLiteral("reset"), QStringLiteral("リセット"), Frame1);
    connect(Combo4, &ChoiceComboBox::chosen, this, &Form1::Combo4_Click);
    connect(look, &QPushButton::clicked, this, &Form1::look_Click);
    connect(reset, &QPushButton::clicked, this, &Form1::reset_Click);
}

void Form1::createEditingBox(QWidget* client) {
    Label9 = new QLabel(QStringLiteral("ここで編集："), client);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->setFrameStyle(QFrame::Box | QFrame::Plain);
    paintBackground(Label9, QColor(0, 128, 0), QColor(192, 255, 192));
    text11 = makeMultiLineBox(QStringLiteral("text11"), client);
    text11->setFont(fixedGothicFont(9));
    text11->setAccessibleName(fieldName(Label9->text()));
}

void Form1::createMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    file->setObjectName(QStringLiteral("file"));
    file->addAction(QStringLiteral("前回の内容を読み込む(&L)"), this, &Form1::load_Click)
        ->setObjectName(QStringLiteral("load"));
    QAction* save =
        file->addAction(QStringLiteral("名前を付けて保存(&S)"), this, &Form1::save_click);
    save->setObjectName(QStringLiteral("save"));
    file->addSeparator()->setObjectName(QStringLiteral("sepa"));
    file->addAction(QStringLiteral("終了"), this, &Form1::exit_Click)
        ->setObjectName(QStringLiteral("exit"));

    QMenu* options = menuBar()->addMenu(QStringLiteral("ｵﾌﾟｼｮﾝ(&O)"));
    options->setObjectName(QStringLiteral("opution"));
    options->addAction(QStringLiteral("設定(&P)"), this, &Form1::settei_Click)
        ->setObjectName(QStringLiteral("settei"));
    options->addSeparator()->setObjectName(QStringLiteral("separe"));
    options->addAction(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"), this, &Form1::ver_Click)
        ->setObjectName(QStringLiteral("ver"));
}

void Form1::arrangeTabOrder() {
    QList<QWidget*> order(m_fieldBoxes.begin(), m_fieldBoxes.end());
    order << text10 << combo1 << Combo4 << look << text11 << reset;
    // Links each control to the next, 14 links for the 15 controls. All of them must have been
    // created before.
    for (qsizetype i = 0; i + 1 < order.size(); ++i) {
        QWidget::setTabOrder(order[i], order[i + 1]);
    }
    m_fieldBoxes.front()->setFocus();
}

void Form1::Form_Load() {
    loadFooterWindow();
    ApplyBracketStyle(toU16(Combo4->currentText()), LeftMark, RightMark);
    m_givenTexts = inputTexts();
    centreOnScreen(this);
}

void Form1::loadFooterWindow() {
    // If the constructor throws, the assignment does not happen and m_form2 stays null, which is
    // what settei_Click tests for.
    runReportingFailure(m_prompts, this, [this] { m_form2 = new Form2(m_directory, m_prompts); });
}

void Form1::Combo4_Click() {
    runReportingFailure(m_prompts, this, [this] {
        ApplyBracketStyle(toU16(Combo4->currentText()), LeftMark, RightMark);
    });
}

// The header is written and the footer read on worker threads, from the texts of the moment of
// the press. The header part is the bytes just written, not the file, which another copy of the
// program may have replaced in between; the footer's lines follow them directly.
void Form1::look_Click() {
    m_commands->give([this] { startPreview(); });
}

// The header's write is one the user began: it finishes even when the program ends meanwhile.
void Form1::startPreview() {
    runReportingFailure(m_prompts, this, [this] {
        HeaderDocument document = currentDocument();
        const QString report = unencodableHeaderText(document);
        m_givenTexts = inputTexts();
        runInBackground(
            WorkKind::Write, this,
            [header = headerPath(m_directory), document = std::move(document)] {
                return WriteHeader(header, document);
            },
            [this, report](std::future<std::string> written) {
                headerWritten(std::move(written), report);
            });
        m_commands->workBegan();
    });
}

// The footer is read once the header is written, as work of its own, a piece at a time as the box
// takes it: the program's end waits for the write, never for the read. A footer larger than the box
// can take, which no memory would hold either, is told as such before anything goes in.
void Form1::headerWritten(std::future<std::string> written, const QString& report) {
    if (!runReportingFailure(m_prompts, this, [this, &written, &report] {
            LoadPreview(std::make_shared<const std::string>(written.get()), report);
        })) {
        m_commands->workEnded();
    }
}

void Form1::LoadPreview(std::shared_ptr<const std::string> header, const QString& report) {
    m_previewHold = std::make_unique<InputHold>(text11);
    const std::size_t headerSize = header->size();
    m_previewFilling = std::make_unique<BoxFilling>(
        text11, BoxFilling::Files{std::move(header)},
        [footer = std::make_shared<FooterInPieces>(footerPath(m_directory)),
         headerSize](std::size_t size) {
            std::string piece = footer->next(size);
            if (headerSize + footer->sizeWhenOpened() > BoxFilling::kMostBytes) {
                throw std::bad_alloc();
            }
            return piece;
        },
        [this, report](std::exception_ptr failure) { previewShown(report, failure); });
}

// A footer that could not be read leaves the box empty, and is told in place of what the header
// could not hold.
void Form1::previewShown(const QString& report, std::exception_ptr failure) {
    m_previewHold.reset();
    if (runReportingFailure(m_prompts, this,
                            [&failure] {
                                if (failure) {
                                    std::rethrow_exception(failure);
                                }
                            }) &&
        !report.isEmpty()) {
        m_prompts.warn(this, report);
    }
    m_commands->workEnded();
}

HeaderDocument Form1::currentDocument() const {
    HeaderDocument document;
    for (std::size_t i = 0; i < m_fieldBoxes.size(); ++i) {
        document.fields.*kFieldRows[i].field = toU16(m_fieldBoxes[i]->text());
    }
    document.fields.Comment = toU16(boxText(text10));
    document.separatorPattern = toU16(combo1->currentText());
    document.leftMark = LeftMark;
    document.rightMark = RightMark;
    document.date = toU16(shortDateText(m_clock()));
    return document;
}

// Sets the boxes as they were at the last preview, also one of an earlier run, so that a preview
// now writes the same header again. Texts typed since the start, the last preview or the last
// reading would be lost without an undo, so the user is asked first; No is the safe answer.
void Form1::load_Click() {
    m_commands->give([this] { loadPreviousHeader(); });
}

// Asked when its turn comes, about the texts of that moment.
void Form1::loadPreviousHeader() {
    if (inputTexts() != m_givenTexts &&
        !m_prompts.askYesNo(this,
                            QStringLiteral("入力した内容は前回の内容に置き換わり、元に戻せません。"
                                           "\n前回の内容を読み込みますか？"),
                            Prompts::Default::No)) {
        return;
    }
    readHeader();
}

// The file is read on a worker thread, like every file of a handler.
void Form1::readHeader() {
    const std::filesystem::path path = headerPath(m_directory);
    runReportingFailure(m_prompts, this, [this, &path] {
        runInBackground(
            WorkKind::Read, this, [path] { return readHeaderDocument(path); },
            [this, path](std::future<HeaderReading> read) { headerRead(std::move(read), path); });
        m_commands->workBegan();
    });
}

void Form1::headerRead(std::future<HeaderReading> read, const std::filesystem::path& path) {
    runReportingFailure(m_prompts, this, [this, &read, &path] {
        const HeaderReading reading = read.get();
        if (const auto* inputs = std::get_if<HeaderInputs>(&reading)) {
            applyHeaderInputs(*inputs);
        } else {
            m_prompts.warn(this, headerRefusalMessage(std::get<HeaderRefusal>(reading), path));
        }
    });
    m_commands->workEnded();
}

// The bracket style is chosen as the user chooses it, which sets the bracket pair.
void Form1::applyHeaderInputs(const HeaderInputs& inputs) {
    for (std::size_t i = 0; i < m_fieldBoxes.size(); ++i) {
        m_fieldBoxes[i]->setText(toQString(inputs.fields.*kFieldRows[i].field));
    }
    setBoxText(text10, toQString(inputs.fields.Comment));
    combo1->setEditText(toQString(inputs.separatorPattern));
    Combo4->setCurrentIndex(Combo4->findText(toQString(inputs.bracketStyle.listText)));
    ApplyBracketStyle(toU16(Combo4->currentText()), LeftMark, RightMark);
    m_givenTexts = inputTexts();
}

QStringList Form1::inputTexts() const {
    QStringList texts;
    for (const QLineEdit* box : m_fieldBoxes) {
        texts << box->text();
    }
    texts << boxText(text10) << combo1->currentText() << Combo4->currentText();
    return texts;
}

void Form1::reset_Click() {
    // Clears the nine one-line fields only; the comment, the separator, the brackets and the
    // preview stay.
    for (QLineEdit* box : m_fieldBoxes) {
        box->setText(QString());
    }
}

void Form1::settei_Click() {
    if (!m_form2) {
        loadFooterWindow();
    }
    // Tested again because the loading may just have failed, which the user has already been told.
    if (m_form2) {
        showInFront(m_form2);
    }
}

void Form1::ver_Click() {
    runReportingFailure(m_prompts, this, [this] {
        // Made at the first request and shown again after that. With no factory, or one that gives
        // null, the menu item does nothing.
        if (!m_aboutBox && m_makeAboutBox) {
            m_aboutBox = m_makeAboutBox();
        }
        if (m_aboutBox) {
            showInFront(m_aboutBox);
        }
    });
}

void Form1::exit_Click() {
    endProgram();
}

void Form1::closeEvent(QCloseEvent* event) {
    // Closing the window and the menu's exit both end in endProgram, so the two ways out behave
    // alike.
    Form_Unload();
    event->accept();
}

void Form1::Form_Unload() {
    endProgram();
}

// Every window goes at once, without running its own unloading; nothing is saved or asked, and
// no command still waiting runs. The others are hidden now and deleted with this window as the
// program ends. What work on worker threads gives from now on is dropped; a write the user
// began finishes before the process ends, and a read is not waited for.
void Form1::endProgram() {
    dropLateResults();
    m_commands->dropWaiting();
    m_previewFilling.reset();
    m_previewHold.reset();
    for (QWidget* window : {static_cast<QWidget*>(m_form2), static_cast<QWidget*>(m_aboutBox),
                            static_cast<QWidget*>(this)}) {
        if (window) {
            window->hide();
        }
    }
    QCoreApplication::exit(0);
}

} // namespace zettori::ui
