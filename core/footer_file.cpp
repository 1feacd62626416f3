#include "footer_file.h"

#include "platform/file_attributes.h"
#include "platform/file_io.h"

namespace zettori {

std::filesystem::path footerPath(const std::filesystem::path& directory) {
    return directory / "fot.dat";
}

void EnsureFooterFile(const std::filesystem::path& path) {
    if (!platform::FileExists(path)) {
        platform::createEmptyFileIfMissing(path);
    }
}

std::string readFooterBytes(const std::filesystem::path& path) {
    EnsureFooterFile(path);
    return platform::readFileIfPresent(path).value_or(std::string());
}

} // namespace zettori
