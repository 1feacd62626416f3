// The Windows program carries a static Qt, so Qt's Japanese translation must come from the
// program's own resources for Qt's buttons and dialogs to speak Japanese.
#include "qt_translation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

class QtTranslationTest : public QObject {
    Q_OBJECT

private slots:
    void qtsJapaneseButtonsComeFromTheProgramItself() {
        QTranslator translation;
        QVERIFY(zettori::app::installQtTranslation(translation, QLocale(QLocale::Japanese)));

        QMessageBox box(QMessageBox::Warning, QStringLiteral("Zettori"), QString(),
                        QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("はい(&Y)"));
        QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("いいえ(&N)"));
        QApplication::removeTranslator(&translation);
    }
};

QTEST_MAIN(QtTranslationTest)
#include "qt_translation_test.moc"
