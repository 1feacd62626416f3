// A folder whose name is no valid text: the program shows the name as well as it can, and works
// there as anywhere else.
#include "documents/document_folder.h"
#include "documents/footer_file.h"
#include "documents/header_document.h"
#include "files/file_replacement.h"
#include "files/platform/display_text.h"
#include "files/platform/file_error.h"
#include "files/special_files.h"
#include "temporary_directory.h"
#include "text_lines.h"

#include <gtest/gtest.h>

namespace zettori {
namespace {

namespace fs = std::filesystem;

// The path is only built, never opened, so this holds even on a file system that refuses such a
// name.
TEST(NameNotText, IsShownWithReplacementCharacters) {
    const test::NameThatIsNotText folder = test::nameThatIsNotText();
    const fs::path file = fs::path(u"C:") / folder.name / u"fot.dat";
    const std::u16string shown = platform::pathText(file);
    EXPECT_NE(shown.find(folder.shown), std::u16string::npos);
    EXPECT_TRUE(shown.ends_with(u"fot.dat"));
    // Building the message must not throw over the name; only its ASCII end is looked for, as the
    // rest cannot be spelt exactly.
    const FileError error(FileOperation::Read, file, std::make_error_code(std::errc::io_error));
    EXPECT_NE(std::string(error.what()).find("fot.dat"), std::string::npos);
}

TEST(NameNotText, NamesTheProgramFolderWhenThereIsNoFolderForTheFiles) {
    const test::NameThatIsNotText name = test::nameThatIsNotText();
    const fs::path programFolder = fs::path(u"C:") / name.name;
    const NoDocumentFolder failure(
        {programFolder, true, {}},
        FileError(FileOperation::Create, u"data",
                  std::make_error_code(std::errc::read_only_file_system)));
    EXPECT_NE(std::string(failure.what()).find("an installed program's folder"), std::string::npos);
}

TEST(NameNotText, TheProgramWorksInSuchAFolder) {
    const test::TemporaryDirectory directory;
    const test::NameThatIsNotText name = test::nameThatIsNotText();
    const fs::path folder = directory.path() / name.name;
    std::error_code error;
    // With an error code given, a refused name returns false instead of throwing, and the test is
    // skipped rather than failed.
    if (!fs::create_directory(folder, error)) {
        GTEST_SKIP() << "the file system here holds no such name (" << error.message()
                     << "): Wine keeps names in UTF-8, which has no lone surrogate";
    }
    HeaderDocument document;
    document.fields.Title = u"題名";
    WriteHeader(headerPath(folder), document);
    // No footer has been saved yet: a missing one is expected to read as empty, not to throw.
    EXPECT_EQ(readFooterBytes(footerPath(folder)), "");
    replaceFileAtomically(footerPath(folder), PrintLine(u"フッター").bytes, folder);
    // The text went in without a line end and comes back with CR LF, so PrintLine supplied it.
    EXPECT_EQ(ReadAllLines(readFooterBytes(footerPath(folder))), u"フッター\r\n");
    // A folder in the footer's place makes the read fail without any change of permissions; the
    // file must go first, since create_directory throws where a file has the name.
    fs::remove(footerPath(folder));
    fs::create_directory(footerPath(folder));
    try {
        readFooterBytes(footerPath(folder));
        ADD_FAILURE() << "no error";
    } catch (const FileError& failure) {
        EXPECT_NE(std::string(failure.what()).find("fot.dat"), std::string::npos);
        // The error keeps the path itself, so the folder's name can still be shown from it.
        EXPECT_NE(platform::pathText(failure.path()).find(name.shown), std::u16string::npos);
    }
}

} // namespace
} // namespace zettori
