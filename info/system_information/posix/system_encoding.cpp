#include "system_encoding.h"

#include "text/utf16.h"

#include <climits>
#include <cwchar>

namespace zettori::info {

namespace {

constexpr char16_t kEscapedByte = 0xDC00;

// Byte 0x80 is U+DC80 and byte 0xFF is U+DCFF.
bool isEscapedByte(char16_t unit) {
    return unit >= kEscapedByte + 0x80 && unit <= kEscapedByte + 0xFF;
}

} // namespace

std::u16string textOfSystemBytes(std::string_view bytes) {
    std::u16string text;
    std::mbstate_t state{};
    for (std::size_t pos = 0; pos < bytes.size();) {
        wchar_t c = 0;
        const std::size_t length = std::mbrtowc(&c, bytes.data() + pos, bytes.size() - pos, &state);
        if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2)) {
            text.push_back(kEscapedByte + static_cast<unsigned char>(bytes[pos]));
            // A failed or incomplete sequence leaves the state unusable for the next call; only
            // one byte is given up, so decoding resumes at the very next.
            state = {};
            ++pos;
            continue;
        }
        appendUtf16(text, static_cast<char32_t>(c));
        // mbrtowc answers 0 for a zero byte, which would otherwise never be passed.
        pos += length == 0 ? 1 : length;
    }
    return text;
}

std::optional<std::string> systemBytesOfText(std::u16string_view text) {
    std::string bytes;
    std::mbstate_t state{};
    char character[MB_LEN_MAX];
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        const char16_t unit = text[pos];
        if (isEscapedByte(unit)) {
            bytes.push_back(static_cast<char>(unit - kEscapedByte));
            continue;
        }
        char32_t c = unit;
        // The low half is consumed with its high half, so that of U+1F480 (D83D DC80) is not
        // mistaken for an escaped byte.
        if (isHighSurrogate(unit) && pos + 1 < text.size() && isLowSurrogate(text[pos + 1])) {
            c = pairedCharacter(unit, text[++pos]);
        }
        const std::size_t length = std::wcrtomb(character, static_cast<wchar_t>(c), &state);
        if (length == static_cast<std::size_t>(-1)) {
            return std::nullopt;
        }
        bytes.append(character, length);
    }
    return bytes;
}

} // namespace zettori::info
