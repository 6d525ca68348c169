#pragma once

#include "engine/core/CCActionInterval.h"

namespace engine2d {

// Takes a colour-capable node's opacity from 255 to 0, whatever it was before; other nodes
// are left alone.
class CCFadeOut : public CCActionInterval {
public:
    static CCFadeOut* create(float duration);

    CCObject* copyWithZone(CCZone* zone) override;
    void update(float progress) override;
    CCActionInterval* reverse() override;  // a fade-in
};

}  // namespace engine2d
