#pragma once

#include "engine/core/CCActionInterval.h"

namespace engine2d {

// Takes a colour-capable node's opacity from 0 to 255, whatever it was before; other nodes
// are left alone.
class CCFadeIn : public CCActionInterval {
public:
    static CCFadeIn* create(float duration);

    CCObject* copyWithZone(CCZone* zone) override;
    void update(float progress) override;
    CCActionInterval* reverse() override;  // a fade-out
};

}  // namespace engine2d
