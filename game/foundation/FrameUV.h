#pragma once

#include <array>

namespace Brivel {

// Texture coordinates of one frame's corners as fractions of its sheet, v measured upwards
// from the sheet's bottom edge: (u0, vb), (u1, vb), (u0, vt), (u1, vt).
struct FrameUV {
    std::array<float, 8> corners{};

    static FrameUV fromEdges(float u0, float u1, float vb, float vt) {
        return FrameUV{{u0, vb, u1, vb, u0, vt, u1, vt}};
    }

    float left() const { return corners[0]; }
    float right() const { return corners[2]; }
    float bottom() const { return corners[1]; }
    float top() const { return corners[5]; }
};

}  // namespace Brivel
