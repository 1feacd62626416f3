#pragma once

#include "prompts.h"

#include <QList>
#include <QString>

class QWidget;

namespace zettori::ui {

// A filter text of descriptions and patterns, each followed by "|", as file types.
QList<FileType> parseFilterText(const QString& filter);

// The main window's save dialog: it keeps the path chosen last and starts the next showing there.
class SaveDialog {
public:
    explicit SaveDialog(Prompts& prompts)
        : m_prompts(prompts) {}

    void setFilter(const QString& filter) { m_types = parseFilterText(filter); }

    // Shows the dialog; false when the user cancelled it, and the file name stays as it was.
    bool showSave(QWidget* parent);
    const QString& fileName() const { return m_fileName; }

private:
    Prompts& m_prompts;
    QList<FileType> m_types;
    QString m_fileName;
};

} // namespace zettori::ui
