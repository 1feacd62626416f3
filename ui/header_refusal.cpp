/*
 * Turns the reason a header document was refused into the Japanese text shown to the user.
 * explanationOf picks a cause and a remedy, and headerRefusalMessage puts the file's path into the
 * cause and joins the two with a line break.
 */
#include "header_refusal.h"

#include "qt_strings.h"

#include <QDir>

namespace zettori::ui {

namespace {

// Shared by the refusals where a file exists to be rewritten; Missing has a remedy of its own.
const QString kPreviewWritesIt =
    QStringLiteral("「ﾌﾟﾚﾋﾞｭ→」を押すと書き直され、次からはその内容を読み込めます。");

// The cause, with %1 for the file, and what the user can do about it.
struct Explanation {
    QString cause;
    QString remedy;
};

Explanation explanationOf(HeaderRefusal refusal) {
    switch (refusal) {
    case HeaderRefusal::Missing:
        return {QStringLiteral("まだプレビューしていないため、読み込む前回の内容がありません。"),
                QStringLiteral("「ﾌﾟﾚﾋﾞｭ→」を押すと、次からはそのときの内容を読み込めます。")};
    case HeaderRefusal::Empty:
        return {QStringLiteral("「%1」が空のため、前回の内容を読み込めませんでした。"),
                kPreviewWritesIt};
    case HeaderRefusal::TooLarge:
        return {QStringLiteral("「%1」が大きすぎるため、前回の内容を読み込めませんでした。"),
                kPreviewWritesIt};
    // The one case with two ways out: saving the file again as Shift-JIS, or a preview that
    // rewrites it.
    case HeaderRefusal::OtherEncoding:
        return {QStringLiteral("「%1」はシフトJIS以外の文字コード（UTF-8 など）で保存されているた"
                               "め、前回の内容を読み込めませんでした。"),
                QStringLiteral("シフトJISで保存し直せば読み込めます。") + kPreviewWritesIt};
    case HeaderRefusal::CutShort:
        return {QStringLiteral("「%1」は途中で切れているため、前回の内容を読み込めませんでした。"
                               "書き込みが途中で止まったか、ほかで短くされたものです。"),
                kPreviewWritesIt};
    case HeaderRefusal::NotAHeaderDocument:
        return {QStringLiteral("「%1」はプレビューが書いたままのヘッダーではない（書き換えられてい"
                               "る）ため、前回の内容を読み込めませんでした。"),
                kPreviewWritesIt};
    }
    // Reached only by a value outside the cases above, and gives two empty texts.
    return {};
}

} // namespace

QString headerRefusalMessage(HeaderRefusal refusal, const std::filesystem::path& path) {
    const Explanation explanation = explanationOf(refusal);
    // The cause for Missing has no %1, and QString::arg prints a run-time warning when it finds no
    // marker to replace.
    const QString cause = refusal == HeaderRefusal::Missing
                              ? explanation.cause
                              : explanation.cause.arg(QDir::toNativeSeparators(fromPath(path)));
    return cause + QLatin1Char('\n') + explanation.remedy;
}

} // namespace zettori::ui
