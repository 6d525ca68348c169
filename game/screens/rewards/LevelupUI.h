#pragma once

#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/signals/sigslot.h"
#include "game/ui/ModuleUI.h"

#include <functional>

namespace engine2d {
class CCSprite;
namespace extension {
class CCArmature;
}
}  // namespace engine2d

class UIAdjustLabelAltasHelper;

namespace Brivel {

class LabelTTF16Bit;
class MyUIButton;

// The celebration of a new player level: built with new for the level the profile already has,
// it draws and grants its coins and item at once, pays one level-up the profile owes (saved with
// them), and shows them with the rank title, the character and its light, writing, stars and
// paper. Confirm (or the back key) closes it; Share shares the level. The caller opens it for a
// level-up owed and hands it to showModule. Main thread only.
class LevelupUI : public ModuleUI, public sigslot::has_slots<sigslot::multi_threaded_local> {
public:
    LevelupUI();

    // Runs once, as the player closes the module; not when it is dropped with the screen under it.
    std::function<void()> onClosed;

    using engine2d::CCLayer::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void setWidgetsEnabled(bool enabled) override;
    void onShown() override;
    void keyBackClicked() override;

    void onConfirm(engine2d::CCObject* sender);
    void onShare(engine2d::CCObject* sender);
    void onWritingMovement(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType eventType,
                           const char* movementName);

    engine2d::CCSprite* panel = nullptr;
    MyUIButton* confirmButton = nullptr;  // owned by its layer
    MyUIButton* shareButton = nullptr;
    LabelTTF16Bit* rankTitleLabel = nullptr;
    engine2d::CCSprite* characterPicture = nullptr;
    UIAdjustLabelAltasHelper* itemAmountLabel = nullptr;
    UIAdjustLabelAltasHelper* coinsLabel = nullptr;
    engine2d::extension::CCArmature* writingArmature = nullptr;
    int rewardCoins = 0;
    int rewardItemAmount = 0;
    int rewardItemKind = 0;  // a RewardItem

private:
    void computeRewards();
    void addStars();
    // Runs onClosed once the module has left the stack.
    void tellClosed();
};

}  // namespace Brivel
