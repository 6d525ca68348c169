/*
 * Declares an interval action that moves a node's X and Y scale from their values at start to end
 * factors. Its start, end and difference fields stay protected so subclasses can reuse them.
 */
#pragma once

#include "engine/core/CCActionInterval.h"

namespace engine2d {

// Scales the node to the end factors.
class CCScaleTo : public CCActionInterval {
public:
    static CCScaleTo* create(float duration, float scale);
    static CCScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scale);
    bool initWithDuration(float duration, float scaleX, float scaleY);

    CCObject* copyWithZone(CCZone* zone) override;
    void startWithTarget(CCNode* target) override;
    void update(float progress) override;

protected:
    using CCActionInterval::initWithDuration;

    float m_fStartScaleX = 1.0f;
    float m_fStartScaleY = 1.0f;
    float m_fEndScaleX = 1.0f;
    float m_fEndScaleY = 1.0f;
    // End minus start, set by startWithTarget and read by update.
    float m_fDeltaX = 0.0f;
    float m_fDeltaY = 0.0f;
};

}  // namespace engine2d
