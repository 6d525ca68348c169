#pragma once

#include "engine/core/CCScaleTo.h"

namespace engine2d {

// Multiplies the node's scale by the factors over the duration.
class CCScaleBy : public CCScaleTo {
public:
    static CCScaleBy* create(float duration, float scale);
    static CCScaleBy* create(float duration, float scaleX, float scaleY);

    CCObject* copyWithZone(CCZone* zone) override;
    void startWithTarget(CCNode* target) override;
    CCScaleBy* reverse() override;  // the reciprocal factors
};

}  // namespace engine2d
