/*
 * Words the outcome of repairing unfinished saves as one message for StartUp to show. The list is
 * read twice, once for each outcome, and an empty oldContent is what marks a save as repaired.
 */
#include "interrupted_saves_report.h"

#include "files/platform/file_error.h"
#include "qt_strings.h"

#include <QDir>
#include <QStringList>

namespace zettori::app {

namespace {

QString shown(const std::filesystem::path& path) {
    return QStringLiteral("「%1」").arg(QDir::toNativeSeparators(ui::fromPath(path)));
}

QString repairedPart(const std::vector<InterruptedSave>& saves) {
    QStringList files;
    for (const InterruptedSave& save : saves) {
        if (save.oldContent.empty()) {
            files << shown(save.target);
        }
    }
    // Without this, the heading would appear with no file under it.
    if (files.isEmpty()) {
        return {};
    }
    return QStringLiteral(
               "保存が途中で終わったため、次のファイルを保存の前の内容に戻しました。\n") +
           files.join(QLatin1Char('\n'));
}

QString unrepairedPart(const std::vector<InterruptedSave>& saves) {
    QStringList files;
    for (const InterruptedSave& save : saves) {
        if (!save.oldContent.empty()) {
            // Each entry takes three lines: the target, where its old content lies, and the
            // reason.
            files << shown(save.target) + QStringLiteral("\n  保存の前の内容: ") +
                         shown(save.oldContent) + QStringLiteral("\n  ") +
                         ui::toQString(reasonText(save.reason));
        }
    }
    if (files.isEmpty()) {
        return {};
    }
    return QStringLiteral("保存が途中で終わった次のファイルは、保存の前の内容に戻せませんでした。"
                          "保存の前の内容は、それぞれに書いた場所にあります。\n") +
           files.join(QLatin1Char('\n'));
}

} // namespace

QString interruptedSavesMessage(const std::vector<InterruptedSave>& saves) {
    QStringList parts;
    // Empty parts are dropped so that join() adds a blank line only between two real ones. With no
    // saves the result is empty, which StartUp takes as nothing to warn about.
    for (const QString& part : {repairedPart(saves), unrepairedPart(saves)}) {
        if (!part.isEmpty()) {
            parts << part;
        }
    }
    return parts.join(QStringLiteral("\n\n"));
}

} // namespace zettori::app
