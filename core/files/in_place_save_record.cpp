#include "files/in_place_save_record.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace zettori {

namespace {

using Unit = NativeName::value_type;

constexpr std::string_view kPrefix = ".unfinished-save.";
constexpr std::string_view kKind = "in-place save";
constexpr std::size_t kLongestNumber = 10; // the decimal digits of a 32-bit number
constexpr std::size_t kFields = 5;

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

} // namespace

NativeName saveRecordName(std::uint32_t number) {
    return native(kPrefix) + native(std::to_string(number));
}

bool isSaveRecordName(const NativeName& name) {
    const NativeName prefix = native(kPrefix);
    return name.starts_with(prefix) && name.size() <= prefix.size() + kLongestNumber &&
           isDigits(name.substr(prefix.size()));
}

std::string recordBytes(const InPlaceSave& save) {
    std::string bytes;
    appendField(bytes, native(kKind));
    appendField(bytes, save.target.native());
    appendField(bytes, save.backupBeingWritten.native());
    appendField(bytes, save.backup.native());
    appendField(bytes, native(std::to_string(save.newSize)));
    return bytes;
}

std::optional<InPlaceSave> parseRecord(std::string_view bytes) {
    const std::optional<std::vector<NativeName>> fields = fieldsOf(bytes);
    if (!fields || fields->size() != kFields || (*fields)[0] != native(kKind) ||
        !isDigits((*fields)[4])) {
        return std::nullopt;
    }
    const std::string size((*fields)[4].begin(), (*fields)[4].end());
    InPlaceSave save{(*fields)[1], (*fields)[2], (*fields)[3], 0};
    const auto [end, problem] =
        std::from_chars(size.data(), size.data() + size.size(), save.newSize);
    if (problem != std::errc() || end != size.data() + size.size()) {
        return std::nullopt;
    }
    return save;
}

} // namespace zettori
