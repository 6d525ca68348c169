#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/core/CCLayer.h"
#include "game/foundation/PlayerRecordDelegate.h"

#include <string>
#include <vector>

namespace Brivel {

class GameWorld;

// Screen points published by the HUD when it builds its icons: where time rewards and coin
// rewards fly to. kHudBandSize is the size of one HUD band.
extern engine2d::CCPoint kHudTimePoint;
extern engine2d::CCPoint kHudCoinPoint;
extern engine2d::CCSize kHudBandSize;

// The round's HUD: theme bars, clock, coins, target board, item buttons and pause button.
class GameFrame : public engine2d::CCLayer, public PlayerRecordDelegate {
public:
    // Builds the frame's pieces for the world; false when that fails.
    virtual bool attachToWorld(GameWorld* world);
    // Disable or enable the item buttons, the boss-skill button and the pause menu.
    virtual void pauseHud();
    virtual void resumeHud();
    void onRecordChanged(int changeKind) override;

    // The round's time at set-up; the star meter measures against it.
    void setRoundStartTime(float seconds);
    // The time left: refreshes the time, coin and progress labels.
    void setTime(float seconds);
    // The frame time for the item buttons' cool-downs.
    void updateItemButtons(float dt);
    // Per slot the count text and the display name; lists of unequal length are ignored.
    void setTargetTexts(const std::vector<std::string>& counts, const std::vector<std::string>& names);
    void bounceTargetSlot(int slot);
    // The coin icon's light flashes: the end of a coin trail.
    void playGoldLight();

    // The stars the single-player meter shows now (3, 2 or 1); the world reads it when a story
    // round is won.
    int stars = 1;
};

// The HUD for the world's mode, autoreleased, or null (modes it has no HUD for, or when the
// frame cannot attach to the world).
GameFrame* createGameFrame(GameWorld* world);

}  // namespace Brivel
