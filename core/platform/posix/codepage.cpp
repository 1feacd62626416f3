#include "platform/codepage.h"

#include <bit>
#include <cerrno>
#include <iconv.h>
#include <system_error>

namespace zettori::platform {

namespace {

constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

iconv_t openConverter(const char* to, const char* from) {
    iconv_t descriptor = iconv_open(to, from);
    if (descriptor == reinterpret_cast<iconv_t>(-1)) {
        throw std::system_error(errno, std::generic_category(),
                                "iconv cannot convert code page 932");
    }
    return descriptor;
}

// Runs one whole conversion; false when iconv stops at a sequence it cannot convert.
bool convertAll(iconv_t descriptor, const char* input, std::size_t inputSize, char* output,
                std::size_t& outputSize) {
    char* in = const_cast<char*>(input);
    char* out = output;
    std::size_t outLeft = outputSize;
    const std::size_t result = iconv(descriptor, &in, &inputSize, &out, &outLeft);
    outputSize -= outLeft;
    if (result == static_cast<std::size_t>(-1) || inputSize != 0) {
        iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

} // namespace

struct CodePage932::Descriptors {
    iconv_t toUtf16 = openConverter(kUtf16, "CP932");
    iconv_t toCp932 = openConverter("CP932", kUtf16);

    Descriptors() = default;
    Descriptors(const Descriptors&) = delete;
    Descriptors& operator=(const Descriptors&) = delete;
    ~Descriptors() {
        iconv_close(toUtf16);
        iconv_close(toCp932);
    }
};

CodePage932::CodePage932()
    : m_descriptors(std::make_unique<Descriptors>()) {}

CodePage932::~CodePage932() = default;

bool CodePage932::decode(std::string_view bytes, std::u16string& out) {
    const std::size_t start = out.size();
    out.resize(start + bytes.size());
    std::size_t written = bytes.size() * sizeof(char16_t);
    const bool ok = convertAll(m_descriptors->toUtf16, bytes.data(), bytes.size(),
                               reinterpret_cast<char*>(out.data() + start), written);
    out.resize(ok ? start + written / sizeof(char16_t) : start);
    return ok;
}

bool CodePage932::encode(std::u16string_view text, std::string& out) {
    const std::size_t start = out.size();
    out.resize(start + text.size() * 2);
    std::size_t written = text.size() * 2;
    const bool ok = convertAll(m_descriptors->toCp932, reinterpret_cast<const char*>(text.data()),
                               text.size() * sizeof(char16_t), out.data() + start, written);
    out.resize(ok ? start + written : start);
    return ok;
}

} // namespace zettori::platform
