#pragma once

#include <array>
#include <string>

namespace zettori::test {

// The nine labels of the header document in code page 932, as its file must hold them, written
// out here byte by byte rather than taken from the program.
inline const std::array<std::string, 9> kLabelBytes{
    "\x20\xC0\xB2\xC4\xD9\x96\xBC\x20", "\x20\xCC\xA7\xB2\xD9\x96\xBC\x20",
    "\x93\xE0\x97\x65\xCC\xA7\xB2\xD9", "\x20\x8E\xED\x20\x20\x95\xCA\x20",
    "\x20\x8D\xEC\x20\x20\x8E\xD2\x20", "\xCC\xA7\xB2\xD9\x8C\x60\x8E\xAE",
    "\x93\xAE\x8D\xEC\x8A\xC2\x8B\xAB", "\x90\xA7\x8D\xEC\x8A\xC2\x8B\xAB",
    "\x20\x93\x5D\x20\x20\x8D\xDA\x20",
};

inline const std::string kInitialCommentBytes = "\x83\x52\x83\x81\x83\x93\x83\x67\x81\x46\r\n";

// The header of a preview in code page 932: a separator line, the nine field lines between the
// given marks, the separator again, the date line and the comment.
inline std::string headerBytes(const std::string& separatorLine, const std::string& leftMark,
                               const std::string& rightMark,
                               const std::array<std::string, 9>& fields, const std::string& date,
                               const std::string& comment = kInitialCommentBytes) {
    std::string header = separatorLine + "\r\n";
    for (std::size_t i = 0; i < kLabelBytes.size(); ++i) {
        header += leftMark + kLabelBytes[i] + rightMark + fields[i] + "\r\n";
    }
    header += separatorLine + "\r\n";
    header += std::string(65, ' ') + date + "\r\n";
    header += comment + "\r\n";
    return header;
}

// The header of a preview of the window as it opens: no field text, "----" and 【】.
inline std::string initialHeaderBytes(const std::string& date) {
    return headerBytes(std::string(76, '-'), "\x81\x79", "\x81\x7A", {}, date);
}

} // namespace zettori::test
