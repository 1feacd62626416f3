#include "files/cut_short_content.h"

#include "files/content_digest.h"

#include <algorithm>
#include <array>
#include <bitset>

namespace zettori {

namespace {

using platform::OpenFile;

// Where the target's bytes may come from so far: the old content before any new, the new
// content, the old content after the new.
using Phases = std::bitset<3>;
constexpr Phases kOldPhases(0b101);
constexpr Phases kNewPhase(0b010);

// The phases a piece may be in after the phases before it, for what the piece may come from.
Phases next(Phases before, Phases allowed) {
    Phases after;
    for (std::size_t phase = 0; phase < 3; ++phase) {
        bool reached = false;
        for (std::size_t earlier = 0; earlier <= phase; ++earlier) {
            reached = reached || before[earlier];
        }
        after[phase] = reached && allowed[phase];
    }
    return after;
}

// Reads a whole block, or what the file has of it.
std::error_code readBlock(const OpenFile& file, std::uint64_t offset,
                          std::array<char, kDigestBlock>& block, std::size_t& length) {
    length = 0;
    while (length < block.size()) {
        std::size_t got = 0;
        if (const std::error_code error =
                file.readAt(offset + length, block.data() + length, block.size() - length, got)) {
            return error;
        }
        if (got == 0) {
            break;
        }
        length += got;
    }
    return {};
}

// One block of the target beside the old content's and the new content's same block.
struct Block {
    std::string_view target;
    std::string_view old;
    std::size_t newLength = 0; // what the new content has of this block
    bool wholeNew = false;     // the target has all of the new content's block
};

// The phases after the block's pieces, which begin at its start, at the end of the old content
// and at the end of the new content within it.
Phases phasesAfter(const Block& block, Phases phases) {
    std::array<std::size_t, 4> edges{0, block.old.size(), block.newLength, block.target.size()};
    std::sort(edges.begin(), edges.end());
    for (std::size_t edge = 0; edge + 1 < edges.size(); ++edge) {
        const std::size_t begin = edges[edge];
        const std::size_t end = std::min(edges[edge + 1], block.target.size());
        if (begin >= end) {
            continue;
        }
        const bool old = end <= block.old.size() && block.target.substr(begin, end - begin) ==
                                                        block.old.substr(begin, end - begin);
        const bool isNew = block.wholeNew && end <= block.newLength;
        phases = next(phases, (old ? kOldPhases : Phases()) | (isNew ? kNewPhase : Phases()));
    }
    return phases;
}

} // namespace

CutShortContent tellCutShortContent(const OpenFile& target, const OpenFile& backup,
                                    const InPlaceSave& save, std::error_code& error) {
    std::array<char, kDigestBlock> targetBlock{};
    std::array<char, kDigestBlock> oldBlock{};
    Phases phases(0b001);
    bool allNew = true;
    std::uint64_t targetSize = 0;
    std::uint64_t oldSize = 0;
    for (std::uint64_t index = 0;; ++index) {
        const std::uint64_t offset = index * kDigestBlock;
        std::size_t targetLength = 0;
        std::size_t oldLength = 0;
        if ((error = readBlock(target, offset, targetBlock, targetLength)) ||
            (error = readBlock(backup, offset, oldBlock, oldLength))) {
            return CutShortContent::Changed;
        }
        targetSize += targetLength;
        oldSize += oldLength;
        if (targetLength == 0 && oldLength == 0) {
            break;
        }
        if (targetLength == 0) {
            continue;
        }
        Block block{{targetBlock.data(), targetLength}, {oldBlock.data(), oldLength}};
        block.newLength = offset < save.newSize ? static_cast<std::size_t>(std::min<std::uint64_t>(
                                                      kDigestBlock, save.newSize - offset))
                                                : 0;
        block.wholeNew = block.newLength > 0 && targetLength >= block.newLength &&
                         blockDigest(block.target.substr(0, block.newLength)) ==
                             save.newDigests[static_cast<std::size_t>(index)];
        allNew = allNew && block.wholeNew && block.newLength == targetLength;
        phases = phasesAfter(block, phases);
    }
    if (targetSize < std::min(oldSize, save.newSize) ||
        targetSize > std::max(oldSize, save.newSize)) {
        return CutShortContent::Changed;
    }
    if (allNew && targetSize == save.newSize) {
        return CutShortContent::WholeNew;
    }
    return phases.any() ? CutShortContent::Mixed : CutShortContent::Changed;
}

} // namespace zettori
