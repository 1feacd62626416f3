#include "text/platform/codepage.h"

#include "text/platform/cp932_bytes.h"

#include <algorithm>
#include <windows.h>

namespace zettori::platform {

namespace {

constexpr UINT kCodePage = 932;

// The national-language API converts a whole buffer or nothing, so the text goes in chunks that
// start at one character and double while they convert; a chunk that fails is tried again at half
// its length, until one character fails alone. The program asks about every cell of the code
// page, many of them undefined and many in long defined runs, and this asks few questions of
// either.
constexpr std::size_t kLargestChunk = 4096;

// Converts from the start of an input of size units, a chunk at a time, as far as it converts:
// endOfChunk(pos, count) is where count characters from pos end, and convertChunk(pos, end)
// converts the units from pos to end, or nothing. Returns where it stopped.
template <typename EndOfChunk, typename ConvertChunk>
std::size_t convertInChunks(std::size_t size, EndOfChunk endOfChunk, ConvertChunk convertChunk) {
    std::size_t pos = 0;
    for (std::size_t chunk = 1; pos < size;) {
        const std::size_t end = endOfChunk(pos, chunk);
        if (convertChunk(pos, end)) {
            pos = end;
            chunk = std::min(2 * chunk, kLargestChunk);
        } else if (chunk == 1) {
            break;
        } else {
            chunk /= 2;
        }
    }
    return pos;
}

// Length of the character that starts at pos, as far as its bytes tell.
std::size_t characterLength(std::string_view bytes, std::size_t pos) {
    return isLeadByte(static_cast<unsigned char>(bytes[pos])) && pos + 1 < bytes.size() ? 2 : 1;
}

bool decodeAll(std::string_view bytes, std::u16string& out) {
    const std::size_t start = out.size();
    out.resize(start + bytes.size());
    // The strict flag makes an undefined cell fail the call instead of swallowing the next byte.
    const int written = MultiByteToWideChar(
        kCodePage, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()),
        reinterpret_cast<wchar_t*>(out.data() + start), static_cast<int>(bytes.size()));
    out.resize(start + static_cast<std::size_t>(std::max(written, 0)));
    return written > 0;
}

bool encodeAll(std::u16string_view text, std::string& out) {
    const std::size_t start = out.size();
    out.resize(start + text.size() * 2);
    BOOL usedDefault = FALSE;
    const int written = WideCharToMultiByte(
        kCodePage, WC_NO_BEST_FIT_CHARS, reinterpret_cast<const wchar_t*>(text.data()),
        static_cast<int>(text.size()), out.data() + start, static_cast<int>(text.size() * 2),
        nullptr, &usedDefault);
    const bool ok = written > 0 && !usedDefault;
    out.resize(ok ? start + static_cast<std::size_t>(written) : start);
    return ok;
}

} // namespace

struct CodePage932::Descriptors {};

CodePage932::CodePage932() = default;

CodePage932::~CodePage932() = default;

std::size_t CodePage932::decode(std::string_view bytes, std::u16string& out) {
    return convertInChunks(
        bytes.size(),
        [bytes](std::size_t pos, std::size_t characters) {
            for (; characters > 0 && pos < bytes.size(); --characters) {
                pos += characterLength(bytes, pos);
            }
            return pos;
        },
        [&](std::size_t pos, std::size_t end) {
            return decodeAll(bytes.substr(pos, end - pos), out);
        });
}

std::size_t CodePage932::encode(std::u16string_view text, std::string& out) {
    return convertInChunks(
        text.size(),
        [&text](std::size_t pos, std::size_t units) { return std::min(text.size(), pos + units); },
        [&](std::size_t pos, std::size_t end) {
            return encodeAll(text.substr(pos, end - pos), out);
        });
}

} // namespace zettori::platform
