// The preview of any two files is the header file's lines followed by the footer file's lines.
// The first byte tells where the input splits into the two files.
#include "preview_text.h"
#include "text_lines.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path& folder() {
    static const fs::path path = [] {
        fs::path made =
            fs::temp_directory_path() / ("zettori-preview-fuzzer-" + std::to_string(getpid()));
        fs::create_directories(made);
        return made;
    }();
    return path;
}

void write(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t split = input.size() * data[0] / 255;
    const std::string_view header = input.substr(0, split);
    const std::string_view footer = input.substr(split);
    write(folder() / "hed.dat", header);
    write(folder() / "fot.dat", footer);
    const std::u16string preview =
        zettori::buildPreviewText(folder() / "hed.dat", folder() / "fot.dat");
    if (preview != zettori::ReadAllLines(header) + zettori::ReadAllLines(footer)) {
        std::abort();
    }
    return 0;
}
