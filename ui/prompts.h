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

    // Which answer Enter gives to a question.
    enum class Default { Yes, No };

    // A question with Yes and No and the exclamation icon; true for Yes. One whose default is No
    // takes No on Esc and at its close box too; one whose default is Yes, as Windows' own
    // overwrite question, is answered by its buttons alone.
    virtual bool askYesNo(QWidget* parent, const QString& question, Default defaultAnswer) = 0;

    // A failure or a loss the user must know of, with the warning icon.
    virtual void warn(QWidget* parent, const QString& message) = 0;

    // A plain notice with OK only and no icon.
    virtual void tell(QWidget* parent, const QString& message) = 0;
};

} // namespace zettori::ui
