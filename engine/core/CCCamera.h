#pragma once

#include "engine/base/CCMat4.h"
#include "engine/base/CCObject.h"

namespace engine2d {

// A look-at view applied in a node's transform. Eye, centre and up stay at their defaults, so
// the view is (to within FLT_EPSILON) the identity.
class CCCamera : public CCObject {
public:
    CCCamera();

    // Rebuilds the look-at matrix when dirty, then multiplies it into the current matrix.
    void locate();

    bool isDirty() const { return m_bDirty; }
    void setDirty(bool dirty) { m_bDirty = dirty; }
    const CCVec3& getEye() const { return m_eye; }
    const CCVec3& getCenter() const { return m_center; }
    const CCVec3& getUp() const { return m_up; }

private:
    CCVec3 m_eye;
    CCVec3 m_center;
    CCVec3 m_up;
    bool m_bDirty = false;
    CCMat4 m_lookAtMatrix;
};

}  // namespace engine2d
