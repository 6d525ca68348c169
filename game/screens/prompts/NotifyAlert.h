#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/core/CCLayer.h"

#include <string>

namespace engine2d {
class CCSprite;
}

namespace Brivel {

class LabelTTF16Bit;

// A short notice that drops in from the top edge to just under the round's HUD band, waits two
// seconds and rises out again; it then stays in its parent, out of sight. Main thread only.
class NotifyAlert : public engine2d::CCLayer {
public:
    static constexpr float kSpeed = 600;  // points a second
    static constexpr float kWaitSeconds = 2;

    // Autoreleased; null when the layer's init fails. The caller adds it where it is seen.
    static NotifyAlert* create(const std::string& text);

    void update(float dt) override;
    virtual bool initWithText(const std::string& text);
    void setTextScale(float scale);

    // The layer's lowest y: just under a HUD band of that height (0 before any round).
    static float lowestOffset(float bandHeight);

    engine2d::CCSprite* background = nullptr;
    LabelTTF16Bit* textLabel = nullptr;
    engine2d::CCPoint offset;  // the layer's position
    float waited = 0.0f;  // seconds at the lowest point
};

}  // namespace Brivel
