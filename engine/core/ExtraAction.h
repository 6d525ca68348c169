#pragma once

#include "engine/core/CCFiniteTimeAction.h"

namespace engine2d {

// An empty action of duration 0: completes sequences and spawns built from one action.
class ExtraAction : public CCFiniteTimeAction {
public:
    static ExtraAction* create();

    CCObject* copyWithZone(CCZone* zone) override;
    void update(float progress) override { (void)progress; }
    void step(float dt) override { (void)dt; }
    ExtraAction* reverse() override;

private:
    ExtraAction() = default;
};

}  // namespace engine2d
