#include "platform/codepage.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <iconv.h>
#include <system_error>

namespace zettori::platform {

namespace {

// glibc converts code page 932 to and from its own UCS-4 in one step, but to and from UTF-16 in
// two, so the text goes through UCS-4 here, in pieces small enough to stay in the cache, and
// this side turns it into UTF-16. Code page 932 has nothing outside the Basic Multilingual Plane.
constexpr std::size_t kPiece = 8192;

iconv_t openConverter(const char* to, const char* from) {
    iconv_t descriptor = iconv_open(to, from);
    if (descriptor == reinterpret_cast<iconv_t>(-1)) {
        throw std::system_error(errno, std::generic_category(),
                                "iconv cannot convert code page 932");
    }
    return descriptor;
}

struct Converted {
    std::size_t inputUsed;
    std::size_t outputWritten;
    bool cutShort; // stopped at a character that goes on past the end of the input
};

// One iconv call; it stops at the first sequence it cannot convert.
Converted convert(iconv_t descriptor, const char* input, std::size_t inputSize, char* output,
                  std::size_t outputSize) {
    char* in = const_cast<char*>(input);
    std::size_t inLeft = inputSize;
    char* out = output;
    std::size_t outLeft = outputSize;
    bool cutShort = false;
    if (iconv(descriptor, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
        cutShort = errno == EINVAL;
        iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
    }
    return {inputSize - inLeft, outputSize - outLeft, cutShort};
}

bool isSurrogate(char16_t c) {
    return (c & 0xF800) == 0xD800;
}

} // namespace

struct CodePage932::Descriptors {
    iconv_t toUcs4 = openConverter("WCHAR_T", "CP932");
    iconv_t toCp932 = openConverter("CP932", "WCHAR_T");
    // Appending from these, instead of growing the string and then filling it, writes each
    // result once.
    std::array<wchar_t, kPiece> ucs4{};
    std::array<char16_t, kPiece> utf16{};
    std::array<char, kPiece * 2> cp932{};

    Descriptors() = default;
    Descriptors(const Descriptors&) = delete;
    Descriptors& operator=(const Descriptors&) = delete;
    ~Descriptors() {
        iconv_close(toUcs4);
        iconv_close(toCp932);
    }
};

CodePage932::CodePage932()
    : m_descriptors(std::make_unique<Descriptors>()) {}

CodePage932::~CodePage932() = default;

std::size_t CodePage932::decode(std::string_view bytes, std::u16string& out) {
    std::array<wchar_t, kPiece>& ucs4 = m_descriptors->ucs4;
    std::array<char16_t, kPiece>& utf16 = m_descriptors->utf16;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t piece = std::min(kPiece, bytes.size() - pos);
        const Converted converted = convert(m_descriptors->toUcs4, bytes.data() + pos, piece,
                                            reinterpret_cast<char*>(ucs4.data()), sizeof(ucs4));
        const std::size_t characters = converted.outputWritten / sizeof(wchar_t);
        std::transform(ucs4.begin(), ucs4.begin() + static_cast<std::ptrdiff_t>(characters),
                       utf16.begin(), [](wchar_t c) { return static_cast<char16_t>(c); });
        out.append(utf16.data(), characters);
        const bool pieceCutACharacter = converted.cutShort && pos + piece < bytes.size();
        pos += converted.inputUsed;
        if (converted.inputUsed < piece && !pieceCutACharacter) {
            break;
        }
    }
    return pos;
}

std::size_t CodePage932::encode(std::u16string_view text, std::string& out) {
    std::array<wchar_t, kPiece>& ucs4 = m_descriptors->ucs4;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // A surrogate is never in code page 932, so a piece ends before one and iconv refuses it
        // when it comes first.
        const std::u16string_view rest = text.substr(pos, kPiece);
        std::copy(rest.begin(), rest.end(), ucs4.begin());
        unsigned surrogates = 0;
        for (const char16_t c : rest) {
            surrogates |= static_cast<unsigned>(isSurrogate(c));
        }
        const std::size_t piece =
            surrogates != 0
                ? static_cast<std::size_t>(std::find_if(rest.begin() + 1, rest.end(), isSurrogate) -
                                           rest.begin())
                : rest.size();
        const Converted converted =
            convert(m_descriptors->toCp932, reinterpret_cast<const char*>(ucs4.data()),
                    piece * sizeof(wchar_t), m_descriptors->cp932.data(), piece * 2);
        out.append(m_descriptors->cp932.data(), converted.outputWritten);
        const std::size_t used = converted.inputUsed / sizeof(wchar_t);
        pos += used;
        if (used < piece) {
            break;
        }
    }
    return pos;
}

} // namespace zettori::platform
