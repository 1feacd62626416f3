#pragma once

#include <cstdint>
#include <string>

namespace zettori {

// A number in decimal digits, as the windows show numbers.
inline std::u16string decimalText(std::uintmax_t number) {
    const std::string digits = std::to_string(number);
    return {digits.begin(), digits.end()};
}

} // namespace zettori
