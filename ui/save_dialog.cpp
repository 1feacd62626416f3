/*
 * Splits a filter text into file types and carries the last chosen path from one showing to the
 * next.
 */
#include "save_dialog.h"

#include <QStringList>

namespace zettori::ui {

QList<FileType> parseFilterText(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QList<FileType> types;
    // Takes whole pairs: "A|*.a|" splits into three parts, the empty last one unused.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        types.append({parts[i], parts[i + 1]});
    }
    return types;
}

bool SaveDialog::showSave(QWidget* parent) {
    const std::optional<QString> path = m_prompts.askSavePath(parent, m_fileName, m_types);
    if (!path) {
        return false;
    }
    m_fileName = *path;
    return true;
}

} // namespace zettori::ui
