#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/graphics/ccGLStateCache.h"

namespace engine2d {

class CCEGLViewProtocol;

// Clips what is drawn in a scope to a box, inside the clip already in force: with the scissor
// test on, the new box is cut to the outer one. Leaving the scope brings back the outer box and
// whether the test was on, so a clip nested in another leaves the outer one holding.
class CCScopedScissor {
public:
    // box: in points, in the view's design space (as CCEGLViewProtocol::setScissorInPoints).
    CCScopedScissor(CCEGLViewProtocol* view, const CCRect& box);
    ~CCScopedScissor();
    CCScopedScissor(const CCScopedScissor&) = delete;
    CCScopedScissor& operator=(const CCScopedScissor&) = delete;

private:
    CCScissorState m_outer;  // restored on leaving
};

}  // namespace engine2d
