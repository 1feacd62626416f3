#include "text/cp932.h"

#include "text/cp932_passes.h"
#include "text/cp932_tables.h"
#include "text/platform/cp932_bytes.h"
#include "text/utf16.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <numeric>
#include <optional>

namespace zettori {

namespace {

// Text is converted in blocks of sixteen bytes or units where it can be. ASCII is itself in
// code page 932 in both directions, so a block of it is copied without the tables; other blocks
// look up every character, with its width and where it starts taken from bit masks of the whole
// block rather than from the character before it, so that text which changes between ASCII,
// half-width katakana and two-byte characters every few bytes runs without a branch for each
// character. A block the masks cannot describe (a byte that makes no character, a character code
// page 932 cannot hold) is converted a character at a time. The
// copies go through local arrays, which the compiler turns into a few vector instructions, since
// the bytes read and the units written might otherwise overlap.
constexpr std::size_t kBlock = 16;
constexpr std::uint64_t kEveryByte = 0x0101010101010101u;
constexpr std::uint64_t kEveryUnit = 0x0001000100010001u;
constexpr std::uint64_t kHighBits = 0x80 * kEveryByte;
constexpr std::uint64_t kLowBits = 0x7F * kEveryByte;
constexpr std::uint32_t kBlockBits = (1u << kBlock) - 1;
constexpr std::uint32_t kEvenBits = 0x55555555u;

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

// Eight bytes with the first as the lowest, whatever the machine's order; the compiler makes one
// load of it.
constexpr std::uint64_t littleEndianWord(const unsigned char* bytes) {
    std::uint64_t loaded = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        loaded |= std::uint64_t{bytes[i]} << (8 * i);
    }
    return loaded;
}

// The high bit of each byte of a word set where that byte is zero.
constexpr std::uint64_t zeroBytes(std::uint64_t bytes) {
    return ~(((bytes & kLowBits) + kLowBits) | bytes) & kHighBits;
}

constexpr std::uint64_t bytesEqualTo(std::uint64_t bytes, unsigned char b) {
    return zeroBytes(bytes ^ (kEveryByte * b));
}

// The high bit of each byte of a word set where that byte is a lead byte. The lead bytes, 81 to
// 9F and E0 to FC, are those with the high bit whose low seven bits are 21 to 5C once bit 20 is
// flipped, a range that two additions test without a carry from one byte to the next.
constexpr std::uint64_t leadBytes(std::uint64_t bytes) {
    const std::uint64_t low = (bytes ^ (0x20 * kEveryByte)) & kLowBits;
    const std::uint64_t atLeast21 = low + (0x80 - 0x21) * kEveryByte;
    const std::uint64_t atLeast5D = low + (0x80 - 0x5D) * kEveryByte;
    return bytes & atLeast21 & ~atLeast5D & kHighBits;
}

// The high bits of a little-endian word's bytes as bits 0 to 7, the first byte's lowest.
constexpr std::uint32_t packedHighBits(std::uint64_t highBits) {
    return static_cast<std::uint32_t>(((highBits >> 7) * 0x0102040810204080u) >> 56);
}

constexpr bool leadBytesAsThePlatformSays() {
    for (unsigned b = 0; b < 256; ++b) {
        const std::uint64_t bytes = kEveryByte * b;
        if ((leadBytes(bytes) == kHighBits) != isLeadByte(static_cast<unsigned char>(b)) ||
            (leadBytes(bytes) != 0 && leadBytes(bytes) != kHighBits)) {
            return false;
        }
    }
    return true;
}
static_assert(leadBytesAsThePlatformSays());

constexpr std::size_t kWords = kBlock / 8;
// The high bits of every other byte of a word from the first, where the lead bytes of two-byte
// characters stand.
constexpr std::uint64_t kEvenBytes = 0x0080008000800080u;

// A block of kBlock bytes as little-endian words, and the high bit of each of its bytes set where
// it has the value of a lead byte, which a trail byte may also have.
struct Block {
    explicit Block(const unsigned char* in) {
        for (std::size_t i = 0; i < kWords; ++i) {
            words[i] = littleEndianWord(in + 8 * i);
            leadBytes[i] = zettori::leadBytes(words[i]);
        }
    }

    std::array<std::uint64_t, kWords> words;
    std::array<std::uint64_t, kWords> leadBytes;
};

// Bit i set where byte i of the block has its high bit set in highBits.
std::uint32_t bitsOf(const std::array<std::uint64_t, kWords>& highBits) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < kWords; ++i) {
        bits |= packedHighBits(highBits[i]) << (8 * i);
    }
    return bits;
}

std::array<std::uint64_t, kWords> highBitsWhereEqual(const Block& block, unsigned char b) {
    std::array<std::uint64_t, kWords> equal;
    std::transform(block.words.begin(), block.words.end(), equal.begin(),
                   [b](std::uint64_t bytes) { return bytesEqualTo(bytes, b); });
    return equal;
}

std::uint32_t bytesEqualTo(const Block& block, unsigned char b) {
    return bitsOf(highBitsWhereEqual(block, b));
}

std::uint64_t anyOf(const std::array<std::uint64_t, kWords>& words) {
    return std::accumulate(words.begin(), words.end(), std::uint64_t{0}, std::bit_or<>());
}

bool isAscii(const Block& block) {
    return (anyOf(block.words) & kHighBits) == 0;
}

bool holdsLeadBytes(const Block& block) {
    return anyOf(block.leadBytes) != 0;
}

// Whether every other byte from the first has the value of a lead byte, so that the block is
// eight two-byte characters, if they are characters.
bool isTwoByteCharacters(const Block& block) {
    return std::all_of(block.leadBytes.begin(), block.leadBytes.end(),
                       [](std::uint64_t leads) { return (leads & kEvenBytes) == kEvenBytes; });
}

// Whether a block holds a CR that reading changes.
template <LineBreaks breaks> bool holdsLineEnd(const Block& block) {
    return breaks != LineBreaks::AsCharacters && anyOf(highBitsWhereEqual(block, '\r')) != 0;
}

// Which of the bytes that may be lead bytes are, in a block that starts with a character: a run
// of them starts with a lead byte, and each lead byte's trail byte comes next, so every other
// byte of the run from its start is one. Adding the run's first bit to it carries through the
// whole run, which so picks out the runs that start on an even bit and those on an odd one.
constexpr std::uint32_t leadsOf(std::uint32_t leadBytes) {
    const std::uint32_t runStarts = leadBytes & ~(leadBytes << 1);
    const std::uint32_t evenRuns = leadBytes & ~(leadBytes + (runStarts & kEvenBits));
    const std::uint32_t oddRuns = leadBytes & ~(leadBytes + (runStarts & ~kEvenBits));
    return (evenRuns & kEvenBits) | (oddRuns & ~kEvenBits);
}
static_assert(leadsOf(0b0111) == 0b0101 && leadsOf(0b1110) == 0b1010 &&
              leadsOf(0b1101'1011) == 0b0100'1001 && leadsOf(0xFFFF) == 0x5555);

// Where a pass over part of a text stopped, in its input and in its output.
template <typename In, typename Out> struct Progress {
    const In* in;
    Out* out;
};

using Decoded = Progress<unsigned char, char16_t>;

// Decodes the one character at, which may take bytes up to end.
template <LineBreaks breaks>
Decoded decodeCharacter(const Cp932DecodeTable& table, Decoded at, const unsigned char* end) {
    const unsigned char b = *at.in;
    if (breaks != LineBreaks::AsCharacters && b == '\r') {
        const bool crLf = end - at.in > 1 && at.in[1] == '\n';
        *at.out++ = u'\n';
        return {at.in + (crLf ? 2 : 1), at.out};
    }
    if (isLeadByte(b) && end - at.in > 1) {
        const char16_t c = table.withNextByte[b][at.in[1]];
        *at.out++ = c;
        return {at.in + (c != kReplacementCharacter ? 2 : 1), at.out};
    }
    *at.out++ = table.singleBytes[b];
    return {at.in + 1, at.out};
}

// Decodes a block of kBlock bytes without lead bytes or CRs of the box among them.
void decodeSingleBytes(const Cp932DecodeTable& table, const unsigned char* in, char16_t* out) {
    const auto bytes = load<unsigned char, kBlock>(in);
    std::array<char16_t, kBlock> units;
    std::transform(bytes.begin(), bytes.end(), units.begin(),
                   [&table](unsigned char single) { return table.singleBytes[single]; });
    store(units, out);
}

// Decodes a block of eight two-byte characters and moves at past it, if each is one.
bool decodedTwoByteCharacters(const Cp932DecodeTable& table, Decoded& at) {
    std::array<char16_t, kBlock / 2> units;
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i] = table.withNextByte[at.in[2 * i]][at.in[2 * i + 1]];
    }
    if (std::find(units.begin(), units.end(), kReplacementCharacter) != units.end()) {
        return false;
    }
    store(units, at.out);
    at = {at.in + kBlock, at.out + units.size()};
    return true;
}

// Decodes the characters that start in the block at, the last of which may take the byte after
// it, and returns where the next block starts; none if some byte there makes no character. Every
// byte of the block is looked up and its unit written, and out moves on only past those where a
// character starts, so that the loop runs the same sixteen steps whatever the characters are; a
// unit written past the last character stays within the block's room, and the next one writes
// over it. The CRs of the box are put right afterwards, in the few blocks that hold one, at the
// unit of each: the number of characters that start before it.
template <LineBreaks breaks>
bool decodedBlock(const Cp932DecodeTable& table, Decoded& at, const Block& block) {
    const std::uint32_t leads = leadsOf(bitsOf(block.leadBytes));
    std::uint32_t skipped = leads << 1;
    std::uint32_t crs = 0;
    if constexpr (breaks == LineBreaks::OfTheBox) {
        crs = bytesEqualTo(block, '\r');
        const std::uint32_t lfs = bytesEqualTo(block, '\n') | std::uint32_t{at.in[kBlock] == '\n'}
                                                                  << kBlock;
        skipped |= (crs << 1) & lfs;
    }
    const std::uint32_t starts = ~skipped & kBlockBits;
    bool undefined = false;
    char16_t* out = at.out;
    for (std::size_t i = 0; i < kBlock; ++i) {
        const char16_t c = table.withNextByte[at.in[i]][at.in[i + 1]];
        const bool start = (starts >> i) & 1;
        undefined |= start && c == kReplacementCharacter;
        *out = c;
        out += start;
    }
    if (undefined) {
        return false;
    }
    for (std::uint32_t left = crs & starts; left != 0; left &= left - 1) {
        const int cr = std::countr_zero(left);
        at.out[std::popcount(starts & ((1u << cr) - 1))] = u'\n';
    }
    at = {at.in + kBlock + (skipped >> kBlock), out};
    return true;
}

// Decodes the block at a character at a time; the last character may take bytes up to end.
template <LineBreaks breaks>
Decoded decodeCharacters(const Cp932DecodeTable& table, Decoded at, const unsigned char* end) {
    for (const unsigned char* const blockEnd = at.in + kBlock; at.in < blockEnd;) {
        at = decodeCharacter<breaks>(table, at, end);
    }
    return at;
}

// Decodes while in is before stop; the last character may take bytes up to end.
template <LineBreaks breaks>
Decoded decodePart(const unsigned char* in, const unsigned char* stop, const unsigned char* end,
                   char16_t* out) {
    const Cp932DecodeTable& table = cp932DecodeTable();
    Decoded at{in, out};
    while (at.in < stop) {
        if (static_cast<std::size_t>(end - at.in) <= kBlock) {
            at = decodeCharacter<breaks>(table, at, end);
            continue;
        }
        const Block block(at.in);
        // Only the blocks that hold a line end of the box take the work of reading it.
        if (holdsLineEnd<breaks>(block)) {
            if (!decodedBlock<breaks>(table, at, block)) {
                at = decodeCharacters<breaks>(table, at, end);
            }
        } else if (isAscii(block)) {
            const auto bytes = load<unsigned char, kBlock>(at.in);
            std::array<char16_t, kBlock> units;
            std::copy(bytes.begin(), bytes.end(), units.begin());
            store(units, at.out);
            at = {at.in + kBlock, at.out + kBlock};
        } else if (!holdsLeadBytes(block)) {
            decodeSingleBytes(table, at.in, at.out);
            at = {at.in + kBlock, at.out + kBlock};
        } else if (!(isTwoByteCharacters(block)
                         ? decodedTwoByteCharacters(table, at)
                         : decodedBlock<LineBreaks::AsCharacters>(table, at, block))) {
            at = decodeCharacters<breaks>(table, at, end);
        }
    }
    return at;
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

using Encoded = Progress<char16_t, char>;

// The cell a unit is written as; the breaks of the box, U+2028 and U+2029, as CR LF.
template <LineBreaks breaks> std::uint16_t cellOf(const Cp932EncodeTable& table, char16_t unit) {
    const std::uint16_t cell = table.cells[unit];
    if constexpr (breaks == LineBreaks::OfTheBox) {
        return (unit | 1) == u'\u2029' ? std::uint16_t{'\r' << 8 | '\n'} : cell;
    }
    return cell;
}

// Writes a cell of one byte or two. The second byte is written either way and, for a cell of
// one, written over by the next cell, so that the width is an addition rather than a branch.
char* writeCell(std::uint16_t cell, char* out) {
    const bool twoBytes = cell > 0xFF;
    out[0] = static_cast<char>(twoBytes ? cell >> 8 : cell);
    out[1] = static_cast<char>(cell);
    return out + 1 + static_cast<std::size_t>(twoBytes);
}

// Encodes the one character at, which may take units up to end.
template <LineBreaks breaks>
Encoded encodeCharacter(const Cp932EncodeTable& table, const char16_t* begin, Encoded at,
                        const char16_t* end, std::vector<UnencodableCharacter>& unencodable) {
    const std::uint16_t cell = cellOf<breaks>(table, *at.in);
    if (cell == Cp932EncodeTable::kNoCell) {
        *at.out = '?';
        return {reject(at.in, begin, end, unencodable), at.out + 1};
    }
    return {at.in + 1, writeCell(cell, at.out)};
}

// Encodes the block of kBlock units at, if code page 932 holds every one of them.
template <LineBreaks breaks>
std::optional<Encoded> encodeBlock(const Cp932EncodeTable& table, Encoded at) {
    const auto units = load<char16_t, kBlock>(at.in);
    std::array<std::uint16_t, kBlock> cells;
    std::transform(units.begin(), units.end(), cells.begin(),
                   [&table](char16_t unit) { return cellOf<breaks>(table, unit); });
    if (std::find(cells.begin(), cells.end(), Cp932EncodeTable::kNoCell) != cells.end()) {
        return std::nullopt;
    }
    for (const std::uint16_t cell : cells) {
        at.out = writeCell(cell, at.out);
    }
    return Encoded{at.in + kBlock, at.out};
}

// Whether the block of kBlock units is all ASCII.
bool isAscii(const char16_t* in) {
    std::uint64_t units = 0;
    for (std::size_t i = 0; i < kBlock; i += 4) {
        units |= word(in + i);
    }
    return (units & (0xFF80 * kEveryUnit)) == 0;
}

// Encodes while in is before stop; the last character may take units up to end.
template <LineBreaks breaks>
Encoded encodePart(const char16_t* begin, const char16_t* in, const char16_t* stop,
                   const char16_t* end, char* out, std::vector<UnencodableCharacter>& unencodable) {
    const Cp932EncodeTable& table = cp932EncodeTable();
    Encoded at{in, out};
    while (at.in < stop) {
        if (static_cast<std::size_t>(end - at.in) < kBlock) {
            at = encodeCharacter<breaks>(table, begin, at, end, unencodable);
        } else if (isAscii(at.in)) {
            const auto units = load<char16_t, kBlock>(at.in);
            std::array<char, kBlock> bytes;
            std::transform(units.begin(), units.end(), bytes.begin(),
                           [](char16_t unit) { return static_cast<char>(unit); });
            store(bytes, at.out);
            at = {at.in + kBlock, at.out + kBlock};
        } else if (const auto block = encodeBlock<breaks>(table, at)) {
            at = *block;
        } else {
            for (const char16_t* const blockEnd = at.in + kBlock; at.in < blockEnd;) {
                at = encodeCharacter<breaks>(table, begin, at, end, unencodable);
            }
        }
    }
    return at;
}

// The strings are filled in parts through a buffer that stays in the cache, so that their own
// memory is written once, and never cleared first as resizing would.
constexpr std::size_t kPart = 2048;

template <LineBreaks breaks> void appendDecoded(std::string_view bytes, std::u16string& text) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = in + bytes.size();
    // A part may end inside a character or a run looked at whole, and finish it.
    std::array<char16_t, kPart + kBlock> buffer;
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
    std::array<char, 2 * (kPart + kBlock)> buffer;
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
    // Each byte gives at most one unit; the two more are for a line end a reader may add.
    text.reserve(text.size() + bytes.size() + 2);
    switch (breaks) {
    case LineBreaks::AsCharacters:
        appendDecoded<LineBreaks::AsCharacters>(bytes, text);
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
