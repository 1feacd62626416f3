/*
 * Turns a caught exception into Japanese text for a warning: runReportingFailure catches it,
 * failureMessage picks the wording by its dynamic type, and fileErrorMessage joins the failed
 * operation's sentence to the reason for the error code.
 */
#include "failure_report.h"

#include "files/platform/file_error.h"
#include "prompts.h"
#include "qt_strings.h"

#include <QDir>
#include <new>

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
    // The path replaces %1 before the reason is appended, so a %1 within the reason stays as it
    // is.
    return whatFailed(error.operation()).arg(path) + QStringLiteral("\n\n") +
           toQString(reasonText(error.code()));
}

QString failureMessage(const std::exception& failure) {
    // A pointer dynamic_cast gives null on a mismatch, so other types fall through to the next
    // test.
    if (const auto* fileError = dynamic_cast<const FileError*>(&failure)) {
        return fileErrorMessage(*fileError);
    }
    if (dynamic_cast<const std::bad_alloc*>(&failure)) {
        return QStringLiteral("メモリが足りないため、この操作を完了できませんでした。");
    }
    return QStringLiteral("この操作を完了できませんでした。\n\n") +
           QString::fromLocal8Bit(failure.what());
}

bool runReportingFailure(Prompts& prompts, QWidget* parent, const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::exception& failure) {
        prompts.warn(parent, failureMessage(failure));
        return false;
    }
}

} // namespace zettori::ui
