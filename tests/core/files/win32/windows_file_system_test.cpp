// Windows side: file attributes, the program's own directory and the replacement of a file, on
// Windows' own file API.
#include "files/file_replacement.h"
#include "files/interrupted_saves.h"
#include "files/platform/file_attributes.h"
#include "files/platform/file_error.h"
#include "files/platform/user_data_folder.h"
#include "files/platform/win32/symbolic_link.h"
#include "temporary_directory.h"

#include <aclapi.h>
#include <chrono>
#include <gtest/gtest.h>
#include <sddl.h>
#include <vector>
#include <windows.h>

namespace zettori::platform {
namespace {

namespace fs = std::filesystem;

// A hidden or system file is there to be replaced as much as any other, so it counts.
TEST(WindowsFileExists, HiddenAndSystemFilesCountFoldersDoNot) {
    const test::TemporaryDirectory directory;
    for (const char* name : {"plain", "hidden", "system"}) {
        directory.write(name, "x");
    }
    SetFileAttributesW((directory / "hidden").c_str(), FILE_ATTRIBUTE_HIDDEN);
    SetFileAttributesW((directory / "system").c_str(), FILE_ATTRIBUTE_SYSTEM);
    EXPECT_TRUE(FileExists(directory / "plain"));
    EXPECT_TRUE(FileExists(directory / "hidden"));
    EXPECT_TRUE(FileExists(directory / "system"));
    EXPECT_FALSE(FileExists(directory / "missing"));
    EXPECT_FALSE(FileExists(directory.path()));
    SetFileAttributesW((directory / "hidden").c_str(), FILE_ATTRIBUTE_NORMAL);
    SetFileAttributesW((directory / "system").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(WindowsLinkTargets, TakeTheirUsualForm) {
    const struct {
        const wchar_t* spelled;
        const wchar_t* usual;
    } cases[] = {
        {LR"(\??\C:\data\fot.dat)", LR"(C:\data\fot.dat)"},
        {LR"(\\?\C:\data\fot.dat)", LR"(C:\data\fot.dat)"},
        {LR"(\??\UNC\server\share\fot.dat)", LR"(\\server\share\fot.dat)"},
        {LR"(\\?\UNC\server\share\fot.dat)", LR"(\\server\share\fot.dat)"},
        {LR"(..\shared\fot.dat)", LR"(..\shared\fot.dat)"},
    };
    for (const auto& [spelled, usual] : cases) {
        EXPECT_EQ(usualPathForm(spelled), usual) << fs::path(spelled).string();
    }
}

// Starts a copy of the probe from folder and gives the program directory it reported.
std::u16string programDirectoryFrom(const fs::path& folder, const test::TemporaryDirectory& out) {
    const fs::path probe = folder / L"probe.exe";
    EXPECT_TRUE(CopyFileW(fs::path(ZETTORI_PROGRAM_DIRECTORY_PROBE).c_str(), probe.c_str(), FALSE))
        << GetLastError();
    const fs::path report = out / "report";
    std::wstring commandLine = L"\"" + probe.wstring() + L"\" \"" + report.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    EXPECT_TRUE(CreateProcessW(probe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                               nullptr, nullptr, &startup, &process))
        << GetLastError();
    WaitForSingleObject(process.hProcess, 30000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    DeleteFileW(probe.c_str());
    const std::string bytes = out.read("report");
    return std::u16string(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / 2);
}

TEST(WindowsProgramDirectory, JapaneseLongAndRootFolders) {
    const test::TemporaryDirectory directory;
    const fs::path japanese = directory.path() / u"ゼットリ 試験";
    fs::create_directory(japanese);
    EXPECT_EQ(programDirectoryFrom(japanese, directory), japanese.u16string());

    // Longer than the first buffer ProgramDirectory tries. Wine starts no program from a path of
    // more than 260 characters, so the deepest folder here stays below that.
    fs::path deep = directory.path();
    while (deep.native().size() < 230) {
        deep /= L"長いフォルダー名";
    }
    fs::create_directories(deep);
    EXPECT_EQ(programDirectoryFrom(deep, directory), deep.u16string());

    EXPECT_EQ(programDirectoryFrom(L"C:\\", directory), u"C:\\");
}

// The failure itself is a row of the failed-write table; here the file is free again after it.
TEST(WindowsReplaceFile, AFileHeldByAnotherProgramIsSavedOnceItLetsGo) {
    const test::TemporaryDirectory directory;
    directory.write("doc.txt", "old");
    const HANDLE held = CreateFileW((directory / "doc.txt").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_THROW(replaceFileAtomically(directory / "doc.txt", "new", directory.path()), FileError);
    CloseHandle(held);
    replaceFileAtomically(directory / "doc.txt", "new", directory.path());
    EXPECT_EQ(directory.read("doc.txt"), "new");
    EXPECT_EQ(directory.names(), std::set<std::string>{"doc.txt"});
}

// Another copy of the program, started while this one saves, finds the save's temporary file and
// its record as if an earlier run had left them: they stay while their writer has them open
// without delete sharing, as every file the program makes is. A hidden one keeps its attribute.
TEST(WindowsReplaceFile, FilesOfASaveGoingOnStayWhileTheirWriterHoldsThem) {
    const test::TemporaryDirectory directory;
    std::vector<HANDLE> held;
    for (const char* name : {".fot.dat.1.tmp", ".unfinished-save.1"}) {
        directory.write(name, "being written");
        fs::last_write_time(directory / name,
                            fs::file_time_type::clock::now() - std::chrono::hours(1));
        SetFileAttributesW((directory / name).c_str(), FILE_ATTRIBUTE_HIDDEN);
        held.push_back(CreateFileW((directory / name).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_NE(held.back(), INVALID_HANDLE_VALUE);
    }
    removeStaleTemporaryFiles(directory / "fot.dat");
    EXPECT_EQ(repairInterruptedSaves(directory.path()), std::vector<InterruptedSave>{});
    EXPECT_EQ(directory.names(), (std::set<std::string>{".fot.dat.1.tmp", ".unfinished-save.1"}));
    EXPECT_NE(GetFileAttributesW((directory / ".fot.dat.1.tmp").c_str()) & FILE_ATTRIBUTE_HIDDEN,
              0u);
    for (const HANDLE file : held) {
        CloseHandle(file);
    }
    removeStaleTemporaryFiles(directory / "fot.dat");
    EXPECT_EQ(repairInterruptedSaves(directory.path()), std::vector<InterruptedSave>{});
    EXPECT_TRUE(directory.names().empty());
}

TEST(WindowsReplaceFile, KeepsTheOldFilesAttributes) {
    const test::TemporaryDirectory directory;
    directory.write("doc.txt", "old");
    SetFileAttributesW((directory / "doc.txt").c_str(),
                       FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN);
    replaceFileAtomically(directory / "doc.txt", "new", directory.path());
    EXPECT_EQ(directory.read("doc.txt"), "new");
    EXPECT_NE(GetFileAttributesW((directory / "doc.txt").c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
    SetFileAttributesW((directory / "doc.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

} // namespace
} // namespace zettori::platform

namespace zettori {
namespace {

// The accounts the access list of the file or folder lets in, but the system's own, which may do
// anything anyway (Wine gives it an entry of its own).
std::vector<std::wstring> allowedAccounts(const std::filesystem::path& path) {
    PACL list = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    std::vector<std::wstring> accounts;
    if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                              nullptr, &list, nullptr, &descriptor) != ERROR_SUCCESS ||
        list == nullptr) {
        return {L"everyone, as without an access list"};
    }
    for (DWORD index = 0; index < list->AceCount; ++index) {
        void* entry = nullptr;
        GetAce(list, index, &entry);
        auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(entry);
        LPWSTR text = nullptr;
        ConvertSidToStringSidW(&allowed->SidStart, &text);
        if (!IsWellKnownSid(&allowed->SidStart, WinLocalSystemSid)) {
            accounts.emplace_back(text ? text : L"?");
        }
        LocalFree(text);
    }
    LocalFree(descriptor);
    return accounts;
}

std::wstring thisUser() {
    HANDLE token = nullptr;
    OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> user(size);
    GetTokenInformation(token, TokenUser, user.data(), size, &size);
    CloseHandle(token);
    LPWSTR text = nullptr;
    ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, &text);
    std::wstring sid = text ? text : L"";
    LocalFree(text);
    return sid;
}

// A record of a save, and the data folder the program makes, let this user alone in; they are
// trusted for it, and a folder that everyone may write is not.
TEST(WindowsUsersOwnFiles, AreMadeForThisUserAlone) {
    const test::TemporaryDirectory directory;
    std::error_code error;
    {
        const platform::OpenFile record = platform::OpenFile::create(
            directory / ".unfinished-save.1", platform::OpenFile::Access::Private, error);
        ASSERT_FALSE(error) << error.message();
        platform::FileOwnership ownership;
        EXPECT_FALSE(record.ownership(ownership));
        EXPECT_TRUE(ownership.isUsersOwn());
    }
    EXPECT_EQ(allowedAccounts(directory / ".unfinished-save.1"),
              std::vector<std::wstring>{thisUser()});
    ASSERT_FALSE(platform::createUsersOwnFolder(directory / "data" / "Zettori"));
    EXPECT_EQ(allowedAccounts(directory / "data" / "Zettori"),
              std::vector<std::wstring>{thisUser()});
    EXPECT_TRUE(platform::folderOwnership(directory / "data" / "Zettori", error).isUsersOwn());

    EXPLICIT_ACCESS_W everyone{};
    BuildExplicitAccessWithNameW(&everyone, const_cast<LPWSTR>(L"EVERYONE"), GENERIC_ALL,
                                 SET_ACCESS, NO_INHERITANCE);
    PACL open = nullptr;
    ASSERT_EQ(SetEntriesInAclW(1, &everyone, nullptr, &open), ERROR_SUCCESS);
    const std::filesystem::path shared = directory / "data" / "Zettori";
    ASSERT_EQ(SetNamedSecurityInfoW(const_cast<LPWSTR>(shared.c_str()), SE_FILE_OBJECT,
                                    DACL_SECURITY_INFORMATION, nullptr, nullptr, open, nullptr),
              ERROR_SUCCESS);
    LocalFree(open);
    EXPECT_FALSE(platform::folderOwnership(shared, error).isUsersOwn());
}

} // namespace
} // namespace zettori
