#pragma once

#include "engine/core/CCActionEase.h"

namespace engine2d {

// Base of the elastic eases: an oscillation whose period is a share of the duration.
class CCEaseElastic : public CCActionEase {
public:
    using CCActionEase::initWithAction;
    bool initWithAction(CCActionInterval* inner, float period);

    CCObject* copyWithZone(CCZone* zone) override;

    float getPeriod() const { return m_fPeriod; }  // share of the duration, 0.3 by default
    void setPeriod(float period) { m_fPeriod = period; }

protected:
    CCEaseElastic() = default;

    float m_fPeriod = 0.3f;
};

}  // namespace engine2d
