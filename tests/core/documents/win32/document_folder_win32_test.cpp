// Windows side: the folders of installed programs, which an administrator could write to.
#include "documents/document_folder.h"
#include "temporary_directory.h"

#include <algorithm>
#include <cwctype>
#include <gtest/gtest.h>
#include <shlobj.h>

namespace zettori {
namespace {

namespace fs = std::filesystem;

fs::path programFiles() {
    PWSTR folder = nullptr;
    EXPECT_TRUE(SUCCEEDED(SHGetKnownFolderPath(FOLDERID_ProgramFiles, 0, nullptr, &folder)));
    fs::path path(folder);
    CoTaskMemFree(folder);
    return path;
}

// Wine lets every user write to Program Files, as Windows lets an elevated administrator; the
// name may come in any case, as Windows compares names.
TEST(WindowsDocumentFolder, ProgramFilesUsesTheUsersFolderEvenForAnAdministrator) {
    const test::TemporaryDirectory directory;
    std::wstring lowerCase = programFiles().wstring();
    std::transform(lowerCase.begin(), lowerCase.end(), lowerCase.begin(), std::towlower);
    for (const fs::path& installed : {programFiles(), fs::path(lowerCase)}) {
        EXPECT_EQ(chooseDocumentFolder(installed, directory / "user"), directory / "user")
            << installed;
    }
    EXPECT_EQ(chooseDocumentFolder(directory.path(), directory / "user"), directory.path());
}

} // namespace
} // namespace zettori
