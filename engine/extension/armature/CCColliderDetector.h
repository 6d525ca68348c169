#pragma once

#include "engine/base/CCAffineTransform.h"
#include "engine/base/CCObject.h"
#include "engine/base/CCRetained.h"

struct cpBody;

namespace engine2d {
class CCArray;
}  // namespace engine2d

namespace engine2d::extension {

class CCBone;
class CCContourData;

// The contours drawn around a bone's image, one ColliderBody each. Once given a physics body,
// every contour of three or more vertices becomes a sensor polygon shape on that body whose
// user data is the bone. The shapes are in the body's space exactly while the detector is
// active (its display entry is the bone's current one) and the body has a space.
//
// The body, and the space it is in, must outlive the detector or be taken away first with
// setBody(nullptr): the shapes leave the space and are freed then, or with the detector. None
// of this may happen while the space is stepping.
class CCColliderDetector : public CCObject {
public:
    static CCColliderDetector* create();  // autoreleased
    static CCColliderDetector* create(CCBone* bone);

    CCColliderDetector() = default;
    ~CCColliderDetector() override;

    virtual bool init();  // an empty list
    virtual bool init(CCBone* bone);

    void addContourData(CCContourData* contourData);
    void addContourDataList(CCArray* contourDataList);  // CCContourData; null adds nothing

    // Puts the shapes into the body's space, or takes them out.
    void setActive(bool active);
    bool getActive() const { return m_bActive; }

    // Moves every shape to its contour under the transform (the image's pivot to the body's
    // space). Only while active and with a body.
    void updateTransform(const CCAffineTransform& transform);

    CCArray* getColliderBodyList() const { return m_pColliderBodyList; }  // ColliderBody
    virtual CCBone* getBone() const { return m_pBone; }
    virtual void setBone(CCBone* bone) { m_pBone = bone; }
    virtual cpBody* getBody() const { return m_pBody; }
    // Frees the shapes made for the previous body and makes new ones on this one (none for null).
    virtual void setBody(cpBody* body);

private:
    void freeShapes();

    CCRetained<CCArray> m_pColliderBodyList;
    CCBone* m_pBone = nullptr;
    cpBody* m_pBody = nullptr;  // not owned
    bool m_bActive = false;
};

}  // namespace engine2d::extension
