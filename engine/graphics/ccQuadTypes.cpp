/*
 * Fills index buffers for quad batches with two triangles per quad, through one template used for
 * both the 16-bit and the 32-bit form.
 */
#include "engine/graphics/ccQuadTypes.h"

#include <cassert>

namespace engine2d {

namespace {

template <class Index>
void fillQuadIndices(Index* indices, unsigned int quads) {
    for (unsigned int i = 0; i < quads; ++i) {
        const auto first = static_cast<Index>(i * 4);
        // The offset is computed in std::size_t because i * 6 exceeds unsigned int for large
        // 32-bit counts, for example 2^30 quads.
        Index* quad = indices + static_cast<std::size_t>(i) * 6;
        // For i = 2: first is 8, and entries 12 to 17 become 8, 9, 10, 11, 10, 9.
        quad[0] = first;
        quad[1] = static_cast<Index>(first + 1);
        quad[2] = static_cast<Index>(first + 2);
        quad[3] = static_cast<Index>(first + 3);
        quad[4] = static_cast<Index>(first + 2);
        quad[5] = static_cast<Index>(first + 1);
    }
}

}  // namespace

void ccFillQuadIndices(std::uint16_t* indices, unsigned int quads) {
    // With 16384 quads the last one starts at 65532, so its highest index, 65535, still fits in 16
    // bits.
    assert(quads <= kMaxQuadsFor16BitIndices && "ccFillQuadIndices: too many quads for 16-bit indices");
    fillQuadIndices(indices, quads);
}

void ccFillQuadIndices(std::uint32_t* indices, unsigned int quads) {
    assert(quads <= 0x40000000u && "ccFillQuadIndices: too many quads for 32-bit indices");
    fillQuadIndices(indices, quads);
}

}  // namespace engine2d
