// The Windows program carries a static Qt, so Qt's Japanese translation must come from the
// program's own resources for Qt's buttons and dialogs to speak Japanese.
#include <QAbstractButton>
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTest>
#include <QTranslator>

class QtTranslationTest : public QObject {
    Q_OBJECT

private slots:
    void qtsJapaneseTranslationIsFoundWhereTheProgramLooks() {
        QTranslator translation;
        QVERIFY(translation.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"),
                                 QStringLiteral("_"),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        QApplication::installTranslator(&translation);

        QMessageBox box(QMessageBox::Warning, QStringLiteral("Zettori"), QString(),
                        QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("はい(&Y)"));
        QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("いいえ(&N)"));
        QApplication::removeTranslator(&translation);
    }
};

QTEST_MAIN(QtTranslationTest)
#include "qt_translation_test.moc"
