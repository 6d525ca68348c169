#pragma once

#include "engine/core/CCEaseElastic.h"

namespace engine2d {

// Swings back with a growing amplitude before it moves: the inner action sees progress below 0.
class CCEaseElasticIn : public CCEaseElastic {
public:
    static CCEaseElasticIn* create(CCActionInterval* inner);  // period 0.3
    static CCEaseElasticIn* create(CCActionInterval* inner, float period);

    CCObject* copyWithZone(CCZone* zone) override;
    void update(float progress) override;
    CCActionInterval* reverse() override;  // an elastic ease-out of the reversed inner action

private:
    CCEaseElasticIn() = default;
};

}  // namespace engine2d
