#pragma once

#include <cstddef>
#include <string_view>

namespace zettori {

// Whether every CR of text is followed by LF and every LF follows a CR, as the line ends of the
// window's multi-line boxes are.
inline bool hasOnlyCrLfLineEnds(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool loneCr = text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n');
        const bool loneLf = text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r');
        if (loneCr || loneLf) {
            return false;
        }
    }
    return true;
}

} // namespace zettori
