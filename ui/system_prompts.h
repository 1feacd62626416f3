#pragma once

#include "prompts.h"

namespace zettori::ui {

// The system's own save dialog and message boxes, all titled with the application title and
// modal for the whole application.
class SystemPrompts : public Prompts {
public:
    std::optional<QString> askSavePath(QWidget* parent, const QString& startPath,
                                       const QList<FileType>& types) override;
    bool askYesNo(QWidget* parent, const QString& question, Default defaultAnswer) override;
    void warn(QWidget* parent, const QString& message) override;
    void tell(QWidget* parent, const QString& message) override;
};

// The name filter the save dialog shows for a file type.
QString nameFilterOf(const FileType& type);

} // namespace zettori::ui
