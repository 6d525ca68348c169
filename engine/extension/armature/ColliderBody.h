#pragma once

#include "engine/base/CCObject.h"
#include "engine/base/CCRetained.h"

struct cpShape;

namespace engine2d::extension {

class CCContourData;

// One contour of a collider detector and the physics shape made from it, if any.
class ColliderBody : public CCObject {
public:
    explicit ColliderBody(CCContourData* contourData);  // retained
    ~ColliderBody() override;

    // The detector makes and frees the shape; the body only holds it.
    virtual cpShape* getShape() const { return m_pShape; }
    virtual void setShape(cpShape* shape) { m_pShape = shape; }
    CCContourData* getContourData() const { return m_pContourData; }

private:
    cpShape* m_pShape = nullptr;
    CCRetained<CCContourData> m_pContourData;
};

}  // namespace engine2d::extension
