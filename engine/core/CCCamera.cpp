#include "engine/core/CCCamera.h"

#include "engine/base/CCMatrixStack.h"

#include <cfloat>

namespace engine2d {

CCCamera::CCCamera()
    // The eye sits just above the centre so that eye - centre has a direction.
    : m_eye{0.0f, 0.0f, FLT_EPSILON}, m_center{0.0f, 0.0f, 0.0f}, m_up{0.0f, 1.0f, 0.0f} {
    ccMat4Identity(&m_lookAtMatrix);
}

void CCCamera::locate() {
    if (m_bDirty) {
        ccMat4LookAt(&m_lookAtMatrix, &m_eye, &m_center, &m_up);
        m_bDirty = false;
    }
    ccGLMultMatrix(&m_lookAtMatrix);
}

}  // namespace engine2d
