#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/base/CCRetained.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/signals/has_slots.h"
#include "game/foundation/PlayerRecordDelegate.h"
#include "game/play/round/MissionFrameDelegate.h"
#include "game/play/round/PendingResult.h"
#include "game/screens/prompts/AlertViewDelegate.h"
#include "game/ui/StateEnableModuleUI.h"

#include <array>
#include <string>

class UIAdjustLabelAltasHelper;

namespace engine2d {
class CCMenu;
class CCNode;
class CCObject;
class CCLabelTTF;
class CCParticleSystemQuad;
class CCScene;
class CCSprite;
namespace extension {
class CCArmature;
class UIImageView;
class UILabel;
class UILayer;
class UILoadingBar;
class UINodeContainer;
class UIPanel;
class UIWidget;
}  // namespace extension
}  // namespace engine2d

namespace Brivel {

class LabelTTF16Bit;
class MissionFrame;
class MyUIButton;

// The result screen's pointers into its own tree, which owns the nodes (not retained here);
// cleared together as the screen takes its tree down.
struct ResultLayerNodes {
    MissionFrame* missionFrame = nullptr;  // the finished-mission board
    engine2d::CCMenu* gamblingMenu = nullptr;
    engine2d::CCSprite* lightRing = nullptr;
    LabelTTF16Bit* tipLabel = nullptr;
    engine2d::extension::UINodeContainer* tipContainer = nullptr;
    engine2d::CCLabelTTF* rankTitleLabel = nullptr;
    engine2d::extension::UILayer* uiFileLayer = nullptr;
    engine2d::extension::UILayer* coinPanelLayer = nullptr;
    engine2d::extension::UILayer* endlessPanelLayer = nullptr;
    engine2d::extension::UIPanel* uiPanel = nullptr;
    engine2d::extension::UIImageView* resultBackground = nullptr;
    engine2d::extension::UIImageView* winPanel = nullptr;
    engine2d::extension::UIImageView* failPanel = nullptr;
    engine2d::extension::UILoadingBar* winExpBar = nullptr;
    engine2d::extension::UILoadingBar* failExpBar = nullptr;
    engine2d::extension::UILoadingBar* endlessExpBar = nullptr;
    engine2d::CCLabelTTF* levelLabel = nullptr;
    engine2d::extension::UIImageView* heartIcon = nullptr;
    engine2d::extension::UILayer* buttonLayer = nullptr;
    std::array<engine2d::extension::UIWidget*, 3> starWidgets{};
    engine2d::CCLayer* guideTalkLayer = nullptr;
    engine2d::CCSprite* guideHand = nullptr;
    engine2d::extension::UINodeContainer* guideDim = nullptr;
    engine2d::CCLabelTTF* recordLabel = nullptr;  // best endless result
    engine2d::extension::UIWidget* lossTitle = nullptr;  // the loss panel's title, hidden under its word
};

// The screen after every single-player round of the story, endless and coin-level modes: it
// shows the round's numbers on the panel of the result kind, counts the experience bar and the
// coins up frame by frame, and leads on to the next level, a replay, the menu or a new round.
// The round's end granted the result (grantRoundResult): the experience is the profile's already
// and the result is kept, its coins paid into the profile from the kept record as they are
// counted. The tutorial's result (full marks, no coins) is granted and kept by nothing: it pays
// what it counts, saves at its Next and never touches a result a story round keeps. The numbers
// live in statics that the screens opened over it read. Main thread only.
class ResultLayer : public StateEnableModuleUI,
                    public AlertViewDelegate,
                    public sigslot::has_slots<>,
                    public PlayerRecordDelegate,
                    public MissionFrameDelegate,
                    private ResultLayerNodes {
public:
    static constexpr int kWinTag = 206;
    static constexpr int kLossTag = 207;
    static constexpr int kUiFileLayerTag = 1;
    // Crown entries of the profile, per big level.
    enum Crown { kCopperCrown = 0, kSilverCrown = 1, kGoldCrown = 2, kNoCrown = 3 };

    // The round's numbers; counting lowers sExp and sCoins to what is still to show and to pay.
    static int sKind;  // a ResultKind
    static bool sWon;
    static int sExp;
    static int sCoins;
    static int sExtra;  // story: stars - 1; endless: objects found; coin level: coins collected
    static ResultLayer* sCurrent;  // the layer on screen, null otherwise
    // The result is kept in the profile for the next round of its mode until it is recorded
    // (SavedRounds); false for the tutorial's, paid as it counts.
    static bool sKept;
    // The result as its round's end granted it: where the experience bar starts, a new best.
    static PendingResult sGranted;

    // Stores the numbers of a round's result handed over whole and answers a scene holding a new
    // layer (empty when it fails).
    static engine2d::CCScene* scene(const PendingResult& result);
    // The same for numbers that no round's end granted: nothing counts from before them.
    static engine2d::CCScene* scene(int kind, bool won, int exp, int coins, int extra);
    static ResultLayer* create();
    ~ResultLayer() override;

    // The crown entry a big level holds after a stage clear with this star total: crowns only
    // rise, a total below 40 keeps what was won before.
    static int crownAfterStageClear(int starTotal, int entry);

    bool init() override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void keyBackClicked() override;
    void enableStateInput() override;
    void disableStateInput() override;
    void alertConfirmed(void* context, int tag) override;
    void alertCancelled(void* context, int tag) override;
    void onRecordChanged(int changeKind) override;
    void onMissionFrameClosed() override;

    // Button listeners.
    void onMenuClicked(engine2d::CCObject* sender);
    void onStoreClicked(engine2d::CCObject* sender);
    void onAgainClicked(engine2d::CCObject* sender);
    void onShareClicked(engine2d::CCObject* sender);
    void onPlayerClicked(engine2d::CCObject* sender);
    void onNextClicked(engine2d::CCObject* sender);
    void onGamblingClicked(engine2d::CCObject* sender);
    void onRetryClicked(engine2d::CCObject* sender);

    void showFinishedMission();
    std::string buildShareText() const;
    std::string getShareLevelName() const;
    void showLevelUp();
    void showStageClear();
    void showNewSkillNotice();

    // What the screen is doing, for the screens opened over it and for tests.
    bool isCounting() const { return counting; }
    bool areTouchesArmed() const { return touchArmed; }
    MyUIButton* continueButtonWidget() const { return continueButton.get(); }
    MyUIButton* menuButtonWidget() const { return menuButton.get(); }
    engine2d::CCMenu* gamblingButtonMenu() const { return gamblingMenu; }
    UIAdjustLabelAltasHelper* coinCounter() const { return coinLabel.get(); }
    MyUIButton* storeButtonWidget() const { return storeButton.get(); }
    bool isGuideTalkShown() const { return guideTalkLayer != nullptr; }
    engine2d::CCSprite* guidePointer() const { return guideHand; }
    LabelTTF16Bit* tipTextLabel() const { return tipLabel; }
    bool hasShownLevelUp() const { return levelUpShown; }

private:
    // Story panels.
    void buildStoryPanel(bool won);
    void buildStoryCommon();
    void buildWinPanel();
    void buildLossPanel();
    void buildStoryButtons();
    void buildPanelLabels(engine2d::extension::UIWidget* panel, const engine2d::CCPoint& titleAt,
                          const engine2d::CCPoint& nameAt, float nameSize);
    void buildTip(engine2d::extension::UIWidget* panel, const engine2d::CCPoint& at, const char* paperName);
    void setStoryTip(const std::string& text);
    engine2d::extension::UILoadingBar* buildExpBar(engine2d::extension::UIWidget* parent, const engine2d::CCPoint& at);
    void buildGamblingButton(engine2d::extension::UIWidget* panel, const engine2d::CCPoint& at);
    void slideButtonsIn();
    void addLossWord();
    void onLossWordMovement(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType type,
                            const char* movement);
    void playStarSequence();
    void showSecondStar();
    void showSecondOfThreeStars();
    void showThirdStar();
    void onStarsFinished();
    void showStar(int index, engine2d::CCCallFuncSelector next);

    // Endless and coin-level panels.
    void buildEndlessPanel(bool newRecord);
    void buildCoinLevelPanel();
    void addCoverBackground();
    void buildButtonRow(engine2d::extension::UILayer* layer, bool endless);
    void addEndlessCharacter();

    // Counting and its ends.
    void countExperience();
    void countCoins();
    void payCoins(int coins);  // into the profile, taken from what a kept result owes
    void finishCounting();
    void maybePromptRating();
    void setShownExpBar(float percent);

    // Guide.
    void startGuide(int kind, int dialogue);
    MyUIButton* guideTarget() const;

    // Pays what the counters still hold and stops them: the screen is being left.
    void settleCounters();
    // The result on show is recorded, with what the caller changed to record it (the stars and
    // waypoint, a stage clear, a new run, a retry): what it still owed is paid, it is kept no
    // longer, and the profile is saved with all of it, in one save.
    void recordResult();
    void setButtonsTouchEnabled(bool enabled);
    void showReturnToMenuPrompt(int fontSize);
    void leaveAfterWin();
    // Takes the screen down before the scene goes.
    void takeDown();

    bool guideCleared = true;
    bool backKeyAllowed = true;
    bool counting = false;
    int expStep = 3;
    int coinStep = 5;
    bool levelUpShown = false;
    bool newEndlessRecord = false;  // a fresh endless result beat the best
    bool rateAllowed = true;
    float shownExp = 0.0f;
    float shownLevel = 1.0f;
    float panelScale = 0.5f;
    bool touchArmed = true;
    engine2d::CCSize tipBox;  // the story tip's box
    engine2d::CCRetained<UIAdjustLabelAltasHelper> coinLabel;
    engine2d::CCRetained<UIAdjustLabelAltasHelper> rebornLabel;
    engine2d::CCRetained<MyUIButton> menuButton;
    engine2d::CCRetained<MyUIButton> continueButton;
    engine2d::CCRetained<MyUIButton> playerButton;
    engine2d::CCRetained<MyUIButton> storeButton;
    engine2d::CCRetained<MyUIButton> shareButton;
    std::array<engine2d::CCRetained<engine2d::extension::CCArmature>, 3> starArmatures;
    std::array<engine2d::CCRetained<engine2d::CCParticleSystemQuad>, 3> starBursts;
    int guideKind = 0;  // 0 store button, 1 and 2 player button
    int starsShown = 0;  // stars of the win panel's sequence; none for an impossible count
};

}  // namespace Brivel
