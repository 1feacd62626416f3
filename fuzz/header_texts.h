#pragma once

// What the two header targets share: the shape of the window's texts.

#include <cstddef>
#include <string>
#include <string_view>

namespace zettori::fuzz {

inline bool isOneLine(std::u16string_view text) {
    return text.find_first_of(u"\r\n") == std::u16string_view::npos;
}

// Every CR is followed by LF and every LF follows a CR, as the comment box's line ends are.
inline bool hasCrLfLineEndsOnly(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool loneCr = text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n');
        const bool loneLf = text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r');
        if (loneCr || loneLf) {
            return false;
        }
    }
    return true;
}

} // namespace zettori::fuzz
