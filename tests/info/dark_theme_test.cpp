#include "fake_registry.h"
#include "form1.h"
#include "frm_about.h"
#include "frm_splash.h"
#include "gui_test_support.h"
#include "temporary_directory.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>

using namespace zettori;

namespace {

class NoProgramStart : public info::ProgramStart {
public:
    bool start(const std::u16string&) override { return false; }
};

double luminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double contrast(const QColor& one, const QColor& other) {
    const double first = luminance(one);
    const double second = luminance(other);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// A dark theme as the desktop's gives it: light text on dark windows, boxes and buttons.
QPalette darkPalette() {
    QPalette palette;
    for (const auto& [role, colour] : {std::pair{QPalette::Window, QColor(36, 36, 36)},
                                       {QPalette::WindowText, QColor(238, 238, 236)},
                                       {QPalette::Base, QColor(45, 45, 45)},
                                       {QPalette::Text, QColor(238, 238, 236)},
                                       {QPalette::Button, QColor(53, 53, 53)},
                                       {QPalette::ButtonText, QColor(238, 238, 236)}}) {
        palette.setColor(role, colour);
    }
    return palette;
}

// The colour a widget fills itself with: its own, or that of the nearest filled container.
QColor backgroundBehind(const QWidget* widget) {
    while (!widget->autoFillBackground() && !widget->isWindow()) {
        widget = widget->parentWidget();
    }
    return widget->palette().color(QPalette::Window);
}

// The pixel of the drawn label that differs most from its background: a glyph's core.
QColor strongestInk(QLabel* label, const QColor& background) {
    const QImage image = label->grab().toImage();
    QColor strongest = background;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (contrast(pixel, background) > contrast(strongest, background)) {
                strongest = pixel;
            }
        }
    }
    return strongest;
}

} // namespace

// Where a window fixes a background of its own, it fixes a text colour that reads on it, so that
// a dark theme's light text does not end up on the light colours the windows keep.
class DarkThemeTest : public QObject {
    Q_OBJECT

private:
    test::FakePrompts prompts;
    test::FakeRegistry registry;
    NoProgramStart programStart;

    // Every label of window that shows a text reads on the background behind it at a contrast of
    // at least 4.5 to 1, in its colours and in its drawn pixels.
    static void expectReadableLabels(QWidget* window) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        int checked = 0;
        for (QLabel* label : window->findChildren<QLabel*>()) {
            // The editing box's label has a pair of colours of its own, checked below.
            if (label->text().isEmpty() || label->objectName() == QStringLiteral("Label9")) {
                continue;
            }
            const QColor background = backgroundBehind(label);
            const QColor text = label->palette().color(QPalette::WindowText);
            const QString where = window->objectName() + QLatin1Char('.') + label->objectName();
            QVERIFY2(contrast(text, background) >= 4.5, qPrintable(where));
            QVERIFY2(contrast(strongestInk(label, background), background) >= 4.5,
                     qPrintable(where));
            ++checked;
        }
        QVERIFY(checked > 0);
    }

private slots:
    void initTestCase() { QApplication::setPalette(darkPalette()); }

    void mainWindowFieldLabelsRead() {
        test::TemporaryDirectory directory;
        ui::Form1 form(directory.path(), prompts, [] { return nullptr; });
        expectReadableLabels(&form);
        for (const char* name : {"Label1", "Label5", "filetipe", "Label8"}) {
            auto* label = form.findChild<QLabel*>(QString::fromLatin1(name));
            QCOMPARE(label->palette().color(QPalette::Window), QColor(192, 192, 255));
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
        }
    }

    // The editing box's label keeps its own two colours in every theme.
    void editingLabelKeepsItsColours() {
        test::TemporaryDirectory directory;
        ui::Form1 form(directory.path(), prompts, [] { return nullptr; });
        auto* label = form.findChild<QLabel*>(QStringLiteral("Label9"));
        QCOMPARE(label->palette().color(QPalette::Window), QColor(0, 128, 0));
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(192, 255, 192));
    }

    void splashLabelsRead() {
        auto* splash = new info::frmSplash([] {});
        expectReadableLabels(splash);
        delete splash;
    }

    void aboutBoxLabelsRead() {
        auto* box = new info::frmAbout(
            prompts, {registry, programStart, [](const std::u16string&) { return false; }});
        expectReadableLabels(box);
        delete box;
    }
};

QTEST_MAIN(DarkThemeTest)
#include "dark_theme_test.moc"
