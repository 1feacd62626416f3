#pragma once

#include <QFont>

namespace zettori::ui {

// "ＭＳ ゴシック", or where it is missing a Japanese Gothic whose full-width characters are exactly
// twice as wide as its half-width ones, so that columns counted in code page 932 bytes line up.
QFont fixedGothicFont(qreal pointSize);

// "ＭＳ Ｐゴシック", or where it is missing a proportional Japanese Gothic of the same size.
QFont proportionalGothicFont(qreal pointSize, bool bold = false);

} // namespace zettori::ui
