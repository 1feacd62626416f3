/*
 * Digests content block by block, so that each block can be checked alone.
 */
#include "files/content_digest.h"

namespace zettori {

std::uint64_t blockDigest(std::string_view bytes) {
    constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325u;
    constexpr std::uint64_t kPrime = 0x100000001b3u;
    std::uint64_t digest = kOffsetBasis;
    for (const char byte : bytes) {
        // Without the cast, a signed char such as 0x80 would flip the high bits too.
        digest = (digest ^ static_cast<unsigned char>(byte)) * kPrime;
    }
    return digest;
}

std::vector<std::uint64_t> blockDigests(std::string_view content) {
    std::vector<std::uint64_t> digests;
    // Rounds up: 4097 bytes need two digests, empty content none.
    digests.reserve((content.size() + kDigestBlock - 1) / kDigestBlock);
    for (std::size_t at = 0; at < content.size(); at += kDigestBlock) {
        digests.push_back(blockDigest(content.substr(at, kDigestBlock)));
    }
    return digests;
}

} // namespace zettori
