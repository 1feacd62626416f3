#include "preview_text.h"

#include "box_lines.h"
#include "footer_file.h"
#include "text_lines.h"

namespace zettori {

std::u16string buildPreviewText(const std::filesystem::path& headerPath,
                                const std::filesystem::path& footerPath) {
    std::u16string preview = readLinesOfFile(headerPath);
    EnsureFooterFile(footerPath);
    appendLinesOfFile(footerPath, preview);
    return preview;
}

char16_t* writePreviewText(std::string_view headerBytes, std::string_view footerBytes,
                           char16_t* out) {
    return writeBoxLines(footerBytes, writeBoxLines(headerBytes, out));
}

std::size_t previewTextRoom(std::string_view headerBytes, std::string_view footerBytes) {
    return headerBytes.size() + footerBytes.size() + 2;
}

} // namespace zettori
