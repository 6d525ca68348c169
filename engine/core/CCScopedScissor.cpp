#include "engine/core/CCScopedScissor.h"

#include "engine/core/CCEGLViewProtocol.h"

#include <algorithm>

namespace engine2d {

namespace {

using Box = std::array<GLint, 4>;

Box intersection(const Box& a, const Box& b) {
    const GLint left = std::max(a[0], b[0]);
    const GLint bottom = std::max(a[1], b[1]);
    const GLint right = std::min(a[0] + a[2], b[0] + b[2]);
    const GLint top = std::min(a[1] + a[3], b[1] + b[3]);
    return Box{left, bottom, std::max(right - left, 0), std::max(top - bottom, 0)};
}

}  // namespace

CCScopedScissor::CCScopedScissor(CCEGLViewProtocol* view, const CCRect& box) : m_outer(ccGLGetScissorState()) {
    // The view turns points into pixels in the state cache; the pixels are read back to be cut.
    view->setScissorInPoints(box.origin.x, box.origin.y, box.size.width, box.size.height);
    if (m_outer.enabled) {
        const Box inner = intersection(ccGLGetScissorState().box, m_outer.box);
        ccGLScissor(inner[0], inner[1], inner[2], inner[3]);
    } else {
        ccGLEnableScissorTest(true);
    }
}

CCScopedScissor::~CCScopedScissor() { ccGLSetScissorState(m_outer); }

}  // namespace engine2d
