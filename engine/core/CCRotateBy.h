#pragma once

#include "engine/core/CCActionInterval.h"

namespace engine2d {

// Turns the node by an angle (degrees, positive clockwise) from where it stood at the start.
class CCRotateBy : public CCActionInterval {
public:
    static CCRotateBy* create(float duration, float angle);
    static CCRotateBy* create(float duration, float angleX, float angleY);
    bool initWithDuration(float duration, float angleX, float angleY);

    CCObject* copyWithZone(CCZone* zone) override;
    void startWithTarget(CCNode* target) override;
    void update(float progress) override;
    CCRotateBy* reverse() override;

private:
    float m_fAngleX = 0.0f;
    float m_fStartAngleX = 0.0f;
    float m_fAngleY = 0.0f;
    float m_fStartAngleY = 0.0f;
};

}  // namespace engine2d
