#include "text/platform/codepage.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <iterator>
#include <system_error>
#include <vector>

namespace zettori::platform {

namespace {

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
};

// One iconv call; it stops at the first sequence it cannot convert.
Converted convert(iconv_t descriptor, const char* input, std::size_t inputSize, char* output,
                  std::size_t outputSize) {
    char* in = const_cast<char*>(input);
    std::size_t inLeft = inputSize;
    char* out = output;
    std::size_t outLeft = outputSize;
    if (iconv(descriptor, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
        iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
    }
    return {inputSize - inLeft, outputSize - outLeft};
}

} // namespace

// glibc converts code page 932 to and from its own UCS-4 in one step, so the text goes through
// UCS-4 here. Code page 932 has nothing outside the Basic Multilingual Plane.
struct CodePage932::Descriptors {
    iconv_t toUcs4 = openConverter("WCHAR_T", "CP932");
    iconv_t toCp932 = openConverter("CP932", "WCHAR_T");
    std::vector<wchar_t> ucs4;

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
    std::vector<wchar_t>& ucs4 = m_descriptors->ucs4;
    ucs4.resize(bytes.size()); // each byte gives at most one character
    const Converted converted =
        convert(m_descriptors->toUcs4, bytes.data(), bytes.size(),
                reinterpret_cast<char*>(ucs4.data()), ucs4.size() * sizeof(wchar_t));
    std::transform(ucs4.begin(),
                   ucs4.begin() +
                       static_cast<std::ptrdiff_t>(converted.outputWritten / sizeof(wchar_t)),
                   std::back_inserter(out), [](wchar_t c) { return static_cast<char16_t>(c); });
    return converted.inputUsed;
}

std::size_t CodePage932::encode(std::u16string_view text, std::string& out) {
    // A surrogate is no character of UCS-4, so iconv stops at one.
    std::vector<wchar_t>& ucs4 = m_descriptors->ucs4;
    ucs4.assign(text.begin(), text.end());
    const std::size_t start = out.size();
    out.resize(start + text.size() * 2);
    const Converted converted =
        convert(m_descriptors->toCp932, reinterpret_cast<const char*>(ucs4.data()),
                ucs4.size() * sizeof(wchar_t), out.data() + start, text.size() * 2);
    out.resize(start + converted.outputWritten);
    return converted.inputUsed / sizeof(wchar_t);
}

} // namespace zettori::platform
