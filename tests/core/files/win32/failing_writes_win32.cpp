#include "files/failing_writes.h"

#include <windows.h>

namespace zettori::test {

namespace {

// Another program holds the file open without letting it be deleted or renamed, sharing it for
// reading or not at all.
std::optional<FailingTarget> heldOpenSharing(const TemporaryDirectory& directory, DWORD sharing) {
    directory.write("doc.txt", "old content\r\n");
    const HANDLE held = CreateFileW((directory / "doc.txt").c_str(), GENERIC_READ, sharing, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    std::shared_ptr<void> keeper(held, [](HANDLE handle) { CloseHandle(handle); });
    return FailingTarget{directory / "doc.txt", directory.path(), keeper};
}

std::optional<FailingTarget> heldOpen(const TemporaryDirectory& directory, std::string&) {
    return heldOpenSharing(directory, FILE_SHARE_READ);
}

std::optional<FailingTarget> heldUnshared(const TemporaryDirectory& directory, std::string&) {
    return heldOpenSharing(directory, 0);
}

} // namespace

std::vector<FailingWrite> platformFailingWrites() {
    return {
        {"held open", heldOpen, {ERROR_SHARING_VIOLATION, std::system_category()}},
        {"held unshared", heldUnshared, {ERROR_SHARING_VIOLATION, std::system_category()}},
    };
}

} // namespace zettori::test
