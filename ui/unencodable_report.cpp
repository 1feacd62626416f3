/*
 * Turns the characters that code page 932 cannot hold into a Japanese report, and asks before text
 * that holds them is written with "?" in their place. Characters are grouped by code point with a
 * running line count, then formatted one line per character. The question before writing and the
 * notice after writing share that formatting, so both show the same limits and line numbers.
 * Offsets found by encoding are looked up in the text given with them, so the two must belong
 * together.
 */
#include "unencodable_report.h"

#include "prompts.h"
#include "qt_strings.h"
#include "text/box_lines.h"
#include "text/utf16.h"

#include <QHash>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextDocument>

namespace zettori::ui {

namespace {

// Limits distinct characters, not places: a character found 100 times takes one entry.
constexpr qsizetype kListedAtMost = 20;
constexpr qsizetype kLinesListedAtMost = 5;

// The code has at least four hex digits, so 0xE9 gives U+00E9. A lone surrogate is no character by
// itself and is shown by its code only.
QString shown(char32_t codePoint) {
    const QString code =
        QStringLiteral("U+%1").arg(static_cast<uint>(codePoint), 4, 16, QLatin1Char('0')).toUpper();
    return isSurrogate(codePoint)
               ? code
               : QStringLiteral("「%1」(%2)").arg(QString::fromUcs4(&codePoint, 1), code);
}

std::vector<UnencodableCharacter> unencodableIn(const QString& text) {
    return encodeCp932(viewOf(text)).unencodable;
}

// Lines end at LF, in a box's raw text at its paragraph and line separators.
qsizetype lineEndsIn(QStringView text) {
    // CR LF counts once, through its LF; a CR alone counts as no line end.
    return text.count(u'\n') + text.count(QChar::ParagraphSeparator) +
           text.count(QChar::LineSeparator);
}

// One character and where it stands: how often, and on which lines.
struct Occurrences {
    char32_t codePoint;
    qsizetype count = 0;
    QList<qsizetype> lines;
};

// In the order of their first places.
QList<Occurrences> occurrencesIn(const QString& text,
                                 const std::vector<UnencodableCharacter>& characters) {
    QList<Occurrences> found;
    QHash<char32_t, qsizetype> indexOf;
    qsizetype counted = 0;
    qsizetype line = 1;
    for (const UnencodableCharacter& character : characters) {
        const auto offset = static_cast<qsizetype>(character.offset);
        line += lineEndsIn(QStringView(text).mid(counted, offset - counted));
        counted = offset;
        // A code point not seen before gets found.size(), the index its new entry is about to
        // take.
        const qsizetype index = indexOf.value(character.codePoint, found.size());
        if (index == found.size()) {
            indexOf.insert(character.codePoint, index);
            found.append(Occurrences{character.codePoint, 0, {}});
        }
        Occurrences& occurrences = found[index];
        ++occurrences.count;
        // Line numbers never fall, so comparing with the last one is enough to list each line
        // once.
        if (occurrences.lines.isEmpty() || occurrences.lines.back() != line) {
            occurrences.lines.append(line);
        }
    }
    return found;
}

QString linesOf(const QList<qsizetype>& lines) {
    QStringList numbers;
    for (const qsizetype line : lines.mid(0, kLinesListedAtMost)) {
        numbers << QString::number(line);
    }
    return numbers.join(QStringLiteral(", ")) + (lines.size() > kLinesListedAtMost
                                                     ? QStringLiteral(" 行目ほか")
                                                     : QStringLiteral(" 行目"));
}

QString describedOccurrences(const Occurrences& occurrences, bool withLines) {
    QString described = shown(occurrences.codePoint);
    if (occurrences.count > 1) {
        described += QStringLiteral(": %1 か所").arg(occurrences.count);
        if (withLines) {
            described += QStringLiteral(" (") + linesOf(occurrences.lines) + QLatin1Char(')');
        }
    } else if (withLines) {
        described += QStringLiteral(": ") + linesOf(occurrences.lines);
    }
    return described;
}

} // namespace

QString describeUnencodable(const QString& text,
                            const std::vector<UnencodableCharacter>& characters) {
    const QList<Occurrences> found = occurrencesIn(text, characters);
    const bool withLines = lineEndsIn(text) > 0;
    QStringList lines;
    for (const Occurrences& occurrences : found.mid(0, kListedAtMost)) {
        lines << describedOccurrences(occurrences, withLines);
    }
    if (found.size() > kListedAtMost) {
        // With 23 distinct characters, 20 are listed and this line says 3 more kinds.
        lines << QStringLiteral("ほか %1 種類の文字").arg(found.size() - kListedAtMost);
    }
    return lines.join(QLatin1Char('\n'));
}

std::optional<std::string> agreedFileBytes(Prompts& prompts, QWidget* parent,
                                           const QPlainTextEdit* box) {
    // The raw text keeps no-break spaces, which toPlainText would turn into spaces.
    const QString text = box->document()->toRawText();
    EncodedText encoded = encodeBoxText(viewOf(text));
    if (!agreedToWrite(prompts, parent, text, encoded)) {
        return std::nullopt;
    }
    return std::move(encoded.bytes);
}

bool agreedToWrite(Prompts& prompts, QWidget* parent, const QString& text,
                   const EncodedText& encoded) {
    // With nothing unencodable the user is not asked and the answer is yes.
    return encoded.unencodable.empty() ||
           prompts.askYesNo(
               parent,
               QStringLiteral("次の文字はシフトJISで書けないため「?」になります。\n\n") +
                   describeUnencodable(text, encoded.unencodable) +
                   QStringLiteral("\n\n「?」にして書き込みますか？\n"
                                  "「いいえ」を選ぶと何も書き込まずに編集に戻ります。"),
               Prompts::Default::No);
}

QString describeUnencodableSources(const QList<NamedText>& sources) {
    QStringList sections;
    for (const NamedText& source : sources) {
        const std::vector<UnencodableCharacter> characters = unencodableIn(source.text);
        if (!characters.empty()) {
            sections << source.name + QStringLiteral(":\n") +
                            describeUnencodable(source.text, characters);
        }
    }
    if (sections.isEmpty()) {
        return {};
    }
    return QStringLiteral("次の文字はシフトJISで書けないため「?」として書き出しました。\n\n") +
           sections.join(QStringLiteral("\n\n"));
}

} // namespace zettori::ui
