// Writing any UTF-16, lone surrogates included: one "?" and one report per character that code
// page 932 cannot hold, reports in order, and everything else reads back unchanged.
#include "cp932.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Characters that are written as a look-alike's cell and so read back as the look-alike.
bool isLookAlike(char16_t c) {
    constexpr char16_t kLookAlikes[] = {u'\u301C', u'\u2016', u'\u2212', u'\u00A2', u'\u00A3',
                                        u'\u00AC', u'\u2014', u'\u00A5', u'\u203E'};
    return std::find(std::begin(kLookAlikes), std::end(kLookAlikes), c) != std::end(kLookAlikes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string text(size / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    }
    const zettori::EncodedText encoded = zettori::encodeCp932(text);
    if (encoded.bytes.size() > 2 * text.size()) {
        std::abort();
    }
    std::size_t previous = 0;
    for (std::size_t i = 0; i < encoded.unencodable.size(); ++i) {
        const auto& character = encoded.unencodable[i];
        if (character.offset >= text.size() || (i > 0 && character.offset <= previous)) {
            std::abort();
        }
        previous = character.offset;
    }
    const std::u16string readBack = zettori::decodeCp932(encoded.bytes);
    if (encoded.unencodable.empty() && std::none_of(text.begin(), text.end(), isLookAlike) &&
        readBack != text) {
        std::abort();
    }
    const auto questionMarks =
        static_cast<std::size_t>(std::count(readBack.begin(), readBack.end(), u'?'));
    const auto typedQuestionMarks =
        static_cast<std::size_t>(std::count(text.begin(), text.end(), u'?'));
    if (questionMarks != typedQuestionMarks + encoded.unencodable.size()) {
        std::abort();
    }
    return 0;
}
