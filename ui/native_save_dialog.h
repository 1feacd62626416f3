#pragma once

#include "prompts.h"

#include <QList>
#include <QString>
#include <optional>

class QWidget;

namespace zettori::ui {

// Shows a save dialog in folder with name in its file name field; answers the path chosen, or
// nothing when the user cancelled it.
using SaveDialogFunction = std::optional<QString> (*)(QWidget* parent, const QString& folder,
                                                      const QString& name,
                                                      const QList<FileType>& types);

// The system's own save dialog where Qt's would not show it as the system does: on Windows'
// own windows, Windows' dialog, to which Qt gives a default extension that it adds to every name
// typed without one. Null where Qt's dialog serves, as on Linux or on the offscreen platform.
SaveDialogFunction nativeSaveDialog();

} // namespace zettori::ui
