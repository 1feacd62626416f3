#include "cp932.h"

#include "cp932_passes.h"
#include "cp932_tables.h"
#include "platform/codepage.h"
#include "utf16.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace zettori {

namespace {

using platform::isLeadByte;

// ASCII is itself in code page 932 in both directions, so runs of it are copied eight or sixteen
// at a time without the tables; half-width katakana are looked up eight at a time, and other
// runs of characters of one width four at a time. The copies go through local arrays, which the
// compiler turns into a few vector instructions, since the bytes read and the units written
// might otherwise overlap.
constexpr std::size_t kLongStep = 16;
constexpr std::size_t kStep = 8;
constexpr std::uint64_t kEveryByte = 0x0101010101010101u;
constexpr std::uint64_t kEveryUnit = 0x0001000100010001u;
constexpr std::uint64_t kHighBits = 0x80 * kEveryByte;

template <typename Unit, std::size_t count> std::array<Unit, count> load(const Unit* units) {
    std::array<Unit, count> loaded;
    std::memcpy(loaded.data(), units, sizeof(loaded));
    return loaded;
}

template <typename Unit, std::size_t count>
void store(const std::array<Unit, count>& units, Unit* out) {
    std::memcpy(out, units.data(), sizeof(units));
}

std::uint64_t word(const void* units) {
    std::uint64_t loaded;
    std::memcpy(&loaded, units, sizeof(loaded));
    return loaded;
}

// Whether a word of ASCII bytes holds a CR.
bool holdsCr(std::uint64_t ascii) {
    const std::uint64_t zeroWhereCr = ascii ^ (kEveryByte * '\r');
    return ((zeroWhereCr - kEveryByte) & ~zeroWhereCr & kHighBits) != 0;
}

// How many bytes of a word, from its first, come before the first whose high bit is set in
// stops.
std::size_t bytesBefore(std::uint64_t stops) {
    if (stops == 0) {
        return sizeof(stops);
    }
    return static_cast<std::size_t>(std::endian::native == std::endian::little
                                        ? std::countr_zero(stops)
                                        : std::countl_zero(stops)) /
           8;
}

// How many bytes at the start of a word are A0 to DF, 101 or 110 in their top bits: cells of one
// byte that no lead byte starts.
std::size_t leadingSingleByteCells(std::uint64_t bytes) {
    const std::uint64_t cells = bytes & ((bytes ^ (bytes << 1)) << 1) & kHighBits;
    return bytesBefore(~cells & kHighBits);
}

// Copies the next count bytes as units if they are ASCII and, where line breaks change, none is
// a CR.
template <LineBreaks breaks, std::size_t count>
bool copiedAscii(const unsigned char* in, char16_t* out) {
    for (std::size_t i = 0; i < count; i += 8) {
        const std::uint64_t bytes = word(in + i);
        if ((bytes & kHighBits) != 0 || (breaks != LineBreaks::AsCharacters && holdsCr(bytes))) {
            return false;
        }
    }
    const auto bytes = load<unsigned char, count>(in);
    std::array<char16_t, count> units;
    std::copy(bytes.begin(), bytes.end(), units.begin());
    store(units, out);
    return true;
}

// Copies the next count units as bytes if they are ASCII.
template <std::size_t count> bool copiedAscii(const char16_t* in, char* out) {
    for (std::size_t i = 0; i < count; i += 4) {
        if ((word(in + i) & (0xFF80 * kEveryUnit)) != 0) {
            return false;
        }
    }
    const auto units = load<char16_t, count>(in);
    std::array<char, count> bytes;
    std::transform(units.begin(), units.end(), bytes.begin(),
                   [](char16_t unit) { return static_cast<char>(unit); });
    store(bytes, out);
    return true;
}

// Where a pass over part of a text stopped, in its input and in its output.
template <typename In, typename Out> struct Progress {
    const In* in;
    Out* out;
};

// Decodes while in is before stop; the last character may take bytes up to end.
template <LineBreaks breaks>
Progress<unsigned char, char16_t> decodePart(const unsigned char* in, const unsigned char* stop,
                                             const unsigned char* end, char16_t* out) {
    const Cp932DecodeTable& table = cp932DecodeTable();
    while (in < stop) {
        const unsigned char b = *in;
        const auto room = static_cast<std::size_t>(end - in);
        if (b < 0x80) {
            if (room >= kLongStep && copiedAscii<breaks, kLongStep>(in, out)) {
                in += kLongStep;
                out += kLongStep;
            } else if (room >= kStep && copiedAscii<breaks, kStep>(in, out)) {
                in += kStep;
                out += kStep;
            } else if (breaks != LineBreaks::AsCharacters && b == '\r') {
                const bool crLf = room > 1 && in[1] == '\n';
                if (breaks == LineBreaks::OfLines) {
                    *out++ = u'\r';
                }
                *out++ = u'\n';
                in += crLf ? 2 : 1;
            } else {
                *out++ = b;
                ++in;
            }
        } else if (isLeadByte(b) && room >= 4 && isLeadByte(in[2])) {
            // Two two-byte characters at a time, the usual run of Japanese text.
            const char16_t first = table.twoBytes[b - 0x80][in[1]];
            const char16_t second = table.twoBytes[in[2] - 0x80][in[3]];
            if (first != kReplacementCharacter && second != kReplacementCharacter) [[likely]] {
                out[0] = first;
                out[1] = second;
                out += 2;
                in += 4;
            } else {
                *out++ = first;
                in += first != kReplacementCharacter ? 2 : 1;
            }
        } else if (isLeadByte(b) && room > 1) {
            const char16_t c = table.twoBytes[b - 0x80][in[1]];
            *out++ = c;
            // A branch rather than a computed step, so that the next character need not wait
            // for this one's lookup.
            if (c != kReplacementCharacter) [[likely]] {
                in += 2;
            } else {
                ++in;
            }
        } else if (b >= 0xA0 && b <= 0xDF && room >= kStep) {
            // The whole word is looked up, and the step goes on by the run of such cells at its
            // start; the next step writes over the rest, and the output has room for it, since
            // no byte gives more than one unit.
            const auto bytes = load<unsigned char, kStep>(in);
            std::array<char16_t, kStep> units;
            std::transform(bytes.begin(), bytes.end(), units.begin(),
                           [&table](unsigned char single) { return table.singleBytes[single]; });
            store(units, out);
            const std::size_t singles = leadingSingleByteCells(word(in));
            in += singles;
            out += singles;
        } else {
            *out++ = table.singleBytes[b];
            ++in;
        }
    }
    return {in, out};
}

// Reports the character at in that code page 932 cannot hold, a surrogate pair as one, and
// returns where the next one starts.
const char16_t* reject(const char16_t* in, const char16_t* begin, const char16_t* end,
                       std::vector<UnencodableCharacter>& unencodable) {
    const auto offset = static_cast<std::size_t>(in - begin);
    if (isHighSurrogate(in[0]) && end - in > 1 && isLowSurrogate(in[1])) {
        unencodable.push_back({offset, pairedCharacter(in[0], in[1])});
        return in + 2;
    }
    unencodable.push_back({offset, in[0]});
    return in + 1;
}

// Writes the cells of the next count units if they all have one byte or all two, and returns
// how many bytes that is; none if they do not. A unit without a cell is neither: a surrogate, or
// a break of the box, which no cell reads as.
template <std::size_t count>
std::size_t cellsOfOneWidth(const Cp932EncodeTable& table, const char16_t* in, char* out) {
    const auto units = load<char16_t, count>(in);
    std::array<std::uint16_t, count> cells;
    std::transform(units.begin(), units.end(), cells.begin(),
                   [&table](char16_t unit) { return table.cells[unit]; });
    if (std::all_of(cells.begin(), cells.end(), [](std::uint16_t cell) { return cell <= 0xFF; })) {
        std::array<char, count> bytes;
        std::transform(cells.begin(), cells.end(), bytes.begin(),
                       [](std::uint16_t cell) { return static_cast<char>(cell); });
        store(bytes, out);
        return count;
    }
    if (std::all_of(cells.begin(), cells.end(), [](std::uint16_t cell) {
            return cell > 0xFF && cell != Cp932EncodeTable::kNoCell;
        })) {
        std::array<char, 2 * count> bytes;
        for (std::size_t i = 0; i < count; ++i) {
            bytes[2 * i] = static_cast<char>(cells[i] >> 8);
            bytes[2 * i + 1] = static_cast<char>(cells[i]);
        }
        store(bytes, out);
        return 2 * count;
    }
    return 0;
}

// Encodes while in is before stop; the last character may take units up to end.
template <LineBreaks breaks>
Progress<char16_t, char> encodePart(const char16_t* begin, const char16_t* in, const char16_t* stop,
                                    const char16_t* end, char* out,
                                    std::vector<UnencodableCharacter>& unencodable) {
    constexpr std::size_t kCells = kStep / 2;
    const Cp932EncodeTable& table = cp932EncodeTable();
    while (in < stop) {
        const char16_t c = *in;
        const auto room = static_cast<std::size_t>(end - in);
        std::size_t written = 0;
        if (c < 0x80) {
            if (room >= kLongStep && copiedAscii<kLongStep>(in, out)) {
                in += kLongStep;
                out += kLongStep;
            } else if (room >= kStep && copiedAscii<kStep>(in, out)) {
                in += kStep;
                out += kStep;
            } else {
                *out++ = static_cast<char>(c);
                ++in;
            }
        } else if (breaks == LineBreaks::OfTheBox && (c == u'\u2029' || c == u'\u2028')) {
            *out++ = '\r';
            *out++ = '\n';
            ++in;
        } else if (room >= kCells && (written = cellsOfOneWidth<kCells>(table, in, out)) != 0) {
            in += kCells;
            out += written;
        } else if (const std::uint16_t cell = table.cells[c]; cell == Cp932EncodeTable::kNoCell) {
            in = reject(in, begin, end, unencodable);
            *out++ = '?';
        } else if (cell > 0xFF) {
            out[0] = static_cast<char>(cell >> 8);
            out[1] = static_cast<char>(cell);
            out += 2;
            ++in;
        } else {
            *out++ = static_cast<char>(cell);
            ++in;
        }
    }
    return {in, out};
}

// The strings are filled in parts through a buffer that stays in the cache, so that their own
// memory is written once, and never cleared first as resizing would.
constexpr std::size_t kPart = 2048;

template <LineBreaks breaks> void appendDecoded(std::string_view bytes, std::u16string& text) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = in + bytes.size();
    // A part may end inside a character or a run looked at whole, and finish it; a lone CR of a
    // line gives two units.
    std::array<char16_t, (breaks == LineBreaks::OfLines ? 2 : 1) * (kPart + kLongStep)> buffer;
    while (in != end) {
        const auto part =
            decodePart<breaks>(in, in + std::min<std::size_t>(kPart, end - in), end, buffer.data());
        text.append(buffer.data(), part.out);
        in = part.in;
    }
}

template <LineBreaks breaks> void appendEncoded(std::u16string_view text, EncodedText& encoded) {
    const char16_t* const begin = text.data();
    const char16_t* const end = begin + text.size();
    // A part may end inside a surrogate pair or a run looked at whole, and finish it.
    std::array<char, 2 * (kPart + kLongStep)> buffer;
    for (const char16_t* in = begin; in != end;) {
        const auto part = encodePart<breaks>(begin, in, in + std::min<std::size_t>(kPart, end - in),
                                             end, buffer.data(), encoded.unencodable);
        encoded.bytes.append(buffer.data(), part.out);
        in = part.in;
    }
}

} // namespace

char16_t* decodeBoxLinesInto(std::string_view bytes, char16_t* out) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = in + bytes.size();
    return decodePart<LineBreaks::OfTheBox>(in, end, end, out).out;
}

void appendEncodedCp932(std::u16string_view text, EncodedText& encoded, LineBreaks breaks) {
    // Each unit gives at most two bytes; the two more are for a line end a writer may add.
    encoded.bytes.reserve(encoded.bytes.size() + 2 * text.size() + 2);
    breaks == LineBreaks::OfTheBox ? appendEncoded<LineBreaks::OfTheBox>(text, encoded)
                                   : appendEncoded<LineBreaks::AsCharacters>(text, encoded);
}

std::u16string decodeCp932(std::string_view bytes) {
    std::u16string text;
    appendDecodedCp932(bytes, text);
    return text;
}

void appendDecodedCp932(std::string_view bytes, std::u16string& text, LineBreaks breaks) {
    // Each byte gives at most one unit, but for a lone CR of a line; the two more are for a line
    // end a reader may add.
    text.reserve(text.size() + bytes.size() + 2);
    switch (breaks) {
    case LineBreaks::AsCharacters:
        appendDecoded<LineBreaks::AsCharacters>(bytes, text);
        break;
    case LineBreaks::OfLines:
        appendDecoded<LineBreaks::OfLines>(bytes, text);
        break;
    case LineBreaks::OfTheBox:
        appendDecoded<LineBreaks::OfTheBox>(bytes, text);
        break;
    }
}

void appendDecodedCp932(std::string_view bytes, std::u16string& text) {
    appendDecodedCp932(bytes, text, LineBreaks::AsCharacters);
}

bool endsWithLineEnd(std::string_view bytes) {
    return bytes.ends_with('\r') || bytes.ends_with("\r\n");
}

EncodedText encodeCp932(std::u16string_view text) {
    EncodedText encoded;
    appendEncodedCp932(text, encoded, LineBreaks::AsCharacters);
    return encoded;
}

} // namespace zettori
