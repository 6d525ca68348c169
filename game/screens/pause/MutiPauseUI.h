#pragma once

#include "game/foundation/PlayerRecordDelegate.h"
#include "game/screens/prompts/AlertViewDelegate.h"
#include "game/ui/StateEnableModuleUI.h"

class UIAdjustLabelAltasHelper;

namespace engine2d {
class CCSprite;
namespace extension {
class UILayer;
}
}  // namespace engine2d

namespace Brivel {

class MyUIButton;

// The pause board of the two-player round (one per player, added to the pausing player's world)
// and of the bubble bonus round (added to the round's state): the coins and four item counts,
// fast-buy buttons, "continue", and "give up" or "Save & Quit". It is a state of its own, the
// module stack's host while it is shown, so its one prompt opens over it.
//
// In the two-player round the eye, broom and bomb counts are the pausing player's counts of the
// match data; a purchase adds one there and one to the profile's stock, the two counts the HUD
// spends an item from. The clock is the profile's in both rounds: one bought in the two-player
// round (which has no clock button) waits for the player's next round of their own.
//
// Its prompt answers the board: a board that leaves the stage closes it first.
class MutiPauseUI : public StateEnableModuleUI, public PlayerRecordDelegate, public AlertViewDelegate {
public:
    static constexpr int kNodeTag = 204;

    // Exactly one of the flags is set. Autoreleased, or null.
    static MutiPauseUI* create(bool twoPlayer, bool bonusRound, int playerIndex);

    ~MutiPauseUI() override;

    // Stores the values, builds the board and becomes the module stack's host; true.
    virtual bool initWith(bool twoPlayer, bool bonusRound, int playerIndex);
    void alertConfirmed(void* context, int tag) override;
    void alertCancelled(void* context, int tag) override;
    void onRecordChanged(int changeKind) override;

    void onEnter() override;
    void onExit() override;
    void enableStateInput() override;
    void disableStateInput() override;

    void onContinue(engine2d::CCObject* sender);
    void onQuit(engine2d::CCObject* sender);
    void buyBroom(engine2d::CCObject* sender);
    void buyEye(engine2d::CCObject* sender);
    void buyClock(engine2d::CCObject* sender);
    void buyBomb(engine2d::CCObject* sender);

    UIAdjustLabelAltasHelper* coinsLabel = nullptr;
    UIAdjustLabelAltasHelper* broomCountLabel = nullptr;
    UIAdjustLabelAltasHelper* eyeCountLabel = nullptr;
    UIAdjustLabelAltasHelper* clockCountLabel = nullptr;
    UIAdjustLabelAltasHelper* bombCountLabel = nullptr;
    engine2d::CCSprite* dimLayer = nullptr;
    MyUIButton* continueButton = nullptr;
    MyUIButton* quitButton = nullptr;
    MyUIButton* broomBuyButton = nullptr;
    MyUIButton* eyeBuyButton = nullptr;
    MyUIButton* clockBuyButton = nullptr;
    MyUIButton* bombBuyButton = nullptr;
    bool twoPlayer = false;
    int playerIndex = 0;
    bool bonusRound = false;

private:
    void buildBoard();
    void addCounters(engine2d::extension::UILayer* uiLayer);
    void addButtons(engine2d::extension::UILayer* uiLayer);
    void fastBuy(int item);  // one item (a change kind) at its price
    void showNoCoinAlert();
    int countOf(int changeKind);  // as shown: in the bonus round, less the items the round holds
    void forgetWidgets();
};

}  // namespace Brivel
