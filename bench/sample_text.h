#pragma once

#include <cstddef>
#include <string>

namespace zettori::bench {

// Read-me text as people write it: kanji, kana, half-width katakana and ASCII in CR LF lines,
// at least size bytes of it in code page 932, ending with a whole line, the same on every run.
std::string japaneseReadme(std::size_t size);

// The same amount of plain ASCII read-me text.
std::string asciiReadme(std::size_t size);

// Read-me text of kanji and kana alone, two bytes a character.
std::string japaneseOnlyReadme(std::size_t size);

// Read-me text of half-width katakana alone, one byte a character.
std::string katakanaReadme(std::size_t size);

// Japanese read-me text whose lines end in CR LF or, now and then, in a lone CR.
std::string japaneseReadmeWithLoneCr(std::size_t size);

} // namespace zettori::bench
