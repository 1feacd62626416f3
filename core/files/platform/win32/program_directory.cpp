#include "files/platform/program_directory.h"

#include <string>
#include <system_error>
#include <windows.h>

namespace zettori::platform {

std::filesystem::path ProgramDirectory() {
    // The buffer grows until the whole name fits, so long paths work as well as short ones.
    std::wstring name(128, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                    "cannot find the program's own file");
        }
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name).parent_path();
        }
        name.resize(name.size() * 2);
    }
}

} // namespace zettori::platform
