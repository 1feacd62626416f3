// Reading code page 932: the whole text reads as its characters read one at a time, never more
// characters than bytes, and text made only of cells that are their characters' own comes back
// as the same bytes.
#include "text/cp932.h"
#include "text/platform/cp932_bytes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using zettori::isLeadByte;
using zettori::isTrailByte;

// The rows where a character has several cells and is written back in another one.
bool isDuplicateRow(unsigned char lead) {
    return lead == 0x87 || lead == 0xED || lead == 0xEE || lead >= 0xFA;
}

bool writesBackAsItself(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (isLeadByte(b) && i + 1 < bytes.size() &&
            isTrailByte(static_cast<unsigned char>(bytes[i + 1]))) {
            if (isDuplicateRow(b)) {
                return false;
            }
            ++i;
        } else if (isLeadByte(b)) {
            return false;
        }
    }
    return true;
}

// Each character on its own: two bytes when they read as one character, else one byte.
std::u16string readOneAtATime(std::string_view bytes) {
    std::u16string text;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::u16string two = zettori::decodeCp932(bytes.substr(pos, 2));
        const bool oneCharacter = two.size() == 1 && pos + 1 < bytes.size();
        text += oneCharacter ? two : zettori::decodeCp932(bytes.substr(pos, 1));
        pos += oneCharacter ? 2 : 1;
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::u16string text = zettori::decodeCp932(bytes);
    if (text.size() > bytes.size() || text != readOneAtATime(bytes)) {
        std::abort();
    }
    if (text.find(u'\uFFFD') != std::u16string::npos) {
        return 0;
    }
    const zettori::EncodedText written = zettori::encodeCp932(text);
    if (!written.unencodable.empty() || zettori::decodeCp932(written.bytes) != text) {
        std::abort();
    }
    if (writesBackAsItself(bytes) && written.bytes != bytes) {
        std::abort();
    }
    return 0;
}
