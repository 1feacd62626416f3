#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace zettori::test {

namespace detail {

inline constexpr std::size_t kBytesAround = 16;

// A run of bytes in hex, then as text with everything but printable ASCII escaped.
inline std::string dumpOf(std::string_view bytes, std::size_t from) {
    const std::string_view shown = bytes.substr(std::min(from, bytes.size()), 2 * kBytesAround);
    std::string hex;
    std::string text;
    for (const char c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        char piece[8];
        std::snprintf(piece, sizeof piece, "%02X ", byte);
        hex += piece;
        if (c == '\r' || c == '\n') {
            text += c == '\r' ? "\\r" : "\\n";
        } else if (byte >= 0x20 && byte < 0x7F) {
            text += c;
        } else {
            std::snprintf(piece, sizeof piece, "\\x%02X", byte);
            text += piece;
        }
    }
    return hex + " \"" + text + "\"";
}

} // namespace detail

// Where two files' bytes first differ, and the bytes around that place on both sides, so that a
// failing comparison shows what differs rather than only that something does.
inline std::string byteDifference(std::string_view actual, std::string_view expected) {
    const auto [actualEnd, expectedEnd] =
        std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    const auto offset = static_cast<std::size_t>(actualEnd - actual.begin());
    const std::string_view before = actual.substr(0, offset);
    const auto line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lastBreak = before.rfind('\n');
    const std::size_t column =
        offset - (lastBreak == std::string_view::npos ? 0 : lastBreak + 1) + 1;
    const std::size_t from = offset > detail::kBytesAround ? offset - detail::kBytesAround : 0;
    return "the bytes differ first at offset " + std::to_string(offset) + " (line " +
           std::to_string(line) + ", column " + std::to_string(column) + "); " +
           std::to_string(actual.size()) + " bytes, " + std::to_string(expected.size()) +
           " expected; from offset " + std::to_string(from) +
           ":\n   Actual: " + detail::dumpOf(actual, from) +
           "\n Expected: " + detail::dumpOf(expected, from);
}

} // namespace zettori::test

// A comparison of a file's bytes in a Qt test that shows both sides where they first differ.
#define COMPARE_BYTES(actual, expected)                                                            \
    do {                                                                                           \
        const std::string actualBytes_{actual};                                                    \
        const std::string expectedBytes_{expected};                                                \
        QVERIFY2(actualBytes_ == expectedBytes_,                                                   \
                 zettori::test::byteDifference(actualBytes_, expectedBytes_).c_str());             \
    } while (false)
