/*
 * Reads and replaces the footer, with an absent file counting as zero bytes. Reading makes the
 * file first; a save compares the earlier fingerprint with the file's present bytes and returns a
 * new one that can serve the next save.
 */
#include "documents/footer_file.h"

#include "files/file_replacement.h"
#include "files/platform/file_attributes.h"
#include "files/platform/file_io.h"

namespace zettori {

std::filesystem::path footerPath(const std::filesystem::path& directory) {
    return directory / "fot.dat";
}

void EnsureFooterFile(const std::filesystem::path& path) {
    if (!platform::FileExists(path)) {
        platform::createEmptyFileIfMissing(path);
    }
}

std::string readFooterBytes(const std::filesystem::path& path) {
    EnsureFooterFile(path);
    return platform::readFileIfPresent(path).value_or(std::string());
}

// m_path is declared before m_file, so it copies path before the move empties it.
FooterInPieces::FooterInPieces(std::filesystem::path path)
    : m_path(path)
    , m_file(std::move(path)) {}

std::string FooterInPieces::next(std::size_t size) {
    if (!m_ensured) {
        EnsureFooterFile(m_path);
        // Set only after EnsureFooterFile returns, so a throw there leaves the next call to try
        // again.
        m_ensured = true;
    }
    return m_file.next(size);
}

FooterFingerprint fingerprintOf(std::string_view footerBytes) {
    // std::hash promises equal results only within one run, so a fingerprint must not be kept for
    // a later one.
    return {footerBytes.size(), std::hash<std::string_view>()(footerBytes)};
}

FooterContent readFooter(const std::filesystem::path& path) {
    FooterContent content{readFooterBytes(path), {}};
    content.fingerprint = fingerprintOf(content.bytes);
    return content;
}

std::optional<FooterFingerprint>
replaceFooterUnlessChanged(const std::filesystem::path& path, std::string_view bytes,
                           const std::optional<FooterFingerprint>& read) {
    if (read && fingerprintOf(platform::readFileIfPresent(path).value_or(std::string())) != *read) {
        return std::nullopt;
    }
    replaceFileAtomically(path, bytes, path.parent_path());
    return fingerprintOf(bytes);
}

} // namespace zettori
