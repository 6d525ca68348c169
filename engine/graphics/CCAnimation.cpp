/*
 * Holds an animation's sprite frames in an array of its own, filled from the caller's array at
 * init, so later changes to the caller's array do not reach the animation.
 */
#include "engine/graphics/CCAnimation.h"

#include "engine/base/CCArray.h"
#include "engine/graphics/CCSpriteFrame.h"

#include <cassert>
#include <utility>

namespace engine2d {

CCAnimation* CCAnimation::createWithSpriteFrames(CCArray* frames) {
    return ccCreateWith(new CCAnimation(),
                        [&](CCAnimation* animation) { return animation->initWithSpriteFrames(frames); });
}

CCAnimation::CCAnimation() = default;

CCAnimation::~CCAnimation() = default;

bool CCAnimation::initWithSpriteFrames(CCArray* frames) {
    CCRetained<CCArray> copy;
    copy.adopt(new CCArray());
    // A null input gives an empty array, and init still returns true.
    copy->initWithCapacity(frames ? frames->count() : 0);
    if (frames) {
        for (CCObject* frame : *frames) copy->addObject(frame);
    }
    m_pFrames = std::move(copy);
    return true;
}

// Zero before init, when no array is held yet.
unsigned int CCAnimation::getFrameCount() const { return m_pFrames ? m_pFrames->count() : 0; }

CCSpriteFrame* CCAnimation::getSpriteFrameAtIndex(unsigned int index) const {
    assert(index < getFrameCount() && "getSpriteFrameAtIndex: index past the last frame");
    return static_cast<CCSpriteFrame*>(m_pFrames->objectAtIndex(index));
}

}  // namespace engine2d
