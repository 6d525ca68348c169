#pragma once

#include "engine/core/CCEaseElastic.h"

namespace engine2d {

// Overshoots the end and settles with a shrinking amplitude: the inner action sees progress
// above 1.
class CCEaseElasticOut : public CCEaseElastic {
public:
    static CCEaseElasticOut* create(CCActionInterval* inner, float period);

    CCObject* copyWithZone(CCZone* zone) override;
    void update(float progress) override;
    CCActionInterval* reverse() override;  // an elastic ease-in of the reversed inner action

private:
    CCEaseElasticOut() = default;
};

}  // namespace engine2d
