// A field's text must not only be there but show: drawn in the font the system gives the field,
// each character as a picture of its own. On Windows this runs on the windows platform, with
// Windows' own fonts.
#include "form1.h"
#include "gui_test_support.h"
#include "temporary_directory.h"

#include <QImage>
#include <QLineEdit>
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
};

QTEST_MAIN(TextDrawnTest)
#include "text_drawn_test.moc"
