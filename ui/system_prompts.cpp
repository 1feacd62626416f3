#include "system_prompts.h"

#include "documents/program_identity.h"
#include "native_save_dialog.h"
#include "qt_strings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QWidget>

namespace zettori::ui {

namespace {

// A box answered by its buttons alone, as Windows' own Yes/No box: Esc and the close box do
// nothing.
class ButtonsOnlyBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!event->matches(QKeySequence::Cancel)) {
            QMessageBox::keyPressEvent(event);
        }
    }
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// Keeps a box in front of every window of the program while it is shown: another window made
// active, by a click or from the task bar, hands the activation back to the box, so that no
// window blocked by it can hide it.
class KeptInFront : public QObject {
public:
    explicit KeptInFront(QWidget* box)
        : m_box(box) {
        qApp->installEventFilter(this);
    }
    ~KeptInFront() override { qApp->removeEventFilter(this); }
    KeptInFront(const KeptInFront&) = delete;
    KeptInFront& operator=(const KeptInFront&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate && watched != m_box && m_box->isVisible() &&
            watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            m_box->raise();
            m_box->activateWindow();
        }
        return false;
    }

private:
    QWidget* m_box;
};

int showMessage(QMessageBox& box, QWidget* parent, QMessageBox::StandardButton defaultButton) {
    box.setWindowTitle(toQString(kApplicationTitle));
    box.setDefaultButton(defaultButton);
    box.setWindowModality(Qt::ApplicationModal);
    const KeptInFront inFront(&box);
    const int answer = box.exec();
    // Without a window manager the focus would stay with the closed box.
    if (parent) {
        parent->activateWindow();
    }
    return answer;
}

// A box of the window that parent belongs to, so that the system keeps it above that window.
QWidget* ownerOf(QWidget* parent) {
    return parent ? parent->window() : nullptr;
}

// Where a save dialog starts: in the folder of the last path with its name in the file name
// field, so that choosing it again names that very file.
struct StartPlace {
    QString folder;
    QString name;
};

// A dialog takes a path in a folder that is gone as a name relative to the current folder, so
// such a path starts at the nearest folder that is still there, with the same name.
StartPlace startPlaceOf(const QString& path) {
    if (path.isEmpty()) {
        return {};
    }
    const QFileInfo file(path);
    QString folder = file.absolutePath();
    while (!QFileInfo(folder).isDir() && QFileInfo(folder).absolutePath() != folder) {
        folder = QFileInfo(folder).absolutePath();
    }
    return {folder, file.fileName()};
}

std::optional<QString> askWithQtDialog(QWidget* parent, const StartPlace& start,
                                       const QList<FileType>& types) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setWindowModality(Qt::ApplicationModal);
    QStringList filters;
    for (const FileType& type : types) {
        filters << nameFilterOf(type);
    }
    dialog.setNameFilters(filters);
    if (!start.folder.isEmpty()) {
        dialog.setDirectory(start.folder);
        dialog.selectFile(start.name);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace

// The dialog hides the pattern in parentheses at the end of the filter and shows what is before
// it, so a description ending in a pattern of its own keeps it.
QString nameFilterOf(const FileType& type) {
    return type.description + QStringLiteral(" (") + type.pattern + QLatin1Char(')');
}

std::optional<QString> SystemPrompts::askSavePath(QWidget* parent, const QString& startPath,
                                                  const QList<FileType>& types) {
    const StartPlace start = startPlaceOf(startPath);
    const SaveDialogFunction native = nativeSaveDialog();
    std::optional<QString> chosen = native ? native(parent, start.folder, start.name, types)
                                           : askWithQtDialog(parent, start, types);
    if (parent) {
        parent->activateWindow();
    }
    return chosen;
}

bool SystemPrompts::askYesNo(QWidget* parent, const QString& question, Default defaultAnswer) {
    const QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (defaultAnswer == Default::Yes) {
        ButtonsOnlyBox box(QMessageBox::Warning, {}, question, buttons, ownerOf(parent));
        return showMessage(box, parent, QMessageBox::Yes) == QMessageBox::Yes;
    }
    QMessageBox box(QMessageBox::Warning, {}, question, buttons, ownerOf(parent));
    box.setEscapeButton(QMessageBox::No);
    return showMessage(box, parent, QMessageBox::No) == QMessageBox::Yes;
}

void SystemPrompts::warn(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Warning, {}, message, QMessageBox::Ok, ownerOf(parent));
    showMessage(box, parent, QMessageBox::Ok);
}

void SystemPrompts::tell(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::NoIcon, {}, message, QMessageBox::Ok, ownerOf(parent));
    showMessage(box, parent, QMessageBox::Ok);
}

} // namespace zettori::ui
