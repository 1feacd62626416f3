#pragma once

#include <QList>
#include <QString>
#include <optional>

class QWidget;

namespace zettori::ui {

// One entry of the save dialog's list of file types.
struct FileType {
    QString description;
    QString pattern;

    bool operator==(const FileType&) const = default;
};

// Everything the windows ask the user or tell them in a modal box. The windows reach the user
// only through this, so that tests can answer in the user's place.
class Prompts {
public:
    virtual ~Prompts() = default;

    // The path chosen in a save dialog that starts at startPath; nothing when cancelled.
    virtual std::optional<QString> askSavePath(QWidget* parent, const QString& startPath,
                                               const QList<FileType>& types) = 0;

    // A question with Yes (the default) and No and the exclamation icon; true for Yes.
    virtual bool askYesNo(QWidget* parent, const QString& question) = 0;

    // A failure or a loss the user must know of, with the warning icon.
    virtual void warn(QWidget* parent, const QString& message) = 0;

    // A plain notice with OK only and no icon.
    virtual void tell(QWidget* parent, const QString& message) = 0;
};

} // namespace zettori::ui
