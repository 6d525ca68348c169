#pragma once

#include "game/foundation/PlayModes.h"
#include "game/foundation/PlayerRecordDelegate.h"
#include "game/screens/prompts/AlertViewDelegate.h"
#include "game/ui/ModuleUI.h"

namespace engine2d::extension {
class CCArmature;
class UILayer;
class UIWidget;
}  // namespace engine2d::extension

class UIAdjustLabelAltasHelper;

namespace Brivel {

class BVMenu;
class GameWorld;
class MyUIButton;

// The board of a paused single-player round: the active missions, the coins and four item
// counts, four fast-buy buttons and the Skill Room, Restart and Save & Quit menu. The world
// shows a new one in the replacing mode for each pause; its close button resumes the round.
class PauseUI : public ModuleUI, public PlayerRecordDelegate, public AlertViewDelegate {
public:
    static constexpr int kNodeTag = 203;

    explicit PauseUI(int playMode);
    ~PauseUI() override;

    using engine2d::CCLayer::init;
    bool init() override;
    bool touchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void setWidgetsEnabled(bool enabled) override;
    void onShown() override;
    void alertConfirmed(void* context, int tag) override;
    void alertCancelled(void* context, int tag) override;
    void onRecordChanged(int changeKind) override;

    void onContinueClicked(engine2d::CCObject* sender);
    void onSkillRoomClicked(engine2d::CCObject* sender);
    void onRestartClicked(engine2d::CCObject* sender);
    void onSaveQuitClicked(engine2d::CCObject* sender);
    void onBuyBroom(engine2d::CCObject* sender);
    void onBuyEye(engine2d::CCObject* sender);
    void onBuyReborn(engine2d::CCObject* sender);
    void onBuyClock(engine2d::CCObject* sender);

    int playMode = kStoryMode;
    UIAdjustLabelAltasHelper* coinsLabel = nullptr;
    UIAdjustLabelAltasHelper* broomCountLabel = nullptr;
    UIAdjustLabelAltasHelper* eyeCountLabel = nullptr;
    UIAdjustLabelAltasHelper* clockCountLabel = nullptr;
    UIAdjustLabelAltasHelper* rebornCountLabel = nullptr;
    engine2d::extension::CCArmature* goldLight = nullptr;
    engine2d::extension::UILayer* uiLayer = nullptr;
    BVMenu* menu = nullptr;
    MyUIButton* closeButton = nullptr;
    MyUIButton* broomBuyButton = nullptr;
    MyUIButton* eyeBuyButton = nullptr;
    MyUIButton* rebornBuyButton = nullptr;
    MyUIButton* clockBuyButton = nullptr;

private:
    // Only the open board on top answers its buttons: one scaling out after Continue, or
    // covered by its own prompt, would raise prompts that outlive it or close the wrong module.
    bool onTop() const;
    void buildScreen();
    void addMissionLines(engine2d::CCNode* board);
    void addMenu(engine2d::CCNode* board);
    // A fast-buy button for one item (a change kind), showing the item's price.
    MyUIButton* addBuyButton(const char* picture, const engine2d::CCPoint& at, int item,
                             engine2d::CCMenuHandlerSelector handler);
    void fastBuy(int item);
    void showPrompt(int tag, const char* message);
    void leaveRound();
    // A new round of the level in place of the world's (null: none to leave), paid with a Reborn
    // item when it costs one, only once the world has let its round go.
    void restartRound(GameWorld* world, bool costsReborn = false);
    // The round ended under the pause and is not left: the pause closes, and its end goes on.
    void makeWayForTheRoundsEnd();

    engine2d::extension::UIWidget* goldLightHolder_ = nullptr;
    bool listening_ = false;
};

}  // namespace Brivel
