#pragma once

#include <QIcon>
#include <QPixmap>

namespace zettori::ui {

// The program's 48 x 48, 16-colour picture, drawn in program_icon.xpm.
QPixmap programPixmap();
QIcon programIcon();

// What a screen reader says for the picture where a window shows it.
QString programPictureName();

} // namespace zettori::ui
