#pragma once

#include "game/foundation/Items.h"
#include "game/play/world/GameWorld.h"

namespace Brivel {

// The playfield of the tutorial round. Its steps come from the tutorial guide: each step points
// at a HUD element or at objects of the playfield with a bobbing hand over a dark layer, and only
// the pointed object takes taps. The clock has 3000 s and the end opens the result with full
// marks. The playfield cannot be dragged.
class GuidePlayWorld : public GameWorld {
public:
    // Autoreleased and initialised, or null.
    static GuidePlayWorld* create(float width, float height, float cell, int mode, int theme, HudMaker hudMaker);

    // Shows the hand bobbing at the point over the dark layer, or stops and hides it.
    void showHand(const engine2d::CCPoint& point, bool show);
    void onTimeLabelShown(float dt);

    void continueAfterTalk() override;
    void prepareGuide() override;
    void setupLevel() override;
    void applyTimeBonuses() override;
    void refillTargetBoard(int flag, int targets) override;
    void finishRound() override;
    bool useEyeItem() override;
    void performGuideStep() override;
    bool isTapBlocked() override;
    bool isReleaseBlocked() override;
    void onScrollTouchMoved(int x, int y) override;

    engine2d::CCSprite* getHand() const { return hand; }
    engine2d::CCSprite* getDarkLayer() const { return darkLayer; }

private:
    // Lifts a HUD item menu onto the top layer, enables its button and points at it.
    void liftItemButton(Item kind);
    // Moves a node from its parent onto the top layer, kept alive across the move.
    void liftToTop(engine2d::CCNode* node, int zOrder);
    // The first listed object of an entry of the current step (not removed).
    bool isPointedObject(PlacedObject* object);
    // The next talk (or the round's end) once every entry of the current step is done.
    void advanceWhenStepDone();

    engine2d::CCSprite* hand = nullptr;       // in overlayLayer
    engine2d::CCSprite* darkLayer = nullptr;  // in playLayer
};

}  // namespace Brivel
