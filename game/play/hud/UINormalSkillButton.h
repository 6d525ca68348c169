#pragma once

#include "engine/base/CCRetained.h"
#include "game/foundation/Items.h"
#include "game/ui/CCMenuItemSingleImage.h"

class CCCoolDownProgreesTimer;

namespace engine2d {
class CCLabelAtlas;
}

namespace Brivel {

class GameFrame;
class HudWorld;
class UIBuyBoardItem;

// The HUD button of one item (eye, clock, broom or bomb): the item's picture, the
// number held, a cool-down overlay that refills after each use, and the fast-buy board that
// pops up when the player taps it with none left. The HUD drives its cool-down through update.
// A tap calls the HUD's handler, which takes the item from the profile when the round took the
// use, and tells the button (takeUse): only then does the tap start the cool-down. A use the
// fast-buy board makes (GameFrame::useItemByKind) comes through no tap and starts none. Main
// thread only.
class UINormalSkillButton : public CCMenuItemSingleImage {
public:
    // The selector is called with the button when a use is allowed. The fast-buy owner (may be
    // null) and the world (may be null) are handed to the board. Autoreleased, or null.
    static UINormalSkillButton* create(Item kind, engine2d::CCObject* target, engine2d::CCMenuHandlerSelector selector,
                                       GameFrame* fastBuyOwner, int count, float coolDownTime, HudWorld* world);
    ~UINormalSkillButton() override;

    using CCMenuItemSingleImage::init;
    bool init(Item kind, engine2d::CCObject* target, engine2d::CCMenuHandlerSelector selector,
              GameFrame* fastBuyOwner, int count, float coolDownTime, HudWorld* world);

    // The cool-down step, called by the HUD each frame.
    void update(float dt) override;
    // The menu's activation: a tap once tracking ends, taken only when the button was on as the
    // finger came onto it and is on as it lifts.
    void activate() override;
    // Move the picture by the press offset (a press only while enabled); no sound.
    void select() override;
    void unselect() override;
    virtual void onTapped();

    void setCount(int n);
    int getCount() const { return count_; }
    // The handler took the use, with a cool-down of that length: the tap that made it starts the
    // cool-down, so that a use refused costs none.
    void takeUse(float coolDownSeconds);
    float getCoolDownTime() const { return coolDownTime_; }
    float getCoolDownLeft() const { return coolDownLeft_; }
    // The button's own switch: while off, presses and taps are ignored, and the menu still
    // claims them; nothing changes on screen.
    void setEnabled(bool enabled) override { enabled_ = enabled; }
    bool isButtonEnabled() const { return enabled_; }
    Item getKind() const { return kind_; }

    UIBuyBoardItem* getBuyBoard() const { return buyBoard_; }
    engine2d::CCLabelAtlas* getCountLabel() const { return countLabel_; }
    CCCoolDownProgreesTimer* getCoolDownTimer() const { return coolDownTimer_; }

private:
    void refreshCountLabel();
    void showBuyBoard();

    engine2d::CCRetained<UIBuyBoardItem> buyBoard_;  // null when the kind has none
    Item kind_ = kEyeItem;
    bool enabled_ = true;
    int count_ = 0;
    bool useTaken_ = false;      // by the handler of the tap being handled
    // The finger now on the button came onto it while the button was on.
    bool pressedWhileOn_ = false;
    float coolDownTime_ = 0.0f;  // seconds
    float coolDownLeft_ = 0.0f;  // seconds; ready at 0 or below
    engine2d::CCLabelAtlas* countLabel_ = nullptr;       // child
    CCCoolDownProgreesTimer* coolDownTimer_ = nullptr;  // child
};

}  // namespace Brivel
