/*
 * Makes the program's picture and icon from compiled-in XPM data; a QPixmap needs the
 * QGuiApplication to exist first.
 */
#include "program_icon.h"

#include "documents/program_identity.h"
#include "program_icon.xpm"
#include "qt_strings.h"

namespace zettori::ui {

QPixmap programPixmap() {
    return QPixmap(program_icon_xpm);
}

QIcon programIcon() {
    return QIcon(programPixmap());
}

QString programPictureName() {
    return toQString(kApplicationTitle) + QStringLiteral("のアイコン");
}

} // namespace zettori::ui
