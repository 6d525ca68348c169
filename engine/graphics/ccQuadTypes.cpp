#include "engine/graphics/ccQuadTypes.h"

#include <cassert>

namespace engine2d {

void ccFillQuadIndices(std::uint16_t* indices, unsigned int quads) {
    assert(quads <= kMaxQuadsFor16BitIndices && "ccFillQuadIndices: too many quads for 16-bit indices");
    for (unsigned int i = 0; i < quads; ++i) {
        const auto first = static_cast<std::uint16_t>(i * 4);
        std::uint16_t* quad = indices + i * 6;
        quad[0] = first;
        quad[1] = static_cast<std::uint16_t>(first + 1);
        quad[2] = static_cast<std::uint16_t>(first + 2);
        quad[3] = static_cast<std::uint16_t>(first + 3);
        quad[4] = static_cast<std::uint16_t>(first + 2);
        quad[5] = static_cast<std::uint16_t>(first + 1);
    }
}

}  // namespace engine2d
