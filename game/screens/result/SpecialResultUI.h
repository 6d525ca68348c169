#pragma once

#include "game/ui/ModuleUI.h"

class UIAdjustLabelAltasHelper;

namespace engine2d {
class CCLabelTTF;
namespace extension {
class UILoadingBar;
}
}  // namespace engine2d

namespace Brivel {

class MyUIButton;

// The bubble round's result, over the portrait round: the score, the player's coins, the best
// bonus score, a tip, the experience bar and the player's character, with back (big-level
// select), continue (the level map) and share. The round's end passed the waypoint and paid.
// The round creates it with new at its end and shows it with showModule (mode 1).
class SpecialResultUI : public ModuleUI {
public:
    explicit SpecialResultUI(int roundScore);

    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void touchMoved(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void touchEnded(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void setWidgetsEnabled(bool enabled) override;
    using engine2d::CCLayer::init;
    virtual bool init(int roundScore);

    void onBackClicked(engine2d::CCObject* sender);
    void onContinueClicked(engine2d::CCObject* sender);
    void onShareClicked(engine2d::CCObject* sender);

    // The experience bar's percentage for the profile's experience at its level; a level below
    // 1 counts as 1.
    static int expPercent(int exp, int level);

    UIAdjustLabelAltasHelper* coinsLabel = nullptr;  // held by its layer
    engine2d::extension::UILoadingBar* expBar = nullptr;
    engine2d::CCLabelTTF* tipLabel = nullptr;  // held by its layer
    int score = 0;
    MyUIButton* backButton = nullptr;
    MyUIButton* continueButton = nullptr;
    MyUIButton* shareButton = nullptr;
    engine2d::CCNode* character = nullptr;  // the portrait or armature; null for no character

private:
    void buildPanel(engine2d::CCNode* frame);
    void buildButtons();
    void addCharacter(engine2d::CCNode* layer);
};

}  // namespace Brivel
