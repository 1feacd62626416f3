#include "cp932.h"

#include "cp932_passes.h"
#include "cp932_tables.h"
#include "platform/codepage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace zettori {

namespace {

using platform::isLeadByte;

constexpr char16_t kReplacementCharacter = u'\uFFFD';

// ASCII is itself in code page 932 in both directions, so runs of it are copied sixteen bytes
// or eight units at a time without the tables. The copies go through local arrays, which the
// compiler turns into a few vector instructions, since the bytes read and the units written
// might otherwise overlap.
constexpr std::size_t kAsciiStep = 16;
constexpr std::uint64_t kNonAsciiBytes = 0x8080808080808080u;
constexpr std::uint64_t kNonAsciiUnits = 0xFF80FF80FF80FF80u;
constexpr std::uint64_t kEveryByte = 0x0101010101010101u;

template <typename Unit, std::size_t count> std::array<Unit, count> load(const Unit* units) {
    std::array<Unit, count> loaded;
    std::memcpy(loaded.data(), units, sizeof(loaded));
    return loaded;
}

std::uint64_t word(const void* units) {
    std::uint64_t loaded;
    std::memcpy(&loaded, units, sizeof(loaded));
    return loaded;
}

// Whether a word of ASCII bytes holds a CR.
bool holdsCr(std::uint64_t ascii) {
    const std::uint64_t zeroWhereCr = ascii ^ (kEveryByte * '\r');
    return ((zeroWhereCr - kEveryByte) & ~zeroWhereCr & kNonAsciiBytes) != 0;
}

// Copies the next kAsciiStep bytes as units if they are ASCII, and for the box none is a CR.
template <LineBreaks breaks> bool copiedAscii(const unsigned char* in, char16_t* out) {
    const std::uint64_t first = word(in);
    const std::uint64_t second = word(in + 8);
    if (((first | second) & kNonAsciiBytes) != 0 ||
        (breaks == LineBreaks::OfTheBox && (holdsCr(first) || holdsCr(second)))) {
        return false;
    }
    const auto bytes = load<unsigned char, kAsciiStep>(in);
    std::array<char16_t, kAsciiStep> units;
    for (std::size_t i = 0; i < kAsciiStep; ++i) {
        units[i] = bytes[i];
    }
    std::memcpy(out, units.data(), sizeof(units));
    return true;
}

// Copies the next kAsciiStep / 2 units as bytes if they are ASCII.
bool copiedAscii(const char16_t* in, char* out) {
    if (((word(in) | word(in + 4)) & kNonAsciiUnits) != 0) {
        return false;
    }
    const auto units = load<char16_t, kAsciiStep / 2>(in);
    std::array<char, kAsciiStep / 2> bytes;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(units[i]);
    }
    std::memcpy(out, bytes.data(), sizeof(bytes));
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
        if (b < 0x80) {
            if (static_cast<std::size_t>(end - in) >= kAsciiStep && copiedAscii<breaks>(in, out)) {
                in += kAsciiStep;
                out += kAsciiStep;
            } else if (breaks == LineBreaks::OfTheBox && b == '\r') {
                *out++ = u'\n';
                in += end - in > 1 && in[1] == '\n' ? 2 : 1;
            } else {
                *out++ = b;
                ++in;
            }
        } else if (isLeadByte(b) && end - in > 1) {
            const char16_t c = table.twoBytes[b - 0x80][in[1]];
            *out++ = c;
            // A branch rather than a computed step, so that the next character need not wait
            // for this one's lookup.
            if (c != kReplacementCharacter) [[likely]] {
                in += 2;
            } else {
                ++in;
            }
        } else {
            *out++ = table.singleBytes[b];
            ++in;
        }
    }
    return {in, out};
}

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Reports the character at in that code page 932 cannot hold, a surrogate pair as one, and
// returns where the next one starts.
const char16_t* reject(const char16_t* in, const char16_t* begin, const char16_t* end,
                       std::vector<UnencodableCharacter>& unencodable) {
    const auto offset = static_cast<std::size_t>(in - begin);
    if (isHighSurrogate(in[0]) && end - in > 1 && isLowSurrogate(in[1])) {
        unencodable.push_back(
            {offset, 0x10000 + ((char32_t(in[0]) - 0xD800) << 10) + (char32_t(in[1]) - 0xDC00)});
        return in + 2;
    }
    unencodable.push_back({offset, in[0]});
    return in + 1;
}

// Encodes while in is before stop; the last character may take units up to end.
template <LineBreaks breaks>
Progress<char16_t, char> encodePart(const char16_t* begin, const char16_t* in, const char16_t* stop,
                                    const char16_t* end, char* out,
                                    std::vector<UnencodableCharacter>& unencodable) {
    const Cp932EncodeTable& table = cp932EncodeTable();
    while (in < stop) {
        const char16_t c = *in;
        if (c < 0x80) {
            if (static_cast<std::size_t>(end - in) >= kAsciiStep / 2 && copiedAscii(in, out)) {
                in += kAsciiStep / 2;
                out += kAsciiStep / 2;
            } else {
                *out++ = static_cast<char>(c);
                ++in;
            }
        } else if (breaks == LineBreaks::OfTheBox && (c == u'\u2029' || c == u'\u2028')) {
            *out++ = '\r';
            *out++ = '\n';
            ++in;
        } else if (const std::uint16_t cell = table.cells[c]; cell != Cp932EncodeTable::kNoCell) {
            // Both bytes are stored either way; a one-byte cell's second is written over next.
            const bool twoBytes = cell > 0xFF;
            out[0] = static_cast<char>(twoBytes ? cell >> 8 : cell);
            out[1] = static_cast<char>(cell);
            out += twoBytes ? 2 : 1;
            ++in;
        } else {
            in = reject(in, begin, end, unencodable);
            *out++ = '?';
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
    // A part may end inside a character or a run of ASCII and finish it.
    std::array<char16_t, kPart + kAsciiStep> buffer;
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
    // A part may end inside a surrogate pair or a run of ASCII and finish it, and a one-byte
    // cell stores a byte more.
    std::array<char, 2 * kPart + kAsciiStep + 1> buffer;
    for (const char16_t* in = begin; in != end;) {
        const auto part = encodePart<breaks>(begin, in, in + std::min<std::size_t>(kPart, end - in),
                                             end, buffer.data(), encoded.unencodable);
        encoded.bytes.append(buffer.data(), part.out);
        in = part.in;
    }
}

} // namespace

char16_t* decodeCp932Into(std::string_view bytes, char16_t* out, LineBreaks breaks) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = in + bytes.size();
    return breaks == LineBreaks::OfTheBox
               ? decodePart<LineBreaks::OfTheBox>(in, end, end, out).out
               : decodePart<LineBreaks::AsCharacters>(in, end, end, out).out;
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

void appendDecodedCp932(std::string_view bytes, std::u16string& text) {
    // Each byte gives at most one unit; the two more are for a line end a reader may add.
    text.reserve(text.size() + bytes.size() + 2);
    appendDecoded<LineBreaks::AsCharacters>(bytes, text);
}

EncodedText encodeCp932(std::u16string_view text) {
    EncodedText encoded;
    appendEncodedCp932(text, encoded, LineBreaks::AsCharacters);
    return encoded;
}

} // namespace zettori
