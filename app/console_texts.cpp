/*
 * Picks one of two complete sets of command line wording by the first of the locale's UI
 * languages. Both sets fill ConsoleTexts by position, so their strings must keep the order of its
 * fields; a swap would still compile.
 */
#include "console_texts.h"

#include <QStringList>

namespace zettori::app {

namespace {

// Only the first language counts: "ja-JP" gives Japanese, "en-US" followed by "ja-JP" does not.
// For an empty list value(0) is an empty string, which leads to English.
bool prefersJapanese(const QLocale& locale) {
    return locale.uiLanguages().value(0).startsWith(QStringLiteral("ja"));
}

} // namespace

ConsoleTexts consoleTexts(const QLocale& locale) {
    if (prefersJapanese(locale)) {
        return {
            QStringLiteral(
                "配布ソフトに添えるテキスト文書のヘッダーを作り、シフト JIS で保存します。"),
            QStringLiteral("このヘルプを表示して終了します。"),
            QStringLiteral("バージョンを表示して終了します。"),
            QStringLiteral("zettori: %1\n使い方は zettori --help で表示できます。\n"),
            QStringLiteral("引数 '%1' は使えません。"),
            QStringLiteral("zettori: ウィンドウを開くにはグラフィカルセッションが必要ですが、"
                           "ディスプレイに接続できません。\n"),
        };
    }
    // The fourth and fifth strings need their %1 here as above, because the caller fills them with
    // arg().
    return {
        QStringLiteral("Composes the header block of a plain-text read-me file in Shift-JIS."),
        QStringLiteral("Shows this help and exits."),
        QStringLiteral("Shows the version and exits."),
        QStringLiteral("zettori: %1\nTry 'zettori --help' for how to use it.\n"),
        QStringLiteral("The argument '%1' is not taken."),
        QStringLiteral("zettori: needs a graphical session to open its windows, and no display "
                       "can be reached.\n"),
    };
}

} // namespace zettori::app
