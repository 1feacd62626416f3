/*
 * Finds the document folder at start and turns a failure into a warning box and an empty result,
 * on which main gives up.
 */
#include "document_folder_report.h"

#include "documents/document_folder.h"
#include "failure_report.h"
#include "prompts.h"
#include "qt_strings.h"

#include <QDir>

namespace zettori::app {

namespace {

QString programFolderText(const ProgramFolderRefusal& refusal) {
    const QString folder = QDir::toNativeSeparators(ui::fromPath(refusal.folder));
    if (refusal.installed) {
        return QStringLiteral("「%1」はインストールされたプログラムのフォルダーなので、"
                              "ファイルを置きません。")
            .arg(folder);
    }
    // Both values go into one arg() call, so a folder name that itself contains "%2" is not taken
    // for the second placeholder.
    return QStringLiteral("「%1」にはファイルを作成できません。\n\n%2")
        .arg(folder, ui::toQString(reasonText(refusal.reason)));
}

} // namespace

QString noDocumentFolderMessage(const NoDocumentFolder& failure) {
    return QStringLiteral("hed.dat と fot.dat を置くフォルダーがないため、Zettori "
                          "を起動できません。次の 2 か所を試しました。\n\n") +
           programFolderText(failure.programFolder()) + QStringLiteral("\n\n") +
           ui::fileErrorMessage(failure.userDataFolder());
}

std::optional<std::filesystem::path> findDocumentFolder(ui::Prompts& prompts) {
    try {
        return documentFolder();
    } catch (const NoDocumentFolder& failure) {
        // No parent window, as this runs before the main window is made. This handler stands
        // before the general one so that both places tried are named.
        prompts.warn(nullptr, noDocumentFolderMessage(failure));
    } catch (const std::exception& failure) {
        prompts.warn(nullptr, ui::failureMessage(failure));
    }
    return std::nullopt;
}

} // namespace zettori::app
