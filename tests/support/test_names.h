#pragma once

#include <cctype>
#include <string>

namespace zettori::test {

// A row's description as GoogleTest takes it for a test's name: letters, digits and "_" only.
inline std::string testNameOf(std::string description) {
    for (char& c : description) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return description;
}

} // namespace zettori::test
