#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zettori::bench {

// Read-me text as people write it: kanji, kana, half-width katakana and ASCII in CR LF lines,
// at least size bytes of it in code page 932, ending with a whole line, the same on every run.
std::string japaneseReadme(std::size_t size);

// Read-me text as an author writes it, each line new: phrases of kana and kanji drawn from all of
// the first level's kanji, file names, versions and English words in ASCII, words of half-width
// katakana, now and then a mark or a full-width space at a line's start, in CR LF lines of 40 to
// 120 bytes, at least size bytes of it in code page 932, the same for the same seed.
std::string realisticReadme(std::size_t size, std::uint64_t seed);

// The same amount of plain ASCII read-me text.
std::string asciiReadme(std::size_t size);

// Read-me text of kanji and kana alone, two bytes a character.
std::string japaneseOnlyReadme(std::size_t size);

// Read-me text of half-width katakana alone, one byte a character.
std::string katakanaReadme(std::size_t size);

// What the characters of a word are: ASCII letters, half-width katakana, kanji and kana of two
// bytes, or one of the three chosen anew for every word.
enum class WordKind { Ascii, Katakana, Japanese, Mixed };

// How many characters a word has, at least and at most.
struct WordLength {
    std::size_t shortest;
    std::size_t longest;
};

// Read-me text whose kind of character changes every few bytes: words of that kind and length,
// separated by half-width spaces, in CR LF lines of 5 to 12 words, at least size bytes of it.
std::string wordsReadme(std::size_t size, WordKind kind, WordLength length);

} // namespace zettori::bench
