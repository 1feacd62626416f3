#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zettori {

// The new content of an in-place save as its record keeps it, to tell it again in the target
// after a cut-short save: a digest of each block of kDigestBlock bytes from the first byte on,
// the last block perhaps shorter. A write cut short ends at a block's edge or at the content's
// end, as the system writes a file a page at a time.
inline constexpr std::size_t kDigestBlock = 4096;

// The 64-bit FNV-1a digest of the bytes: not made to withstand an attacker, who cannot write the
// record anyway, but one that two different blocks share only by a chance of one in 2^64.
std::uint64_t blockDigest(std::string_view bytes);

std::vector<std::uint64_t> blockDigests(std::string_view content);

} // namespace zettori
