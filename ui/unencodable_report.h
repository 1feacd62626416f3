#pragma once

#include "cp932.h"

#include <QList>
#include <QString>
#include <vector>

class QWidget;

namespace zettori::ui {

class Prompts;

// One line per character that code page 932 cannot hold: its line, the character and its code.
QString describeUnencodable(const QString& text,
                            const std::vector<UnencodableCharacter>& characters);

// Before a text is written: when it holds characters that code page 932 cannot hold, asks whether
// to write them as "?"; false means go back and write nothing.
bool confirmWritingUnencodable(Prompts& prompts, QWidget* parent, const QString& text);

struct NamedText {
    QString name;
    QString text;
};

// After texts were written: which of them held such characters, and which characters; empty
// when none did.
QString describeUnencodableSources(const QList<NamedText>& sources);

} // namespace zettori::ui
