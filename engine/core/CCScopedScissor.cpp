#include "engine/core/CCScopedScissor.h"

#include "engine/core/CCEGLViewProtocol.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace engine2d {

namespace {

using Box = std::array<GLint, 4>;

Box currentBox() {
    Box box{};
    glGetIntegerv(GL_SCISSOR_BOX, box.data());
    return box;
}

Box intersection(const Box& a, const Box& b) {
    const GLint left = std::max(a[0], b[0]);
    const GLint bottom = std::max(a[1], b[1]);
    const GLint right = std::min(a[0] + a[2], b[0] + b[2]);
    const GLint top = std::min(a[1] + a[3], b[1] + b[3]);
    return Box{left, bottom, std::max(right - left, 0), std::max(top - bottom, 0)};
}

}  // namespace

CCScopedScissor::CCScopedScissor(CCEGLViewProtocol* view, const CCRect& box)
    : m_bOuterEnabled(glIsEnabled(GL_SCISSOR_TEST) != GL_FALSE), m_outerBox(currentBox()) {
    // The view turns points into pixels; the pixels are read back to be cut.
    view->setScissorInPoints(box.origin.x, box.origin.y, box.size.width, box.size.height);
    if (m_bOuterEnabled) {
        const Box inner = intersection(currentBox(), m_outerBox);
        glScissor(inner[0], inner[1], inner[2], inner[3]);
    } else {
        glEnable(GL_SCISSOR_TEST);
    }
}

CCScopedScissor::~CCScopedScissor() {
    glScissor(m_outerBox[0], m_outerBox[1], m_outerBox[2], m_outerBox[3]);
    if (!m_bOuterEnabled) glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine2d
