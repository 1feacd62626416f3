// Started by the program-start test: leaves "started.marker" beside itself and ends.
#include <filesystem>
#include <fstream>
#include <windows.h>

int wmain() {
    wchar_t self[1024];
    GetModuleFileNameW(nullptr, self, 1024);
    std::ofstream(std::filesystem::path(self).replace_filename(L"started.marker")) << "started";
    return 0;
}
