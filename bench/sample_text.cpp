/*
 * Builds read-me texts in code page 932 from seeded sequences of choices, so that the same
 * arguments give the same bytes on every run. Text takes one of two paths. The word-list and
 * random-word texts are put together as UTF-16 lines in linesOf, which counts their encoded width
 * as it goes and encodes once at the end. The realistic text is written straight as code page 932
 * bytes by ReadmeWriter, whose lines are filled to an exact byte length. On both paths each draw
 * moves the shared Choices state on, so adding, dropping or reordering a draw changes all the text
 * after it.
 */
#include "sample_text.h"

#include "text/cp932.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zettori::bench {

namespace {

// Entries are joined with nothing between them, and each is equally likely to be drawn. Adding or
// removing one changes the whole text, since the list's size is the limit of the draw.
constexpr std::array<std::u16string_view, 24> kWords{
    u"このソフトウェアは",
    u"フリーソフトです。",
    u"動作環境",
    u"Windows 95/98/Me/2000/XP",
    u"ｲﾝｽﾄｰﾙ",
    u"ｱﾝｲﾝｽﾄｰﾙ",
    u"は、",
    u"フォルダーを削除してください。",
    u"著作権は作者にあります。",
    u"転載・再配布は自由です。",
    u"【注意】",
    u"readme.txt",
    u"ﾌｧｲﾙ",
    u"を解凍し、",
    u"setup.exe",
    u"を実行します。",
    u"Version 1.01",
    u"不具合の報告は",
    u"メール",
    u"でお願いします。",
    u"(C) 1999",
    u"★",
    u"　",
    u"---",
};

// Kanji and kana only, as in a read-me written without any ASCII.
constexpr std::array<std::u16string_view, 12> kJapaneseWords{
    u"このソフトウェアは",
    u"フリーソフトです。",
    u"動作環境",
    u"フォルダーを削除してください。",
    u"著作権は作者にあります。",
    u"転載・再配布は自由です。",
    u"【注意】",
    u"を解凍し、",
    u"を実行します。",
    u"不具合の報告は",
    u"メールでお願いします。",
    u"　",
};

// Half-width katakana only, as older read-mes wrote whole lines.
constexpr std::array<std::u16string_view, 10> kKatakanaWords{
    u"ｲﾝｽﾄｰﾙ", u"ｱﾝｲﾝｽﾄｰﾙ", u"ﾌｧｲﾙ", u"ﾊﾞｰｼﾞｮﾝ", u"ﾃﾞｰﾀ", u"ﾌｫﾙﾀﾞ", u"ﾒﾆｭｰ", u"ｿﾌﾄｳｪｱ", u"｡", u"､",
};

// Each entry brings its own trailing space, because readme puts no separator between words.
constexpr std::array<std::u16string_view, 8> kAsciiWords{
    u"This software is freeware. ",
    u"Unpack the archive and run setup.exe. ",
    u"Windows 95/98/Me ",
    u"Version 1.01 ",
    u"(C) 1999 ",
    u"Please report bugs by mail. ",
    u"readme.txt ",
    u"--- ",
};

// The characters words of each kind are made of.
constexpr std::u16string_view kAsciiLetters =
    u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::u16string_view kKatakanaLetters =
    u"｡｢｣､･ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝﾞﾟ";
constexpr std::u16string_view kJapaneseLetters =
    u"ぁあぃいぅうぇえぉおかがきぎくぐけげこごさざしじすずせぜそぞただちぢっつづてでとどなにぬねの"
    u"はばぱひびぴふぶぷへべぺほぼぽまみむめもゃやゅゆょよらりるれろゎわゐゑをん"
    u"ァアィイゥウェエォオカガキギクグケゲコゴサザシジスズセゼソゾタダチヂッツヅテデトドナニヌネノ"
    u"ハバパヒビピフブプヘベペホボポマミムメモャヤュユョヨラリルレロヮワヰヱヲンヴヵヶ"
    u"動作環境削除著作権者転載再配布自由注意解凍実行不具合報告願本体設定変更画面表示文字入力保存"
    u"終了開始。、";

// A fixed sequence of choices, so that every run measures the same text.
class Choices {
public:
    explicit Choices(std::uint64_t seed = 20261220)
        : m_state(seed) {}

    // Gives a number from 0 to limit - 1; limit must not be zero, as it is the divisor.
    std::size_t next(std::size_t limit) {
        // Unsigned arithmetic wraps modulo 2^64, which the sequence relies on. The result comes
        // from the upper 31 bits because the low ones repeat quickly: the lowest bit merely
        // alternates, so next(2) taken from it would give 0, 1, 0, 1.
        m_state = m_state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<std::size_t>(m_state >> 33) % limit;
    }

private:
    std::uint64_t m_state;
};

// Bytes a character takes in code page 932.
std::size_t widthOf(char16_t c) {
    return c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F) ? 1 : 2;
}

// Lines made by appendLine, until they take at least size bytes in code page 932.
template <typename AppendLine> std::string linesOf(std::size_t size, AppendLine appendLine) {
    // A new generator with the default seed for each call, so a smaller text is the beginning of a
    // larger one of the same kind.
    Choices choices;
    std::u16string text;
    for (std::size_t bytes = 0; bytes < size;) {
        const std::size_t lineStart = text.size();
        appendLine(text, choices);
        // Only the line just added is measured, which keeps the count linear in the text. Its line
        // end counts too.
        for (std::size_t i = lineStart; i < text.size(); ++i) {
            bytes += widthOf(text[i]);
        }
    }
    return encodeCp932(text).bytes;
}

template <std::size_t N>
std::string readme(std::size_t size, const std::array<std::u16string_view, N>& words,
                   std::u16string_view lineEnd, std::u16string_view otherLineEnd) {
    return linesOf(size, [&](std::u16string& text, Choices& choices) {
        // 3 to 10 words a line, drawn with repeats.
        for (std::size_t word = 0, count = 3 + choices.next(8); word < count; ++word) {
            text += words[choices.next(words.size())];
        }
        // About one line in sixteen takes otherLineEnd. The draw is made even when both ends are
        // equal, so it is part of the sequence either way.
        text += choices.next(16) == 0 ? otherLineEnd : lineEnd;
    });
}

std::u16string_view lettersOf(WordKind kind, Choices& choices) {
    switch (kind) {
    case WordKind::Ascii:
        return kAsciiLetters;
    case WordKind::Katakana:
        return kKatakanaLetters;
    case WordKind::Japanese:
        return kJapaneseLetters;
    case WordKind::Mixed:
        break;
    }
    // Relies on the enum's order: 0, 1 and 2 must be the three plain kinds, with Mixed after them,
    // so the call recurses once at most. Mixed therefore uses one draw more per word than the
    // others.
    return lettersOf(static_cast<WordKind>(choices.next(3)), choices);
}

void appendWord(std::u16string& text, WordKind kind, WordLength length, Choices& choices) {
    // Chosen once per word, so that a mixed text changes kind between words and never inside one.
    const std::u16string_view letters = lettersOf(kind, choices);
    // Both bounds are included: 2 and 5 give 2 + next(4), which is 2 to 5. longest must not be
    // below shortest, or the unsigned difference wraps.
    const std::size_t count = length.shortest + choices.next(length.longest - length.shortest + 1);
    for (std::size_t i = 0; i < count; ++i) {
        // Picks a single UTF-16 unit, so the letter strings may hold only characters that take
        // one.
        text += letters[choices.next(letters.size())];
    }
}

// Two-byte cells of code page 932, as lead * 256 + trail.
using Cell = std::uint16_t;

// The cells from first to last, each trail byte 40 to 7E or 80 to FC.
std::vector<Cell> cellsBetween(Cell first, Cell last) {
    std::vector<Cell> cells;
    // The counter is wider than Cell so that it can step past last even when that is 0xFFFF.
    // Running from 0x88FC to 0x8940 it skips the trail bytes between.
    for (unsigned cell = first; cell <= last; ++cell) {
        const unsigned trail = cell & 0xFF;
        if (trail >= 0x40 && trail <= 0xFC && trail != 0x7F) {
            cells.push_back(static_cast<Cell>(cell));
        }
    }
    return cells;
}

// Writes the lines of a read-me in code page 932 from a sequence of choices.
class ReadmeWriter {
public:
    explicit ReadmeWriter(std::uint64_t seed)
        : m_choices(seed) {}

    // Appends one line of 40 to 120 bytes, its CR LF included.
    void appendLine(std::string& text) {
        // The line's end is fixed first, 38 to 118 bytes on, and the CR LF makes it 40 to 120.
        const std::size_t end = text.size() + 38 + m_choices.next(81);
        if (m_choices.next(5) == 0) {
            appendCell(text, kLineMarks[m_choices.next(kLineMarks.size())], end);
        }
        // Every kind of word adds at least one byte while there is room and none goes past end, so
        // the loop finishes with the line exactly full. Of 20 draws, 11 give a phrase, 6 an ASCII
        // word and 3 a katakana word.
        while (text.size() < end) {
            const std::size_t kind = m_choices.next(20);
            if (kind < 11) {
                appendPhrase(text, end);
            } else if (kind < 17) {
                appendAsciiWord(text, end);
            } else {
                appendKatakanaWord(text, end);
            }
        }
        text += "\r\n";
    }

private:
    static constexpr std::array<Cell, 8> kLineMarks{0x81A1, 0x81A0, 0x819A, 0x8145,
                                                    0x8140, 0x8179, 0x819B, 0x81A6};
    static constexpr std::array<Cell, 7> kPunctuation{0x8141, 0x8142, 0x8145, 0x815B,
                                                      0x8175, 0x8176, 0x8169};
    static constexpr std::string_view kAsciiLetters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-/";

    // A two-byte character, if it fits before end; a space in the one byte left otherwise.
    static void appendCell(std::string& text, Cell cell, std::size_t end) {
        // Keeps a character from being split by the line end; the space lets the line still reach
        // its exact length.
        if (text.size() + 2 <= end) {
            text += static_cast<char>(cell >> 8);
            text += static_cast<char>(cell & 0xFF);
        } else if (text.size() < end) {
            text += ' ';
        }
    }

    // Kanji are drawn more often from the start of the level, so that some come back often and
    // most seldom, as in a real text.
    Cell kanji() {
        const std::size_t spread = m_choices.next(m_kanji.size());
        // Multiplying before dividing matters, as the quotient alone would be 0. With 2965 kanji,
        // draws of 1000 and 1482 give index 499; the result never exceeds spread, so it stays in
        // range.
        return m_kanji[spread * m_choices.next(m_kanji.size()) / m_kanji.size()];
    }

    Cell japaneseCharacter() {
        // Out of 100: 50 hiragana, 35 kanji, 12 katakana and 3 punctuation.
        const std::size_t kind = m_choices.next(100);
        if (kind < 50) {
            return m_hiragana[m_choices.next(m_hiragana.size())];
        }
        if (kind < 85) {
            return kanji();
        }
        if (kind < 97) {
            return m_katakana[m_choices.next(m_katakana.size())];
        }
        return kPunctuation[m_choices.next(kPunctuation.size())];
    }

    void appendPhrase(std::string& text, std::size_t end) {
        for (std::size_t i = 0, count = 2 + m_choices.next(15); i < count && text.size() < end;
             ++i) {
            appendCell(text, japaneseCharacter(), end);
        }
        if (m_choices.next(3) == 0) {
            // Only the first two entries, 0x8141 and 0x8142, can close a phrase, so their place in
            // kPunctuation matters.
            appendCell(text, kPunctuation[m_choices.next(2)], end);
        }
    }

    void appendAsciiWord(std::string& text, std::size_t end) {
        // Decided once, so a word has spaces on both sides or on neither, unless the line's end
        // cuts it short.
        const bool spaced = m_choices.next(2) == 0;
        if (spaced && text.size() < end) {
            text += ' ';
        }
        for (std::size_t i = 0, count = 1 + m_choices.next(12); i < count && text.size() < end;
             ++i) {
            text += kAsciiLetters[m_choices.next(kAsciiLetters.size())];
        }
        if (spaced && text.size() < end) {
            text += ' ';
        }
    }

    // Half-width katakana, A6 to DF, with the sound marks among them.
    void appendKatakanaWord(std::string& text, std::size_t end) {
        for (std::size_t i = 0, count = 2 + m_choices.next(7); i < count && text.size() < end;
             ++i) {
            text += static_cast<char>(0xA6 + m_choices.next(0xDF - 0xA6 + 1));
        }
    }

    Choices m_choices;
    // The bounds give 83 hiragana, 86 katakana (trail 7F is left out) and 2965 kanji.
    const std::vector<Cell> m_hiragana = cellsBetween(0x829F, 0x82F1);
    const std::vector<Cell> m_katakana = cellsBetween(0x8340, 0x8396);
    const std::vector<Cell> m_kanji = cellsBetween(0x889F, 0x9872);
};

} // namespace

std::string realisticReadme(std::size_t size, std::uint64_t seed) {
    ReadmeWriter writer(seed);
    std::string text;
    // The last line starts below size and adds at most 120 bytes, so the text never has to be
    // reallocated.
    text.reserve(size + 120);
    while (text.size() < size) {
        writer.appendLine(text);
    }
    return text;
}

std::string wordsReadme(std::size_t size, WordKind kind, WordLength length) {
    return linesOf(size, [&](std::u16string& text, Choices& choices) {
        // The space goes before every word but the first, so no line ends with one.
        for (std::size_t word = 0, count = 5 + choices.next(8); word < count; ++word) {
            if (word > 0) {
                text += u' ';
            }
            appendWord(text, kind, length, choices);
        }
        text += u"\r\n";
    });
}

std::string japaneseReadme(std::size_t size) {
    return readme(size, kWords, u"\r\n", u"\r\n");
}

std::string asciiReadme(std::size_t size) {
    return readme(size, kAsciiWords, u"\r\n", u"\r\n");
}

std::string japaneseOnlyReadme(std::size_t size) {
    return readme(size, kJapaneseWords, u"\r\n", u"\r\n");
}

std::string katakanaReadme(std::size_t size) {
    return readme(size, kKatakanaWords, u"\r\n", u"\r\n");
}

} // namespace zettori::bench
