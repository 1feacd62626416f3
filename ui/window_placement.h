#pragma once

class QWidget;

namespace zettori::ui {

// Places a top-level window at the centre of its screen's free area.
void centreOnScreen(QWidget* window);

} // namespace zettori::ui
