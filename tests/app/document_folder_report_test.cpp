#include "document_folder_report.h"
#include "documents/document_folder.h"
#include "files/platform/file_error.h"

#include <gtest/gtest.h>

namespace zettori::app {
namespace {

// Generic error codes, whose message texts are the English reasons expected below.
const std::error_code kDenied = std::make_error_code(std::errc::permission_denied);
const std::error_code kNotADirectory = std::make_error_code(std::errc::not_a_directory);

// The system's reasons come in the user's language, whatever the test machine's is.
const std::u16string kDeniedText = reasonText(kDenied);
const std::u16string kNotADirectoryText = reasonText(kNotADirectory);

TEST(NoDocumentFolderMessage, NamesBothPlacesWithTheSystemsReasons) {
    const NoDocumentFolder failure(
        {"/opt/zettori/bin", false, kDenied},
        FileError(FileOperation::Create, "/home/u/data/zettori", kNotADirectory));
    EXPECT_EQ(noDocumentFolderMessage(failure).toStdU16String(),
              u"hed.dat と fot.dat を置くフォルダーがないため、Zettori を起動できません。"
              u"次の 2 か所を試しました。\n\n"
              u"「/opt/zettori/bin」にはファイルを作成できません。\n\n" +
                  kDeniedText + u"\n\n「/home/u/data/zettori」を作成できませんでした。\n\n" +
                  kNotADirectoryText);
}

TEST(NoDocumentFolderMessage, SaysWhyAnInstalledProgramsFolderIsNotUsed) {
    const NoDocumentFolder failure(
        {"/usr/bin", true, {}},
        FileError(FileOperation::Write, "/nonexistent/.local/share/zettori", kDenied));
    EXPECT_EQ(
        noDocumentFolderMessage(failure).toStdU16String(),
        u"hed.dat と fot.dat を置くフォルダーがないため、Zettori を起動できません。"
        u"次の 2 か所を試しました。\n\n"
        u"「/usr/bin」はインストールされたプログラムのフォルダーなので、ファイルを置きません。"
        u"\n\n「/nonexistent/.local/share/zettori」に書き込めませんでした。\n\n" +
            kDeniedText);
}

} // namespace
} // namespace zettori::app
