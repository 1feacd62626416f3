// How a saved file takes its target's place on Windows: ReplaceFileW over an existing file, and a
// rename where it refuses. Wine keeps no permissions or streams of its own, so what ReplaceFileW
// keeps is Windows' promise; these tests show that it is the call made, and what follows each
// refusal.
#include "files/platform/win32/put_in_place.h"
#include "temporary_directory.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace zettori::platform {
namespace {

// What the calls were asked, and how the replacement answers this time. The calls are plain
// functions, as the system's are, so they keep this between them.
struct Recorded {
    std::vector<std::wstring> calls;
    DWORD replaceRefusal = ERROR_SUCCESS;
    bool replaceRemovesTheTarget = false;
};
Recorded recorded;

BOOL WINAPI recordedReplace(LPCWSTR replaced, LPCWSTR replacement, LPCWSTR backup, DWORD flags,
                            LPVOID exclude, LPVOID reserved) {
    recorded.calls.push_back(L"replace " + std::filesystem::path(replaced).filename().wstring() +
                             L" with " + std::filesystem::path(replacement).filename().wstring());
    if (recorded.replaceRefusal == ERROR_SUCCESS) {
        return ReplaceFileW(replaced, replacement, backup, flags, exclude, reserved);
    }
    // Windows' state after ERROR_UNABLE_TO_MOVE_REPLACEMENT without a backup: the old file is
    // gone and the new one still has its own name.
    if (recorded.replaceRemovesTheTarget) {
        DeleteFileW(replaced);
    }
    SetLastError(recorded.replaceRefusal);
    return FALSE;
}

BOOL WINAPI recordedMove(LPCWSTR from, LPCWSTR to, DWORD flags) {
    recorded.calls.push_back(L"move " + std::filesystem::path(from).filename().wstring() + L" to " +
                             std::filesystem::path(to).filename().wstring());
    return MoveFileExW(from, to, flags);
}

struct Case {
    const char* name;
    bool targetExists;
    DWORD replaceRefusal;
    bool replaceRemovesTheTarget;
    std::vector<std::wstring> expectedCalls;
};

TEST(WindowsPutInPlace, ReplacesAnExistingFileAndRenamesWhereThatIsRefused) {
    const std::vector<Case> cases = {
        {"existing target", true, ERROR_SUCCESS, false, {L"replace doc.txt with new.tmp"}},
        {"file system without the support",
         true,
         ERROR_NOT_SUPPORTED,
         false,
         {L"replace doc.txt with new.tmp", L"move new.tmp to doc.txt"}},
        {"old file gone, new one not moved",
         true,
         ERROR_UNABLE_TO_MOVE_REPLACEMENT,
         true,
         {L"replace doc.txt with new.tmp", L"move new.tmp to doc.txt"}},
        {"no target", false, ERROR_SUCCESS, false, {L"move new.tmp to doc.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::TemporaryDirectory directory;
        if (c.targetExists) {
            directory.write("doc.txt", "old content");
        }
        directory.write("new.tmp", "new");
        recorded = {{}, c.replaceRefusal, c.replaceRemovesTheTarget};
        EXPECT_EQ(putInPlace(directory / "new.tmp", directory / "doc.txt",
                             {recordedReplace, recordedMove}),
                  static_cast<DWORD>(ERROR_SUCCESS));
        EXPECT_EQ(recorded.calls, c.expectedCalls);
        EXPECT_EQ(directory.read("doc.txt"), "new");
        EXPECT_EQ(directory.names(), std::set<std::string>{"doc.txt"});
    }
}

// A target held open without leave to delete it refuses both, as a sharing violation, which is
// what the user is told; the caller tries again later.
TEST(WindowsPutInPlace, AnswersTheRefusalOfATargetHeldOpen) {
    for (const DWORD sharing : {DWORD(0), DWORD(FILE_SHARE_READ)}) {
        SCOPED_TRACE(sharing);
        const test::TemporaryDirectory directory;
        directory.write("doc.txt", "old");
        directory.write("new.tmp", "new");
        const HANDLE held = CreateFileW((directory / "doc.txt").c_str(), GENERIC_READ, sharing,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        const DWORD refusal =
            putInPlace(directory / "new.tmp", directory / "doc.txt", windowsPlacingCalls());
        CloseHandle(held);
        EXPECT_EQ(refusal, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        EXPECT_EQ(directory.read("doc.txt"), "old");
        EXPECT_EQ(putInPlace(directory / "new.tmp", directory / "doc.txt", windowsPlacingCalls()),
                  static_cast<DWORD>(ERROR_SUCCESS));
        EXPECT_EQ(directory.read("doc.txt"), "new");
    }
}

} // namespace
} // namespace zettori::platform
