/*
 * Strips full-width colons and white space from a caption's end, in any order.
 */
#include "field_names.h"

namespace zettori::ui {

QString fieldName(const QString& caption) {
    QString name = caption;
    while (!name.isEmpty() && (name.back() == u'：' || name.back().isSpace())) {
        name.chop(1);
    }
    return name;
}

} // namespace zettori::ui
