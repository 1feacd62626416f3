#include "files/failing_writes.h"

#include <windows.h>

namespace zettori::test {

namespace {

// Another program holds the file open without letting it be deleted or renamed.
std::optional<FailingTarget> heldOpen(const TemporaryDirectory& directory, std::string&) {
    directory.write("doc.txt", "old content\r\n");
    const HANDLE held = CreateFileW((directory / "doc.txt").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    std::shared_ptr<void> keeper(held, [](HANDLE handle) { CloseHandle(handle); });
    return FailingTarget{directory / "doc.txt", directory.path(), keeper};
}

} // namespace

std::vector<FailingWrite> platformFailingWrites() {
    return {
        {"held open", heldOpen, {ERROR_ACCESS_DENIED, std::system_category()}},
    };
}

} // namespace zettori::test
