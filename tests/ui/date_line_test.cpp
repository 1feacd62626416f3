#include "byte_difference.h"
#include "header_bytes.h"
#include "user_date_format.h"
#include "window_test.h"

#include <QDate>
#include <QTest>
#include <iterator>
#include <optional>

using namespace zettori;

namespace {

// A day of the clock and the short date format the user set, and the date as the header's file
// must hold it in code page 932, with what the user must be told of it.
struct DateLineRow {
    const char* description;
    std::optional<QString> format; // nothing: the format the test system starts with
    QDate day;
    std::string dateBytes;
    QString warning; // empty: nothing is said
};

QString unwritableDate(const QString& listed) {
    return QStringLiteral(
               "次の文字はシフトJISで書けないため「?」として書き出しました。\n\n日付:\n") +
           listed;
}

// The test systems start with the format of a Japanese Windows, year/month/day with two-digit
// months and days; the other formats are those a user may set instead.
const DateLineRow kRows[] = {
    {"a one-digit month and day", std::nullopt, QDate(2027, 1, 3), "2027/01/03", {}},
    {"the last day of a year", std::nullopt, QDate(2026, 12, 31), "2026/12/31", {}},
    {"a leap day", std::nullopt, QDate(2028, 2, 29), "2028/02/29", {}},
#ifdef _WIN32
    {"year, month and day in kanji",
     QStringLiteral("yyyy年M月d日"),
     QDate(2027, 1, 3),
     "2027\x94\x4E"
     "1\x8C\x8E"
     "3\x93\xFA",
     {}},
    {"a two-digit year", QStringLiteral("yy/MM/dd"), QDate(2028, 2, 29), "28/02/29", {}},
    {"hangul, which code page 932 cannot hold", QStringLiteral("yyyy년M월d일"), QDate(2027, 1, 3),
     "2027?1?3?", unwritableDate(QStringLiteral("「년」(U+B144)\n「월」(U+C6D4)\n「일」(U+C77C)"))},
#else
    {"a German locale", QStringLiteral("de_DE.UTF-8"), QDate(2026, 12, 31), "31.12.26", {}},
    {"an American locale", QStringLiteral("en_US.UTF-8"), QDate(2027, 1, 3), "1/3/27", {}},
    {"Persian digits, which code page 932 cannot hold", QStringLiteral("fa_IR.UTF-8"),
     QDate(2028, 2, 29),
     "????"
     "/?/??",
     unwritableDate(QStringLiteral("「۲」(U+06F2): 4 か所\n「۰」(U+06F0)\n「۸」(U+06F8)\n"
                                   "「۹」(U+06F9)"))},
#endif
};

} // namespace

// The date line of the header: 65 spaces, then the day the clock gives in the user's own short
// date format, whatever the day and the format.
class DateLineTest : public QObject, test::WindowTest {
    Q_OBJECT

private slots:
    void init() {
        startFresh();
        openMainWindow();
    }

    void cleanup() { tidyUp(); }

    void theDateLineIsTheDayInTheUsersShortDateFormat_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < static_cast<int>(std::size(kRows)); ++i) {
            QTest::newRow(kRows[i].description) << i;
        }
    }

    void theDateLineIsTheDayInTheUsersShortDateFormat() {
        QFETCH(int, row);
        const DateLineRow& expected = kRows[row];
        std::optional<test::UserDateFormat> format;
        if (expected.format) {
            format.emplace(*expected.format);
        }
        fixedDay = expected.day;
        preview();
        COMPARE_BYTES(hedDat(), test::initialHeaderBytes(expected.dateBytes));
        QCOMPARE(prompts->warnings,
                 expected.warning.isEmpty() ? QStringList() : QStringList{expected.warning});
    }
};

QTEST_MAIN(DateLineTest)
#include "date_line_test.moc"
