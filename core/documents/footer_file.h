#pragma once

#include "files/platform/file_in_pieces.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zettori {

std::filesystem::path footerPath(const std::filesystem::path& directory);

// Makes an empty footer file when none is there; never touches an existing file, not even one
// that FileExists does not count.
void EnsureFooterFile(const std::filesystem::path& path);

// The footer file's bytes, once EnsureFooterFile has run. A footer that is not there even so, as
// behind a link whose target is missing, is an empty footer; its first save makes the file the
// link names.
std::string readFooterBytes(const std::filesystem::path& path);

// The footer file's bytes as readFooterBytes gives them, a piece at a time, so that a reader need
// never hold them all; the file is made sure of and opened at the first piece.
class FooterInPieces {
public:
    explicit FooterInPieces(std::filesystem::path path);

    // The next size bytes, fewer only at the end of the footer, and none once it has ended.
    std::string next(std::size_t size);
    std::uint64_t sizeWhenOpened() const { return m_file.sizeWhenOpened(); }

private:
    std::filesystem::path m_path;
    bool m_ensured = false;
    platform::FileInPieces m_file;
};

// What a footer file held when it was read or last written, so that a save notices a change made
// elsewhere in between, also one that keeps the size.
struct FooterFingerprint {
    std::size_t size = 0;
    std::size_t hash = 0;
    bool operator==(const FooterFingerprint&) const = default;
};
FooterFingerprint fingerprintOf(std::string_view footerBytes);

// The footer file's bytes as readFooterBytes gives them, with their fingerprint.
struct FooterContent {
    std::string bytes;
    FooterFingerprint fingerprint;
};
FooterContent readFooter(const std::filesystem::path& path);

// Replaces the footer file with bytes, as replaceFileAtomically does, unless it no longer holds
// what read says (a missing file holds nothing; no read: whatever it holds); gives the
// fingerprint of what it wrote, or nothing when it left the changed file alone.
std::optional<FooterFingerprint>
replaceFooterUnlessChanged(const std::filesystem::path& path, std::string_view bytes,
                           const std::optional<FooterFingerprint>& read);

} // namespace zettori
