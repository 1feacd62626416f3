// A field's text must not only be there but show: drawn in the font the system gives the field,
// each character as a picture of its own. On Windows this runs on the windows platform, with
// Windows' own fonts.
#include "form1.h"
#include "gui_test_support.h"
#include "temporary_directory.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <algorithm>

using namespace zettori;
using namespace zettori::ui;

class TextDrawnTest : public QObject {
    Q_OBJECT

private:
    static int differingPixels(const QImage& a, const QImage& b) {
        int count = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
            }
        }
        return count;
    }

private slots:
    void oneLineFieldDrawsEachCharacter_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("latin") << QStringLiteral("Zettori");
        QTest::newRow("kana") << QStringLiteral("ゼットリ");
        QTest::newRow("half-width kana") << QStringLiteral("ﾀｲﾄﾙ名");
        QTest::newRow("kanji") << QStringLiteral("動作環境");
    }

    void oneLineFieldDrawsEachCharacter() {
        QFETCH(QString, text);
        const test::TemporaryDirectory directory;
        test::FakePrompts prompts;
        Form1 form(directory.path(), prompts, {});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* field = form.findChild<QLineEdit*>(QStringLiteral("text1"));
        QVERIFY(field);
        form.findChild<QLineEdit*>(QStringLiteral("text2"))->setFocus(); // no cursor in text1

        const QImage empty = field->grab().toImage();
        field->setText(text);
        const QImage drawn = field->grab().toImage();
        std::reverse(text.begin(), text.end());
        field->setText(text);
        const QImage reversed = field->grab().toImage();

        const int inked = differingPixels(empty, drawn);
        QVERIFY2(inked >= 8 * text.size(), qPrintable(QStringLiteral("%1 pixels").arg(inked)));
        // Missing glyphs draw one box for every character, the same in any order.
        QVERIFY(differingPixels(drawn, reversed) > 0);
    }

    // In the system's font and in a larger one, as a theme may give: each caption holds its
    // text and colon and ends before its box, which lies in front of the label panel, and each
    // button holds its text with the style's margins.
    void captionsAndButtonsShowWhole_data() {
        QTest::addColumn<qreal>("larger");
        QTest::newRow("the system's font") << 0.0;
        QTest::newRow("a theme's larger font") << 3.0;
    }

    void captionsAndButtonsShowWhole() {
        QFETCH(qreal, larger);
        const QFont systemFont = QApplication::font();
        QFont font = systemFont;
        font.setPointSizeF(systemFont.pointSizeF() + larger);
        QApplication::setFont(font);
        const auto restore = qScopeGuard([&systemFont] { QApplication::setFont(systemFont); });
        const test::TemporaryDirectory directory;
        test::FakePrompts prompts;
        Form1 form(directory.path(), prompts, {});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QStringList captions = {
            QStringLiteral("Label1"), QStringLiteral("Label2"), QStringLiteral("Label3"),
            QStringLiteral("Label4"), QStringLiteral("Label5"), QStringLiteral("filetipe"),
            QStringLiteral("Label6"), QStringLiteral("Label7"), QStringLiteral("Label8")};
        for (qsizetype i = 0; i < captions.size(); ++i) {
            const auto* caption = form.findChild<QLabel*>(captions[i]);
            const auto* box = form.findChild<QLineEdit*>(QStringLiteral("text%1").arg(i + 1));
            QVERIFY(caption && box);
            QVERIFY(caption->text().endsWith(u'：'));
            const QRect inside = caption->contentsRect();
            const QRect text =
                caption->fontMetrics().boundingRect(inside, caption->alignment(), caption->text());
            QVERIFY2(inside.contains(text), qPrintable(captions[i]));
            const int right = caption->mapTo(form.centralWidget(), inside.topRight()).x();
            QVERIFY2(right < box->x(),
                     qPrintable(QStringLiteral("%1 ends at %2, its box starts at %3")
                                    .arg(captions[i])
                                    .arg(right)
                                    .arg(box->x())));
        }
        for (const QPushButton* button : form.findChildren<QPushButton*>()) {
            QVERIFY2(button->sizeHint().width() <= button->width(),
                     qPrintable(button->objectName()));
        }
    }
};

QTEST_MAIN(TextDrawnTest)
#include "text_drawn_test.moc"
