#include "cp932.h"

#include "platform/codepage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>

namespace zettori {

namespace {

constexpr char16_t kReplacementCharacter = u'\uFFFD';

// Single bytes that Windows reads as characters of their own but iconv refuses; they must come
// back as the same byte when written, so both directions handle them here.
struct SingleByteCell {
    std::string_view byte;
    char16_t character;
};
constexpr std::array<SingleByteCell, 5> kSingleByteCells{{
    {"\x80", u'\u0080'},
    {"\xA0", u'\uF8F0'},
    {"\xFD", u'\uF8F1'},
    {"\xFE", u'\uF8F2'},
    {"\xFF", u'\uF8F3'},
}};

// Characters that Japanese input outside Windows produces where code page 932 holds a look-alike.
struct LookAlike {
    char16_t character;
    std::string_view bytes;
};
constexpr std::array<LookAlike, 9> kLookAlikes{{
    {u'\u301C', "\x81\x60"}, // WAVE DASH
    {u'\u2016', "\x81\x61"}, // DOUBLE VERTICAL LINE
    {u'\u2212', "\x81\x7C"}, // MINUS SIGN
    {u'\u00A2', "\x81\x91"}, // CENT SIGN
    {u'\u00A3', "\x81\x92"}, // POUND SIGN
    {u'\u00AC', "\x81\xCA"}, // NOT SIGN
    {u'\u2014', "\x81\x5C"}, // EM DASH
    {u'\u00A5', "\x5C"},     // YEN SIGN
    {u'\u203E', "\x7E"},     // OVERLINE
}};

bool isLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

std::optional<char16_t> singleByteCharacter(unsigned char b) {
    for (const SingleByteCell& cell : kSingleByteCells) {
        if (static_cast<unsigned char>(cell.byte[0]) == b) {
            return cell.character;
        }
    }
    return std::nullopt;
}

std::optional<std::string_view> fixedCell(char16_t c) {
    for (const SingleByteCell& cell : kSingleByteCells) {
        if (cell.character == c) {
            return cell.byte;
        }
    }
    for (const LookAlike& lookAlike : kLookAlikes) {
        if (lookAlike.character == c) {
            return lookAlike.bytes;
        }
    }
    return std::nullopt;
}

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Runs of ASCII map one to one, so they are copied here eight bytes at a time and only the rest
// goes to the platform converter. Short runs between Japanese characters stay with the
// converter, in pieces that grow while no long run of ASCII comes, so that dense Japanese text
// takes few calls.
constexpr std::size_t kLongRun = 16;
constexpr std::size_t kFirstPiece = 256;
constexpr std::size_t kLargestPiece = 1 << 16;

template <typename Unit> std::uint64_t load(const Unit* units) {
    std::uint64_t word;
    std::memcpy(&word, units, sizeof(word));
    return word;
}

template <typename Unit>
constexpr std::uint64_t kNonAsciiBits = sizeof(Unit) == 1 ? 0x8080808080808080u
                                                          : 0xFF80FF80FF80FF80u;

template <typename Unit> constexpr std::size_t kUnitsPerWord = sizeof(std::uint64_t) / sizeof(Unit);

template <typename Unit>
std::size_t endOfAscii(std::basic_string_view<Unit> units, std::size_t pos) {
    while (pos + kUnitsPerWord<Unit> <= units.size() &&
           (load(units.data() + pos) & kNonAsciiBits<Unit>) == 0) {
        pos += kUnitsPerWord<Unit>;
    }
    while (pos < units.size() && static_cast<std::make_unsigned_t<Unit>>(units[pos]) < 0x80) {
        ++pos;
    }
    return pos;
}

template <typename To, typename From>
void appendAscii(std::basic_string<To>& out, std::basic_string_view<From> ascii) {
    const std::size_t start = out.size();
    out.resize(start + ascii.size());
    std::transform(ascii.begin(), ascii.end(), out.begin() + static_cast<std::ptrdiff_t>(start),
                   [](From unit) { return static_cast<To>(unit); });
}

template <typename Unit, typename Output, typename ConvertUpTo>
void convertInPieces(std::basic_string_view<Unit> units, std::size_t& pos, Output& out,
                     ConvertUpTo convertUpTo) {
    std::size_t piece = kFirstPiece;
    while (pos < units.size()) {
        const std::size_t asciiEnd = endOfAscii(units, pos);
        if (asciiEnd - pos >= kLongRun || asciiEnd == units.size()) {
            appendAscii(out, units.substr(pos, asciiEnd - pos));
            pos = asciiEnd;
            piece = kFirstPiece;
        } else {
            convertUpTo(std::min(units.size(), pos + piece));
            piece = std::min(2 * piece, kLargestPiece);
        }
    }
}

class Decoder {
public:
    // Each byte gives at most one character; the two more are for a line end a reader may add.
    Decoder(std::string_view bytes, std::u16string& text)
        : m_bytes(bytes)
        , m_text(text) {
        m_text.reserve(m_text.size() + bytes.size() + 2);
    }

    void run() {
        convertInPieces(m_bytes, m_pos, m_text, [this](std::size_t end) { decodeUpTo(end); });
    }

private:
    void decodeUpTo(std::size_t end) {
        while (m_pos < end) {
            m_pos += m_codec.decode(m_bytes.substr(m_pos, end - m_pos), m_text);
            if (m_pos < end) {
                decodeRefusedByte(end);
            }
        }
    }

    // The converter stopped here: at a single byte of its own, at a lead byte whose character
    // goes on past the end of the part it was given, or at a byte that starts no character. Such
    // a byte reads as U+FFFD, and the bytes after it are read again from the start, since they
    // may begin characters of their own.
    void decodeRefusedByte(std::size_t end) {
        const auto b = static_cast<unsigned char>(m_bytes[m_pos]);
        if (const auto single = singleByteCharacter(b)) {
            m_text.push_back(*single);
            ++m_pos;
        } else if (m_pos + 1 == end && end < m_bytes.size() && isLeadByte(b) &&
                   m_codec.decode(m_bytes.substr(m_pos, 2), m_text) == 2) {
            m_pos += 2;
        } else {
            m_text.push_back(kReplacementCharacter);
            ++m_pos;
        }
    }

    std::string_view m_bytes;
    std::size_t m_pos = 0;
    std::u16string& m_text;
    platform::CodePage932 m_codec;
};

class Encoder {
public:
    explicit Encoder(std::u16string_view text)
        : m_text(text) {
        m_result.bytes.reserve(text.size() * 2);
    }

    EncodedText run() {
        convertInPieces(m_text, m_pos, m_result.bytes,
                        [this](std::size_t end) { encodeUpTo(end); });
        return std::move(m_result);
    }

private:
    void encodeUpTo(std::size_t end) {
        while (m_pos < end) {
            m_pos += m_codec.encode(m_text.substr(m_pos, end - m_pos), m_result.bytes);
            if (m_pos < end) {
                encodeRefusedCharacter();
            }
        }
    }

    // The converter stopped at a character with a cell of this layer's own, or at one that code
    // page 932 cannot hold; nothing outside the Basic Multilingual Plane is in it.
    void encodeRefusedCharacter() {
        const char16_t c = m_text[m_pos];
        if (const auto cell = fixedCell(c)) {
            m_result.bytes.append(*cell);
            ++m_pos;
        } else if (isHighSurrogate(c) && m_pos + 1 < m_text.size() &&
                   isLowSurrogate(m_text[m_pos + 1])) {
            reject(0x10000 + ((char32_t(c) - 0xD800) << 10) +
                       (char32_t(m_text[m_pos + 1]) - 0xDC00),
                   2);
        } else {
            reject(c, 1);
        }
    }

    void reject(char32_t codePoint, std::size_t units) {
        m_result.unencodable.push_back({m_pos, codePoint});
        m_result.bytes.push_back('?');
        m_pos += units;
    }

    std::u16string_view m_text;
    std::size_t m_pos = 0;
    EncodedText m_result;
    platform::CodePage932 m_codec;
};

} // namespace

std::u16string decodeCp932(std::string_view bytes) {
    std::u16string text;
    appendDecodedCp932(bytes, text);
    return text;
}

void appendDecodedCp932(std::string_view bytes, std::u16string& text) {
    Decoder(bytes, text).run();
}

EncodedText encodeCp932(std::u16string_view text) {
    return Encoder(text).run();
}

} // namespace zettori
