#pragma once

#include "engine/core/CCActionInterval.h"

namespace engine2d {

// Skews the node to the end angles (degrees) along the shorter way. Only its skew-by
// subclass is ever made.
class CCSkewTo : public CCActionInterval {
public:
    using CCActionInterval::initWithDuration;
    virtual bool initWithDuration(float duration, float skewX, float skewY);

    CCObject* copyWithZone(CCZone* zone) override;
    void startWithTarget(CCNode* target) override;
    void update(float progress) override;

protected:
    CCSkewTo() = default;

    float m_fSkewX = 0.0f;  // the skew-by's amounts
    float m_fSkewY = 0.0f;
    float m_fStartSkewX = 0.0f;
    float m_fStartSkewY = 0.0f;
    float m_fEndSkewX = 0.0f;
    float m_fEndSkewY = 0.0f;
    float m_fDeltaX = 0.0f;
    float m_fDeltaY = 0.0f;
};

}  // namespace engine2d
