#pragma once

#include "text/cp932.h"

#include <QList>
#include <QString>
#include <optional>
#include <string>
#include <vector>

class QPlainTextEdit;
class QWidget;

namespace zettori::ui {

class Prompts;

// One line per character that code page 932 cannot hold, in the order of their first places: the
// character and its code, how often it stands in text when more than once, and on which lines
// when text has more than one.
QString describeUnencodable(const QString& text,
                            const std::vector<UnencodableCharacter>& characters);

// The text of box as its file holds it, in code page 932 and followed by CR LF. When the text
// holds characters that code page 932 cannot hold, the user is asked first whether to write them
// as "?"; nothing means they chose to go back and nothing is to be written.
std::optional<std::string> agreedFileBytes(Prompts& prompts, QWidget* parent,
                                           const QPlainTextEdit* box);

// Whether text, which encoded holds in code page 932, may be written: when it holds characters
// that code page 932 cannot hold, the user is asked first whether to write them as "?".
bool agreedToWrite(Prompts& prompts, QWidget* parent, const QString& text,
                   const EncodedText& encoded);

struct NamedText {
    QString name;
    QString text;
};

// After texts were written: which of them held such characters, and which characters; empty
// when none did.
QString describeUnencodableSources(const QList<NamedText>& sources);

} // namespace zettori::ui
