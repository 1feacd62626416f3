#include "unencodable_report.h"

#include "prompts.h"
#include "qt_strings.h"
#include "text/box_lines.h"
#include "text/utf16.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextDocument>

namespace zettori::ui {

namespace {

constexpr std::size_t kListedAtMost = 20;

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
    return text.count(u'\n') + text.count(QChar::ParagraphSeparator) +
           text.count(QChar::LineSeparator);
}

} // namespace

QString describeUnencodable(const QString& text,
                            const std::vector<UnencodableCharacter>& characters) {
    QStringList lines;
    qsizetype counted = 0;
    qsizetype line = 1;
    for (const UnencodableCharacter& character : characters) {
        if (static_cast<std::size_t>(lines.size()) == kListedAtMost) {
            lines << QStringLiteral("ほか %1 文字").arg(characters.size() - kListedAtMost);
            break;
        }
        const auto offset = static_cast<qsizetype>(character.offset);
        line += lineEndsIn(QStringView(text).mid(counted, offset - counted));
        counted = offset;
        lines << QStringLiteral("%1 行目: %2").arg(line).arg(shown(character.codePoint));
    }
    return lines.join(QLatin1Char('\n'));
}

std::optional<std::string> agreedFileBytes(Prompts& prompts, QWidget* parent,
                                           const QPlainTextEdit* box) {
    // The raw text keeps no-break spaces, which toPlainText would turn into spaces.
    const QString text = box->document()->toRawText();
    EncodedText encoded = encodeBoxText(viewOf(text));
    if (!encoded.unencodable.empty() &&
        !prompts.askYesNo(parent,
                          QStringLiteral("次の文字はシフトJISで書けないため「?」になります。\n\n") +
                              describeUnencodable(text, encoded.unencodable) +
                              QStringLiteral("\n\n「?」にして書き込みますか？\n"
                                             "「いいえ」を選ぶと何も書き込まずに編集に戻ります。"),
                          Prompts::Default::No)) {
        return std::nullopt;
    }
    return std::move(encoded.bytes);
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
