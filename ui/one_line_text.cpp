/*
 * Installs a validator that rewrites line breaks in place and accepts every text, so none is
 * refused.
 */
#include "one_line_text.h"

#include <QComboBox>
#include <QLineEdit>
#include <limits>

namespace zettori::ui {

QValidator::State OneLineText::validate(QString& input, int& pos) const {
    // Counted while the pairs are still there: "a\r\nb" with the cursor at 3 becomes "a b" with it
    // at 2.
    const int crLfBeforeCursor = static_cast<int>(QStringView(input).left(pos).count(u"\r\n"));
    input.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    input.replace(QLatin1Char('\r'), QLatin1Char(' '));
    input.replace(QLatin1Char('\n'), QLatin1Char(' '));
    pos -= crLfBeforeCursor;
    return Acceptable;
}

void keepToOneLine(QLineEdit* box) {
    box->setValidator(new OneLineText(box));
    box->setMaxLength(std::numeric_limits<int>::max());
}

void keepToOneLine(QComboBox* box) {
    keepToOneLine(box->lineEdit());
}

} // namespace zettori::ui
