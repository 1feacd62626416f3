// Writing any UTF-16, lone surrogates included: the whole text is written as its characters are
// one at a time, one "?" and one report per character that code page 932 cannot hold, reports
// in order, everything else reads back unchanged, and a box's text is saved as it was before
// the box's separators were turned into CR LF in the same pass.
#include "text/box_lines.h"
#include "text/cp932.h"
#include "text_lines.h"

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

bool startsSurrogatePair(std::u16string_view text, std::size_t pos) {
    return text[pos] >= 0xD800 && text[pos] <= 0xDBFF && pos + 1 < text.size() &&
           text[pos + 1] >= 0xDC00 && text[pos + 1] <= 0xDFFF;
}

// Each character on its own, a surrogate pair as one, its reports moved to its offset.
zettori::EncodedText writeOneAtATime(std::u16string_view text) {
    zettori::EncodedText written;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = startsSurrogatePair(text, pos) ? 2 : 1;
        const zettori::EncodedText one = zettori::encodeCp932(text.substr(pos, length));
        written.bytes += one.bytes;
        for (const zettori::UnencodableCharacter& character : one.unencodable) {
            written.unencodable.push_back({pos + character.offset, character.codePoint});
        }
        pos += length;
    }
    return written;
}

// How a box's text was saved before: each separator as CR LF, then PrintLine.
std::string savedAsBefore(std::u16string_view boxText) {
    std::u16string text;
    for (const char16_t c : boxText) {
        text += c == u'\u2029' || c == u'\u2028' ? std::u16string_view(u"\r\n")
                                                 : std::u16string_view(&c, 1);
    }
    return zettori::PrintLine(text).bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string text(size / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    }
    const zettori::EncodedText encoded = zettori::encodeCp932(text);
    const zettori::EncodedText oneAtATime = writeOneAtATime(text);
    if (encoded.bytes.size() > 2 * text.size() || encoded.bytes != oneAtATime.bytes ||
        encoded.unencodable != oneAtATime.unencodable) {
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
    if (zettori::encodeBoxText(text).bytes != savedAsBefore(text)) {
        std::abort();
    }
    return 0;
}
