#pragma once

#include <QSize>
#include <span>

class QWidget;

namespace zettori::ui {

// Where a control stands, in twips (1/1440 inch) from the top-left corner of its container.
struct ControlPlacement {
    const char* name;
    int left;
    int top;
    int width;
    int height;
};

int twipsToPixels(int twips, qreal dotsPerInch);

QSize twipsToSize(const QWidget* widget, int width, int height);

// Gives each named child of form the place its row says, at the form's logical resolution.
void placeControls(QWidget* form, std::span<const ControlPlacement> placements);

} // namespace zettori::ui
