#pragma once

#include <QIcon>
#include <QPixmap>

namespace zettori::ui {

// The program's 48 x 48, 16-colour picture, drawn in program_icon.xpm.
QPixmap programPixmap();
QIcon programIcon();

} // namespace zettori::ui
