/*
 * Turns an InPlaceSave into the bytes of its record and back, and tells which file names are those
 * of records. Names go in as the system's own path units, so a path comes back exactly, even one
 * that is not valid text. recordBytes fixes the order of the fields, and parseRecord and
 * namesOfSpoiltRecord read them back by index, so the three change together. parseRecord takes a
 * record whole or not at all; namesOfSpoiltRecord salvages the names from a damaged one.
 */
#include "files/in_place_save_record.h"

#include "files/content_digest.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace zettori {

namespace {

using Unit = NativeName::value_type;

constexpr std::string_view kPrefix = ".unfinished-save.";
constexpr std::string_view kEarlierKind = "in-place save";
constexpr std::string_view kKind = "in-place save 2";
constexpr std::size_t kLongestNumber = 10; // the decimal digits of a 32-bit number
constexpr std::size_t kEarlierFields = 5;  // kind, target, the backup's two names, new size
constexpr std::size_t kFields = 8;         // and the target's device and number, the digests
constexpr std::size_t kBackupField = 3;
constexpr std::size_t kDigestDigits = 16;

NativeName native(std::string_view ascii) {
    return NativeName(ascii.begin(), ascii.end());
}

bool isDigits(const NativeName& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](Unit unit) { return unit >= '0' && unit <= '9'; });
}

// Each field is its units, least significant byte first, and a zero unit after it.
void appendField(std::string& bytes, const NativeName& field) {
    for (const Unit unit : field) {
        for (std::size_t byte = 0; byte < sizeof(Unit); ++byte) {
            // With two-byte units, 0x3042 is written as 0x42, 0x30. A negative char is
            // sign-extended by the cast, but only its low byte is kept.
            bytes.push_back(static_cast<char>(static_cast<std::uint32_t>(unit) >> (8 * byte)));
        }
    }
    bytes.append(sizeof(Unit), '\0');
}

// The fields of the bytes, each ended by its zero unit; nothing when the last one has none.
std::optional<std::vector<NativeName>> fieldsOf(std::string_view bytes) {
    if (bytes.size() % sizeof(Unit) != 0) {
        return std::nullopt;
    }
    // Every zero unit opens a further field, so complete bytes leave one empty field too many: a 0
    // b 0 yields "a", "b" and "". Empty input yields no fields, which the callers refuse by the
    // count.
    std::vector<NativeName> fields(1);
    for (std::size_t at = 0; at < bytes.size(); at += sizeof(Unit)) {
        std::uint32_t unit = 0;
        for (std::size_t byte = 0; byte < sizeof(Unit); ++byte) {
            unit |= std::uint32_t(static_cast<unsigned char>(bytes[at + byte])) << (8 * byte);
        }
        if (unit == 0) {
            fields.emplace_back();
        } else {
            fields.back().push_back(static_cast<Unit>(unit));
        }
    }
    if (!fields.back().empty()) {
        return std::nullopt;
    }
    fields.pop_back();
    return fields;
}

NativeName hexDigits(const std::vector<std::uint64_t>& digests) {
    NativeName text;
    for (const std::uint64_t digest : digests) {
        // Sixteen digits each, leading zeros kept: 0x2a becomes fourteen zeros and "2a". digestsOf
        // can split the text only because of this fixed width.
        for (int shift = 60; shift >= 0; shift -= 4) {
            text.push_back(static_cast<Unit>("0123456789abcdef"[(digest >> shift) & 0xF]));
        }
    }
    return text;
}

std::optional<std::uint64_t> numberOf(const NativeName& field) {
    if (!isDigits(field)) {
        return std::nullopt;
    }
    const std::string text(field.begin(), field.end());
    std::uint64_t number = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), number);
    // A number past 64 bits, such as 18446744073709551616, is refused here and not wrapped.
    if (problem != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

std::optional<std::vector<std::uint64_t>> digestsOf(const NativeName& field) {
    // An empty field passes and gives no digests, as empty new content needs.
    if (field.size() % kDigestDigits != 0) {
        return std::nullopt;
    }
    std::vector<std::uint64_t> digests;
    for (std::size_t at = 0; at < field.size(); at += kDigestDigits) {
        const std::string text(field.begin() + static_cast<std::ptrdiff_t>(at),
                               field.begin() + static_cast<std::ptrdiff_t>(at + kDigestDigits));
        std::uint64_t digest = 0;
        const auto [end, problem] =
            std::from_chars(text.data(), text.data() + text.size(), digest, 16);
        // After some digits, from_chars stops without an error at a character that is no hex
        // digit, so the end must be compared too.
        if (problem != std::errc() || end != text.data() + text.size()) {
            return std::nullopt;
        }
        digests.push_back(digest);
    }
    return digests;
}

// The identity and digests of a record of this version, which are checked against the size.
bool readIdentityAndDigests(const std::vector<NativeName>& fields, InPlaceSave& save) {
    const std::optional<std::uint64_t> device = numberOf(fields[5]);
    const std::optional<std::uint64_t> file = numberOf(fields[6]);
    std::optional<std::vector<std::uint64_t>> digests = digestsOf(fields[7]);
    // One digest for each block begun: a newSize of kDigestBlock + 1 needs two, a newSize of 0
    // none. save is changed only once everything has passed.
    if (!device || !file || !digests ||
        digests->size() != (save.newSize + kDigestBlock - 1) / kDigestBlock) {
        return false;
    }
    save.identity = platform::FileIdentity{*device, *file};
    save.newDigests = std::move(*digests);
    return true;
}

} // namespace

NativeName saveRecordName(std::uint32_t number) {
    return native(kPrefix) + native(std::to_string(number));
}

bool isSaveRecordName(const NativeName& name) {
    const NativeName prefix = native(kPrefix);
    // The prefix is checked first, since substr throws when the name is shorter than it.
    return name.starts_with(prefix) && name.size() <= prefix.size() + kLongestNumber &&
           isDigits(name.substr(prefix.size()));
}

std::string recordBytes(const InPlaceSave& save) {
    std::string bytes;
    appendField(bytes, native(save.identity ? kKind : kEarlierKind));
    appendField(bytes, save.target.native());
    appendField(bytes, save.backupBeingWritten.native());
    appendField(bytes, save.backup.native());
    appendField(bytes, native(std::to_string(save.newSize)));
    if (save.identity) {
        appendField(bytes, native(std::to_string(save.identity->device)));
        appendField(bytes, native(std::to_string(save.identity->file)));
        appendField(bytes, hexDigits(save.newDigests));
    }
    return bytes;
}

std::optional<InPlaceSave> parseRecord(std::string_view bytes) {
    const std::optional<std::vector<NativeName>> fields = fieldsOf(bytes);
    // Kind and count must agree: a record of the present kind cut right after its fifth field also
    // has five, and is refused by its kind.
    const bool earlier =
        fields && fields->size() == kEarlierFields && (*fields)[0] == native(kEarlierKind);
    if (!earlier && (!fields || fields->size() != kFields || (*fields)[0] != native(kKind))) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> newSize = numberOf((*fields)[4]);
    if (!newSize) {
        return std::nullopt;
    }
    // Braces fill the members in their declared order, so reordering the paths in InPlaceSave
    // would swap them here without a compile error.
    InPlaceSave save{(*fields)[1], (*fields)[2], (*fields)[3], *newSize, {}, {}};
    if (!earlier && !readIdentityAndDigests(*fields, save)) {
        return std::nullopt;
    }
    return save;
}

std::optional<InPlaceSave> namesOfSpoiltRecord(std::string_view bytes) {
    // The fields up to the last one ended, whatever follows.
    std::size_t ended = 0;
    // A unit cut in half at the end is not looked at, so ended is a multiple of the unit's size
    // and fieldsOf accepts the part before it.
    for (std::size_t at = 0; at + sizeof(Unit) <= bytes.size(); at += sizeof(Unit)) {
        if (bytes.substr(at, sizeof(Unit)) == std::string_view("\0\0\0\0", sizeof(Unit))) {
            ended = at + sizeof(Unit);
        }
    }
    const std::optional<std::vector<NativeName>> fields = fieldsOf(bytes.substr(0, ended));
    // A record cut inside the size field still has four ended fields and is accepted; one cut
    // inside the backup's name has three and is not.
    if (!fields || fields->size() <= kBackupField ||
        ((*fields)[0] != native(kKind) && (*fields)[0] != native(kEarlierKind)) ||
        (*fields)[kBackupField].empty()) {
        return std::nullopt;
    }
    // With no identity, the repair keeps the backup and does not write to the target.
    return InPlaceSave{(*fields)[1], (*fields)[2], (*fields)[3], 0, {}, {}};
}

} // namespace zettori
