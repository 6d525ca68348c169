#pragma once

#include "game/play/effects/GameCommonEffect.h"

class ClipLayer;
class CCMenuItemSingleImage;

namespace engine2d {
class CCSprite;
}

namespace Brivel {

class LabelTTF16Bit;

// The credits panel of the start screen: slides in from the left, unrolls, scrolls the credits
// up, rolls up and slides out, then reports "MenuSettingTeam" and removes itself. Its close item
// cuts the scrolling short.
class GameSettingTeamEffect : public GameCommonEffect {
public:
    static GameSettingTeamEffect* create();  // autoreleased

    bool init() override;
    void update(float dt) override;

    // The close item's handler: the panel rolls up and leaves.
    void onClose(engine2d::CCObject* sender);

private:
    void layOut();
    void finish();

    // Children; all gone once the panel has left.
    ClipLayer* clip_ = nullptr;
    LabelTTF16Bit* credits_ = nullptr;  // null when its label failed
    int phase_ = 0;                     // 0 slide in, 1 unroll, 2 scroll, 3 roll up, 4 slide out
    float clock_ = 0.0f;                // seconds in the phase
    engine2d::CCSprite* topBar_ = nullptr;
    engine2d::CCSprite* bottomBar_ = nullptr;
    engine2d::CCSprite* title_ = nullptr;
    CCMenuItemSingleImage* closeItem_ = nullptr;
    float startX_ = 0.0f;
    float currentX_ = 0.0f;
    float titleScaleY_ = 0.03f;
    float creditsHeight_ = 0.0f;  // points
};

}  // namespace Brivel
