#pragma once

#include "engine/base/CCObject.h"

namespace engine2d {

class CCArray;
class CCSpriteFrame;

// A sequence of sprite frames shown one after another.
class CCAnimation : public CCObject {
public:
    CCAnimation() = default;
    ~CCAnimation() override;

    // frames: CCSpriteFrame objects, retained through a copy of the array.
    static CCAnimation* createWithSpriteFrames(CCArray* frames);
    bool initWithSpriteFrames(CCArray* frames);

    unsigned int getFrameCount() const;
    CCSpriteFrame* getSpriteFrameAtIndex(unsigned int index) const;  // index below the count

private:
    CCArray* m_pFrames = nullptr;  // of CCSpriteFrame, retained
};

}  // namespace engine2d
