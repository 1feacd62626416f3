#include "platform/codepage.h"

#include <windows.h>

namespace zettori::platform {

namespace {

constexpr UINT kCodePage = 932;

} // namespace

struct CodePage932::Descriptors {};

CodePage932::CodePage932() = default;

CodePage932::~CodePage932() = default;

bool CodePage932::decode(std::string_view bytes, std::u16string& out) {
    if (bytes.empty()) {
        return true;
    }
    const std::size_t start = out.size();
    out.resize(start + bytes.size());
    // The strict flag makes an undefined cell fail the call instead of swallowing the next byte.
    const int written = MultiByteToWideChar(
        kCodePage, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()),
        reinterpret_cast<wchar_t*>(out.data() + start), static_cast<int>(bytes.size()));
    out.resize(start + static_cast<std::size_t>(written));
    return written > 0;
}

bool CodePage932::encode(std::u16string_view text, std::string& out) {
    if (text.empty()) {
        return true;
    }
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

} // namespace zettori::platform
