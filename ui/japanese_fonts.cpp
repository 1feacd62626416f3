#include "japanese_fonts.h"

#include <QStringList>

namespace zettori::ui {

namespace {

QFont fontOf(const QStringList& families, qreal pointSize, bool bold) {
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

QFont fixedGothicFont(qreal pointSize) {
    // Qt skips the families that are not installed and takes each missing glyph from the next.
    return fontOf({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"),
                   QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP")},
                  pointSize, false);
}

QFont proportionalGothicFont(qreal pointSize, bool bold) {
    return fontOf({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                   QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")},
                  pointSize, bold);
}

} // namespace zettori::ui
