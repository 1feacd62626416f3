/*
 * Turns file names and system error messages into UTF-16 for display. Both pass through decode,
 * which puts U+FFFD in place of bytes it cannot convert instead of failing. File names are read as
 * UTF-8, while errno messages come in the encoding of the user's locale, so the text and the name
 * of its encoding are asked of the same locale object.
 */
#include "files/platform/display_text.h"

#include "text/utf16.h"

#include <array>
#include <cerrno>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <memory>
#include <string.h>

namespace zettori::platform {

namespace {

// The bytes in the given encoding, each byte that makes no character shown as U+FFFD, one for
// each byte, and reading going on with the next byte.
std::u16string decode(std::string_view bytes, const char* encoding) {
    std::u16string text;
    const iconv_t converter = ::iconv_open("WCHAR_T", encoding);
    // Without a converter for this encoding, ASCII bytes are kept and each other byte becomes one
    // U+FFFD.
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        for (const char byte : bytes) {
            text += static_cast<unsigned char>(byte) < 0x80 ? static_cast<char16_t>(byte)
                                                            : kReplacementCharacter;
        }
        return text;
    }
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    std::array<wchar_t, 256> wide{};
    while (inLeft > 0) {
        char* out = reinterpret_cast<char*>(wide.data());
        std::size_t outLeft = sizeof(wide);
        const bool stopped = ::iconv(converter, &in, &inLeft, &out, &outLeft) == std::size_t(-1);
        // Saved at once, because appending to text below may change errno.
        const int reason = errno;
        const std::size_t characters = (sizeof(wide) - outLeft) / sizeof(wchar_t);
        for (std::size_t i = 0; i < characters; ++i) {
            appendUtf16(text, static_cast<char32_t>(wide[i]));
        }
        // E2BIG only means that wide is full, and the next turn converts the rest. At any other
        // stop, in points at the byte that made no character, so one byte is skipped: the UTF-8
        // bytes 41 FF 42 give A, U+FFFD, B. The call with null arguments then returns the
        // converter to its initial state.
        if (stopped && reason != E2BIG) {
            text += kReplacementCharacter;
            ++in;
            --inLeft;
            ::iconv(converter, nullptr, nullptr, nullptr, nullptr);
        }
    }
    ::iconv_close(converter);
    return text;
}

struct LocaleDeleter {
    void operator()(locale_t locale) const { ::freelocale(locale); }
};
using Locale = std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleDeleter>;

// The user's message language and encoding, as the environment sets them; the C locale when the
// environment names a locale that is not installed.
Locale userMessageLocale() {
    constexpr int kCategories = LC_MESSAGES_MASK | LC_CTYPE_MASK;
    if (locale_t user = ::newlocale(kCategories, "", nullptr)) {
        return Locale(user);
    }
    return Locale(::newlocale(kCategories, "C", nullptr));
}

} // namespace

std::u16string pathText(const std::filesystem::path& path) {
    return decode(path.native(), "UTF-8");
}

std::u16string systemReasonText(const std::error_code& reason) {
    const bool isErrno =
        reason.category() == std::generic_category() || reason.category() == std::system_category();
    const Locale locale = userMessageLocale();
    // Only errno values can be looked up with strerror_l; other categories bring their own
    // message, which is read as UTF-8.
    if (!isErrno || !locale) {
        return decode(reason.message(), "UTF-8");
    }
    return decode(::strerror_l(reason.value(), locale.get()),
                  ::nl_langinfo_l(CODESET, locale.get()));
}

bool isHeldByAnotherProgram(const std::error_code& reason) {
    // ETXTBSY is what the system gives for writing to a program file that is being run.
    return (reason.category() == std::generic_category() ||
            reason.category() == std::system_category()) &&
           reason.value() == ETXTBSY;
}

} // namespace zettori::platform
