/*
 * Joins two files' lines into one text by letting the footer append to the string that holds the
 * header's lines.
 */
#include "preview_text.h"

#include "footer_file.h"
#include "text_lines.h"

namespace zettori {

std::u16string buildPreviewText(const std::filesystem::path& headerPath,
                                const std::filesystem::path& footerPath) {
    std::u16string preview = readLinesOfFile(headerPath);
    appendFooterLines(footerPath, preview);
    return preview;
}

} // namespace zettori
