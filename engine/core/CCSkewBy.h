#pragma once

#include "engine/core/CCSkewTo.h"

namespace engine2d {

// Skews the node by the given angles (degrees) from its folded start skew.
class CCSkewBy : public CCSkewTo {
public:
    static CCSkewBy* create(float duration, float deltaSkewX, float deltaSkewY);
    bool initWithDuration(float duration, float deltaSkewX, float deltaSkewY) override;

    CCObject* copyWithZone(CCZone* zone) override;
    void startWithTarget(CCNode* target) override;
    CCSkewBy* reverse() override;
};

}  // namespace engine2d
