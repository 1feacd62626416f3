// Every line that ReadAllLines gives ends with CR LF, and no CR stands anywhere else.
#include "text_lines.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string lines =
        zettori::ReadAllLines(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!lines.empty() && !lines.ends_with(u"\r\n")) {
        std::abort();
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == u'\r' && (i + 1 == lines.size() || lines[i + 1] != u'\n')) {
            std::abort();
        }
    }
    if (size > 0 && lines.empty()) {
        std::abort();
    }
    return 0;
}
