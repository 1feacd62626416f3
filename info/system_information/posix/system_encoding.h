#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zettori::info {

// Text of bytes in the locale's encoding, and back, without losing a byte: a byte that makes no
// character there becomes the lone surrogate U+DC80 to U+DCFF that no decoding gives, and turns
// back into the same byte. File names need not be valid in any encoding.
std::u16string textOfSystemBytes(std::string_view bytes);

// Nothing when the text holds a character the locale's encoding cannot hold.
std::optional<std::string> systemBytesOfText(std::u16string_view text);

} // namespace zettori::info
