#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace zettori::platform {

// The system's own code page 932 converter: iconv on POSIX, the national-language API on Windows.
// The program asks it once about every cell and every character the code page may hold, and
// converts with tables of the answers. Each call converts from the start of its input and stops
// at the first byte or character it cannot convert exactly.
class CodePage932 {
public:
    CodePage932();
    ~CodePage932();
    CodePage932(const CodePage932&) = delete;
    CodePage932& operator=(const CodePage932&) = delete;

    // Appends the UTF-16 of the longest start of bytes made of defined cells to out and returns
    // its length: all of bytes, or the offset of a byte that starts no defined cell (a lead byte
    // at the very end included).
    std::size_t decode(std::string_view bytes, std::u16string& out);

    // Appends the code page 932 bytes of the longest start of text that the code page holds
    // exactly, without best-fit substitutes, to out and returns its length in code units.
    std::size_t encode(std::u16string_view text, std::string& out);

private:
    struct Descriptors;
    std::unique_ptr<Descriptors> m_descriptors;
};

} // namespace zettori::platform
