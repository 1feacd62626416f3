#pragma once

#include <QValidator>

class QComboBox;
class QLineEdit;

namespace zettori::ui {

// Keeps a one-line box to one line, whichever way text arrives (typing, pasting, dropping, an
// input method or the program): each line break, CR LF, CR or LF, becomes one space, so what the
// box shows is what the header is written with, and no character is lost. The box takes a text
// of any length, where a line box would cut it at 32767 characters.
class OneLineText : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;
};

void keepToOneLine(QLineEdit* box);
void keepToOneLine(QComboBox* box);

} // namespace zettori::ui
