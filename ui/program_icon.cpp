#include "program_icon.h"

#include "program_icon.xpm"

namespace zettori::ui {

QPixmap programPixmap() {
    return QPixmap(program_icon_xpm);
}

QIcon programIcon() {
    return QIcon(programPixmap());
}

} // namespace zettori::ui
