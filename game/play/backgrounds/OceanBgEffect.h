#pragma once

#include "game/play/backgrounds/IBgEffect.h"

#include <vector>

class CCBubbleSprite;

namespace Brivel {

// The ocean background: each play (after the first, nine times in ten) sends up to five
// bubbles, each a little smaller than the one below, rising in one random column; bubbles
// still rising are left to their flight.
class OceanBgEffect : public IBgEffect {
public:
    // Autoreleased; null when init fails.
    static OceanBgEffect* create(engine2d::CCNode* owner, int width, int height, int count);

    void play() override;
    void hide() override {}

    const std::vector<CCBubbleSprite*>& bubbles() const { return bubbles_; }

private:
    bool initWithValues(engine2d::CCNode* owner, int width, int height, int count);

    engine2d::CCNode* owner_ = nullptr;  // kept, not used
    bool started_ = false;               // false until the first play
    std::vector<CCBubbleSprite*> bubbles_;  // children
    float riseDivisor_ = 20.0f;  // points per second of the flight's length
    float width_ = 0.0f;
    float height_ = 0.0f;
    float count_ = 0.0f;
};

}  // namespace Brivel
