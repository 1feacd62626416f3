// Writes the program directory it finds for itself, as UTF-16, into the file named by its argument.
#include "files/platform/program_directory.h"

#include <fstream>

int wmain(int argc, wchar_t* argv[]) {
    if (argc != 2) {
        return 2;
    }
    const std::u16string directory = zettori::platform::ProgramDirectory().u16string();
    std::ofstream(argv[1], std::ios::binary)
        .write(reinterpret_cast<const char*>(directory.data()),
               static_cast<std::streamsize>(directory.size() * sizeof(char16_t)));
    return 0;
}
