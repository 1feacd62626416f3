#pragma once

#include "text/box_lines.h"

#include <string>
#include <string_view>

namespace zettori::test {

// The footer window's editor as its document holds a footer file after loading it: the file's
// lines as the box takes them (writeBoxLines), without the line end that saving adds back, with
// a paragraph separator between blocks, as QTextDocument::toRawText gives them.
inline std::u16string editorRawText(std::string_view footerBytes) {
    std::u16string text(footerBytes.size() + 1, u'\0');
    text.resize(static_cast<std::size_t>(writeBoxLines(footerBytes, text.data()) - text.data()));
    if (!text.empty()) {
        text.pop_back();
    }
    for (char16_t& unit : text) {
        if (unit == u'\n') {
            unit = u'\u2029';
        }
    }
    return text;
}

// What OK writes for a footer file that was loaded and not edited.
inline std::string savedUnchanged(std::string_view footerBytes) {
    return encodeBoxText(editorRawText(footerBytes)).bytes;
}

} // namespace zettori::test
