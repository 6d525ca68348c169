#pragma once

#include "engine/base/ccTypes.h"

#include <cstddef>
#include <cstdint>

namespace engine2d {

struct CCVertex3F {
    float x;
    float y;
    float z;
};

// 0 to 1 across the texture; v grows downwards in the image.
struct CCTexCoord2F {
    float u;
    float v;
};

// One vertex of a textured quad, laid out as the GL vertex buffer expects: position at byte 0,
// colour at byte 12, texture coordinates at byte 16, stride 24.
struct CCQuadVertex {
    CCVertex3F vertices;
    CCColor4B colors;
    CCTexCoord2F texCoords;
};

// The vertex format of every textured quad the engine draws.
struct CCQuad {
    CCQuadVertex tl;  // top-left
    CCQuadVertex bl;  // bottom-left
    CCQuadVertex tr;  // top-right
    CCQuadVertex br;  // bottom-right
};

static_assert(sizeof(CCQuadVertex) == 24 && offsetof(CCQuadVertex, colors) == 12 &&
                  offsetof(CCQuadVertex, texCoords) == 16,
              "CCQuadVertex must match the GL vertex layout");
static_assert(sizeof(CCQuad) == 96, "CCQuad must be four packed vertices");

// Each quad uses four vertices, so 16-bit indices reach this many quads at most.
inline constexpr unsigned int kMaxQuadsFor16BitIndices = 65536 / 4;

// Writes the six indices of each of `quads` quads: 4i, 4i+1, 4i+2, 4i+3, 4i+2, 4i+1, i.e. the
// triangles (top-left, bottom-left, top-right) and (bottom-right, top-right, bottom-left).
// quads must not exceed kMaxQuadsFor16BitIndices.
void ccFillQuadIndices(std::uint16_t* indices, unsigned int quads);
// The same pattern in 32-bit indices, for up to 2^30 quads.
void ccFillQuadIndices(std::uint32_t* indices, unsigned int quads);

}  // namespace engine2d
