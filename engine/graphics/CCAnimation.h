#pragma once

#include "engine/base/CCObject.h"
#include "engine/base/CCRetained.h"

namespace engine2d {

class CCArray;
class CCSpriteFrame;

// A sequence of sprite frames shown one after another.
class CCAnimation : public CCObject {
public:
    CCAnimation();
    ~CCAnimation() override;

    // frames: CCSpriteFrame objects, retained through a copy of the array.
    static CCAnimation* createWithSpriteFrames(CCArray* frames);
    bool initWithSpriteFrames(CCArray* frames);

    unsigned int getFrameCount() const;
    CCSpriteFrame* getSpriteFrameAtIndex(unsigned int index) const;  // index below the count

private:
    CCRetained<CCArray> m_pFrames;  // of CCSpriteFrame
};

}  // namespace engine2d
