#include "file_error_message.h"

#include "file_error.h"
#include "qt_strings.h"

#include <QDir>

namespace zettori::ui {

namespace {

QString whatFailed(FileOperation operation) {
    switch (operation) {
    case FileOperation::Read:
        return QStringLiteral("「%1」を読み込めませんでした。");
    case FileOperation::Create:
        return QStringLiteral("「%1」を作成できませんでした。");
    case FileOperation::Write:
        return QStringLiteral("「%1」に書き込めませんでした。");
    }
    return {};
}

} // namespace

QString fileErrorMessage(const FileError& error) {
    const QString path = QDir::toNativeSeparators(fromPath(error.path()));
    // The system words its reasons in the user's language and the system's own encoding.
    const QString reason = QString::fromLocal8Bit(error.code().message());
    return whatFailed(error.operation()).arg(path) + QStringLiteral("\n\n") + reason;
}

} // namespace zettori::ui
