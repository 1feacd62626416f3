#include "system_prompts.h"

#include "program_identity.h"
#include "qt_strings.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>

namespace zettori::ui {

namespace {

int showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, toQString(kApplicationTitle), text, buttons, parent);
    box.setDefaultButton(defaultButton);
    box.setWindowModality(Qt::ApplicationModal);
    const int answer = box.exec();
    // Without a window manager the focus would stay with the closed box.
    if (parent) {
        parent->activateWindow();
    }
    return answer;
}

// The dialog takes a path in a folder that is gone as a name relative to the current folder, so
// such a path starts at the nearest folder that is still there, with the same file name.
void startAt(QFileDialog& dialog, const QString& path) {
    const QFileInfo file(path);
    if (file.absoluteDir().exists()) {
        dialog.selectFile(file.absoluteFilePath());
        return;
    }
    QString folder = file.absolutePath();
    while (!QFileInfo(folder).isDir() && QFileInfo(folder).absolutePath() != folder) {
        folder = QFileInfo(folder).absolutePath();
    }
    dialog.setDirectory(folder);
    dialog.selectFile(file.fileName());
}

} // namespace

QString nameFilterOf(const FileType& type) {
    const QString shownPattern = QLatin1Char('(') + type.pattern + QLatin1Char(')');
    return type.description.endsWith(shownPattern)
               ? type.description
               : type.description + QLatin1Char(' ') + shownPattern;
}

std::optional<QString> SystemPrompts::askSavePath(QWidget* parent, const QString& startPath,
                                                  const QList<FileType>& types) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setWindowModality(Qt::ApplicationModal);
    QStringList filters;
    for (const FileType& type : types) {
        filters << nameFilterOf(type);
    }
    dialog.setNameFilters(filters);
    if (!startPath.isEmpty()) {
        startAt(dialog, startPath);
    }
    const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    if (parent) {
        parent->activateWindow();
    }
    if (!accepted) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

bool SystemPrompts::askYesNo(QWidget* parent, const QString& question) {
    return showMessage(parent, QMessageBox::Warning, question, QMessageBox::Yes | QMessageBox::No,
                       QMessageBox::Yes) == QMessageBox::Yes;
}

void SystemPrompts::warn(QWidget* parent, const QString& message) {
    showMessage(parent, QMessageBox::Warning, message, QMessageBox::Ok, QMessageBox::Ok);
}

void SystemPrompts::tell(QWidget* parent, const QString& message) {
    showMessage(parent, QMessageBox::NoIcon, message, QMessageBox::Ok, QMessageBox::Ok);
}

} // namespace zettori::ui
