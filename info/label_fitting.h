#pragma once

class QLabel;

namespace zettori::info {

// Sizes a label to its text; a right-aligned label keeps its right edge, any other its left.
void fitToText(QLabel* label);

} // namespace zettori::info
