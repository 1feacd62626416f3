#pragma once

#include "documents/header_document.h"
#include "documents/header_reading.h"

#include <string_view>

namespace zettori::test {

// The document that inputs read from a header file were written as, on the given date.
inline HeaderDocument documentOf(const HeaderInputs& inputs, std::u16string_view date) {
    HeaderDocument document;
    document.fields = inputs.fields;
    document.separatorPattern = inputs.separatorPattern;
    ApplyBracketStyle(inputs.bracketStyle.listText, document.leftMark, document.rightMark);
    document.date = date;
    return document;
}

} // namespace zettori::test
