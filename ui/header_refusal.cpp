/*
 * Builds the message from a reason that depends on the refusal, with the path put in for its %1,
 * and an ending that is the same for all.
 */
#include "header_refusal.h"

#include "qt_strings.h"

#include <QDir>

namespace zettori::ui {

namespace {

QString whyNot(HeaderRefusal refusal) {
    // Without a default the compiler can warn of an enumerator that has no case; its empty reason
    // would drop the path from the message.
    switch (refusal) {
    case HeaderRefusal::Missing:
        return QStringLiteral("「%1」がないため");
    case HeaderRefusal::Empty:
        return QStringLiteral("「%1」が空のため");
    case HeaderRefusal::TooLarge:
        return QStringLiteral("「%1」が大きすぎるため");
    case HeaderRefusal::NotAHeaderDocument:
        return QStringLiteral("「%1」はプレビューが書いたままのヘッダーではないため");
    }
    return {};
}

} // namespace

QString headerRefusalMessage(HeaderRefusal refusal, const std::filesystem::path& path) {
    return whyNot(refusal).arg(QDir::toNativeSeparators(fromPath(path))) +
           QStringLiteral("、前回の内容を読み込めませんでした。");
}

} // namespace zettori::ui
