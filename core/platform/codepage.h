#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace zettori::platform {

// The system's own code page 932 converter: iconv on POSIX, the national-language API on Windows.
// Both directions are all or nothing, so the caller decides what a bad character becomes.
class CodePage932 {
public:
    CodePage932();
    ~CodePage932();
    CodePage932(const CodePage932&) = delete;
    CodePage932& operator=(const CodePage932&) = delete;

    // Appends the UTF-16 of bytes to out and returns true when every byte belongs to a defined
    // cell; otherwise leaves out as it was and returns false.
    bool decode(std::string_view bytes, std::u16string& out);

    // Appends the code page 932 bytes of text to out and returns true when the code page holds
    // every character exactly, without a best-fit substitute; otherwise leaves out as it was.
    bool encode(std::u16string_view text, std::string& out);

private:
    struct Descriptors;
    std::unique_ptr<Descriptors> m_descriptors;
};

} // namespace zettori::platform
