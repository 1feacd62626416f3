#include "platform/codepage.h"

#include <algorithm>
#include <windows.h>

namespace zettori::platform {

namespace {

constexpr UINT kCodePage = 932;

// The national-language API converts a whole buffer or nothing, so the text goes in chunks and
// a chunk that fails is gone through one character at a time to find where it stops. The program
// asks about every cell of the code page, many of them undefined, so the chunks are short.
constexpr std::size_t kChunk = 64;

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
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = pos;
        while (end < bytes.size() && end - pos < kChunk) {
            end += characterLength(bytes, end);
        }
        if (!decodeAll(bytes.substr(pos, end - pos), out)) {
            for (std::size_t length; pos < end; pos += length) {
                length = characterLength(bytes, pos);
                if (!decodeAll(bytes.substr(pos, length), out)) {
                    return pos;
                }
            }
        }
        pos = end;
    }
    return pos;
}

std::size_t CodePage932::encode(std::u16string_view text, std::string& out) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = std::min(text.size(), pos + kChunk);
        if (!encodeAll(text.substr(pos, end - pos), out)) {
            for (; pos < end; ++pos) {
                if (!encodeAll(text.substr(pos, 1), out)) {
                    return pos;
                }
            }
        }
        pos = end;
    }
    return pos;
}

} // namespace zettori::platform
