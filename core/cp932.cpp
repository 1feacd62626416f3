#include "cp932.h"

#include "platform/codepage.h"

#include <algorithm>
#include <array>
#include <optional>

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

bool isAscii(char16_t c) {
    return c < 0x80;
}

bool isLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool isTrailByte(unsigned char b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

bool isHalfWidthKatakana(unsigned char b) {
    return b >= 0xA1 && b <= 0xDF;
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

bool isSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Length of the code page 932 character that starts at pos when the platform converter can be
// asked about it: 1 for half-width katakana, 2 for a lead byte with a trail byte, 0 otherwise.
std::size_t multiByteUnitLength(std::string_view bytes, std::size_t pos) {
    const auto b = static_cast<unsigned char>(bytes[pos]);
    if (isHalfWidthKatakana(b)) {
        return 1;
    }
    if (isLeadByte(b) && pos + 1 < bytes.size() &&
        isTrailByte(static_cast<unsigned char>(bytes[pos + 1]))) {
        return 2;
    }
    return 0;
}

class Decoder {
public:
    explicit Decoder(std::string_view bytes)
        : m_bytes(bytes) {
        m_text.reserve(bytes.size());
    }

    std::u16string run() {
        while (m_pos < m_bytes.size()) {
            copyAsciiRun();
            if (m_pos < m_bytes.size()) {
                decodeNonAscii();
            }
        }
        return std::move(m_text);
    }

private:
    void copyAsciiRun() {
        const auto begin = m_bytes.begin() + static_cast<std::ptrdiff_t>(m_pos);
        const auto end = std::find_if(begin, m_bytes.end(),
                                      [](char b) { return static_cast<unsigned char>(b) >= 0x80; });
        m_text.append(begin, end);
        m_pos = static_cast<std::size_t>(end - m_bytes.begin());
    }

    void decodeNonAscii() {
        const auto b = static_cast<unsigned char>(m_bytes[m_pos]);
        if (const auto single = singleByteCharacter(b)) {
            m_text.push_back(*single);
            ++m_pos;
            return;
        }
        std::size_t end = m_pos;
        while (end < m_bytes.size()) {
            const std::size_t length = multiByteUnitLength(m_bytes, end);
            if (length == 0) {
                break;
            }
            end += length;
        }
        if (end == m_pos) {
            rejectLeadByte();
        } else if (m_codec.decode(m_bytes.substr(m_pos, end - m_pos), m_text)) {
            m_pos = end;
        } else {
            decodeUnitByUnit(end);
        }
    }

    // Finds the first undefined cell of a run the converter refused; the bytes after its lead
    // byte are read again from the start, since they may begin characters of their own.
    void decodeUnitByUnit(std::size_t end) {
        while (m_pos < end) {
            const std::size_t length = multiByteUnitLength(m_bytes, m_pos);
            if (!m_codec.decode(m_bytes.substr(m_pos, length), m_text)) {
                rejectLeadByte();
                return;
            }
            m_pos += length;
        }
    }

    void rejectLeadByte() {
        m_text.push_back(kReplacementCharacter);
        ++m_pos;
    }

    std::string_view m_bytes;
    std::size_t m_pos = 0;
    std::u16string m_text;
    platform::CodePage932 m_codec;
};

class Encoder {
public:
    explicit Encoder(std::u16string_view text)
        : m_text(text) {
        m_result.bytes.reserve(text.size());
    }

    EncodedText run() {
        while (m_pos < m_text.size()) {
            copyAsciiRun();
            if (m_pos < m_text.size()) {
                encodeNonAscii();
            }
        }
        return std::move(m_result);
    }

private:
    void copyAsciiRun() {
        const auto begin = m_text.begin() + static_cast<std::ptrdiff_t>(m_pos);
        const auto end = std::find_if_not(begin, m_text.end(), isAscii);
        std::transform(begin, end, std::back_inserter(m_result.bytes),
                       [](char16_t c) { return static_cast<char>(c); });
        m_pos = static_cast<std::size_t>(end - m_text.begin());
    }

    void encodeNonAscii() {
        const char16_t c = m_text[m_pos];
        if (const auto cell = fixedCell(c)) {
            m_result.bytes.append(*cell);
            ++m_pos;
        } else if (isSurrogate(c)) {
            encodeSurrogate();
        } else {
            encodeConverterRun();
        }
    }

    // Code page 932 has no character outside the Basic Multilingual Plane.
    void encodeSurrogate() {
        const char16_t c = m_text[m_pos];
        if (isHighSurrogate(c) && m_pos + 1 < m_text.size() && isLowSurrogate(m_text[m_pos + 1])) {
            const char32_t codePoint =
                0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(m_text[m_pos + 1]) - 0xDC00);
            reject(codePoint, 2);
        } else {
            reject(c, 1);
        }
    }

    static bool goesToConverter(char16_t c) {
        return !isAscii(c) && !isSurrogate(c) && !fixedCell(c);
    }

    void encodeConverterRun() {
        const auto begin = m_text.begin() + static_cast<std::ptrdiff_t>(m_pos);
        const auto end = std::find_if_not(begin, m_text.end(), goesToConverter);
        const auto length = static_cast<std::size_t>(end - begin);
        if (m_codec.encode(m_text.substr(m_pos, length), m_result.bytes)) {
            m_pos += length;
            return;
        }
        for (const std::size_t stop = m_pos + length; m_pos < stop;) {
            if (m_codec.encode(m_text.substr(m_pos, 1), m_result.bytes)) {
                ++m_pos;
            } else {
                reject(m_text[m_pos], 1);
            }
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
    return Decoder(bytes).run();
}

EncodedText encodeCp932(std::u16string_view text) {
    return Encoder(text).run();
}

} // namespace zettori
