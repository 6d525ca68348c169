#pragma once

#include "game/play/hud/BVMenu.h"
#include "game/ui/CCMenuItemSingleImage.h"

class ClipLayer;

namespace engine2d {
class CCSprite;
namespace extension {
class CCArmature;
}
}  // namespace engine2d

namespace Brivel {

// The two-player HUD's button that throws the own character's skill at the opponent. It charges
// over the charge time (a bar filling from below; from 90 % the pieces glow and spin), and when
// released while charged pops its chick and fires its target about 0.1 s later, then drains. A
// fire due while the button is off (the HUD's pause) waits until it is on again; a target that
// refuses the fire calls undoFire, and the button is ready again.
// States: 0 ready, 1 pop, 2 fire, 3 drain, 4 charging, 5 spent (until the HUD sets 4 again).
// The HUD passes it the frame time through update. Main thread only.
class UIBossSkillButton : public CCMenuItemSingleImage, public BVCancellablePress {
public:
    enum State { kReady = 0, kPop = 1, kFire = 2, kDrain = 3, kCharging = 4, kSpent = 5 };

    // The selector is called with the button when it fires. Autoreleased, or null.
    static UIBossSkillButton* create(int character, engine2d::CCObject* target, engine2d::CCMenuHandlerSelector selector);
    using CCMenuItemSingleImage::init;
    bool init(int character, engine2d::CCObject* target, engine2d::CCMenuHandlerSelector selector);

    void update(float dt) override;
    // Firing comes from the state machine, so the menu's activation does nothing.
    void activate() override;
    void select() override;
    // Released while ready: the chick pops and the skill fires; otherwise sound 508.
    void unselect() override;
    // A cancelled touch lets go without firing.
    void cancelPress() override;

    // The button's own switch: while off, presses do nothing, charging goes on and a fire waits.
    void setEnabled(bool enabled) override { enabled_ = enabled; }
    bool isButtonEnabled() const { return enabled_; }
    void setChargeTime(float seconds) { chargeTime_ = seconds; }
    float getChargeTime() const { return chargeTime_; }
    // Restarts the state's clocks; the pictures stay as they are.
    void setState(int state);
    int getState() const { return state_; }
    // Called by the target from the fire it did not take: ready again, charged as before.
    void undoFire();
    bool isSpinning() const { return spinning_; }

    // Where the portrait is on screen, for the thrown effect: the sum of its and its ancestors'
    // rotations (degrees), the product of their scales, its origin in world space.
    float getWorldRotation();
    float getWorldScale();
    engine2d::CCPoint getWorldPosition();

    engine2d::CCSprite* getFullPicture() const { return fullPicture_; }
    engine2d::CCSprite* getChickPicture() const { return chickPicture_; }
    engine2d::CCSprite* getPortrait() const { return portrait_; }
    ClipLayer* getBarClip() const { return barClip_; }

private:
    // The bar shows from its bottom up to the fraction (all of it from 0.99).
    void setChargeProgress(float fraction);
    void stepCharge(float dt);
    void stepSpin(float dt);

    int state_ = kCharging;
    bool spinning_ = false;
    engine2d::extension::CCArmature* chargeArmature_ = nullptr;  // child of the bar clip
    engine2d::CCSprite* fullPicture_ = nullptr;                  // child
    engine2d::CCSprite* barPicture_ = nullptr;                   // child of the bar clip
    engine2d::CCSprite* portrait_ = nullptr;                     // child of the normal picture
    engine2d::CCSprite* chickPicture_ = nullptr;                 // child
    ClipLayer* barClip_ = nullptr;                               // child of the normal picture
    bool enabled_ = true;
    float chargeTime_ = 10.0f;  // seconds
    float stateTime_ = 0.0f;    // seconds in the current state
    float spinTime_ = 0.0f;     // seconds spinning
};

}  // namespace Brivel
