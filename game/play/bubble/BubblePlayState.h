#pragma once

#include "engine/base/CCArray.h"
#include "engine/base/CCRetained.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/signals/sigslot.h"
#include "game/foundation/Items.h"
#include "game/foundation/ObjectInfo.h"
#include "game/foundation/PlayerRecordDelegate.h"
#include "game/play/bubble/BonusPauseDelegate.h"
#include "game/play/bubble/RisingBubble.h"
#include "game/play/bubble/SpecialHelpDelegate.h"
#include "game/ui/StateEnableModuleUI.h"

#include <array>
#include <memory>
#include <set>
#include <vector>

class UIAdjustLabelAltasHelper;

namespace engine2d {
class CCScene;
class CCSprite;
namespace extension {
class CCArmature;
class UILoadingBar;
}  // namespace extension
}  // namespace engine2d

namespace Brivel {

class BVMenu;
class BaseTextEffect;
class OceanBgEffect;
class UINormalSkillButton;

// The timed bubble bonus round of a level-map waypoint of kind kBubbleRoundMode, played in
// portrait. The state turns itself by -90 degrees: its own x axis runs up the screen. After a
// turn-the-phone screen and a 3-2-1 count (and the help before the first round) bubbles
// carrying objects rise from the bottom; tapping one that carries a target scores, a wrong one
// costs time, and coins, obstacles, bombs and chests have their own effects. The round lasts 60 s
// and speeds up twice; its item buttons, as its pause button, take taps only while its clock
// runs. The coins it wins, the items it uses and the obstacles and chests it counts are held: its
// end (the clock run out, before the result screen opens) pays the coins, takes the items, counts
// the tallies, keeps the best score and passes the waypoint in one step, saved at once; the
// pause's Save & Quit does the same but keeps no best. A round left unfinished by a close takes
// no item, pays no coin, counts nothing and is played again.
// Main thread only.
class BubblePlayState : public StateEnableModuleUI,
                        public SpecialHelpDelegate,
                        public BonusPauseDelegate,
                        public sigslot::has_slots<sigslot::multi_threaded_local>,
                        public PlayerRecordDelegate {
public:
    static constexpr float kRoundSeconds = 60.0f;
    static constexpr float kStartRiseSpeed = 110.0f;    // points per second
    static constexpr float kStartSpawnInterval = 1.7f;  // seconds
    static constexpr int kPoolSize = 12;
    static constexpr int kTargetCount = 3;
    static constexpr int kScorePerTarget = 4;
    // The pause screen is added to the state at this z-order; its buttons call resumeFromPause
    // and quitToLevelSelect on the state, its parent.
    static constexpr int kPauseZOrder = 6;

    // Shared by every bubble round; reset when a round enters the scene and when it is quit.
    static float bubbleRiseSpeed;
    static float bubbleSpawnInterval;

    // A new scene holding a new round; null when the scene cannot be made.
    static engine2d::CCScene* scene();
    // Autoreleased, or null when its init fails.
    static BubblePlayState* create();

    BubblePlayState();
    ~BubblePlayState() override;

    using engine2d::CCLayer::init;
    bool init() override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void enableStateInput() override;
    void disableStateInput() override;
    void onRecordChanged(int changeKind) override;
    void onHelpClosed() override;

    // The pause screen's buttons. The pause button asks RoundScreens::showPause(kBubbleRoundMode) for the
    // screen, which makes itself the host of modules; when none comes the round goes on.
    void resumeFromPause() override;
    void quitToLevelSelect() override;
    int itemsHeld(int changeKind) const override;

    // Screens: 0 turn the phone, 1 the playfield, 2 the end of the round.
    void showScreen(int kind);
    void onPausePressed(engine2d::CCObject* sender);
    void onArmatureMovement(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType type,
                            const char* movementName);
    void startRound();
    void speedUp();
    void endRound();

    // Bubbles and targets.
    void fillBubblePool(int count);
    void spawnBubble(float dt);
    void spawnBubbleInOuterLanes(float dt);
    void updateBubble(RisingBubble& bubble, float dt);
    void removeBubbles(const std::vector<RisingBubble*>& bubbles);
    void pickTargets();
    void replaceTarget(int index);

    // What tapped bubbles give.
    void flyCoinsToPlate(const engine2d::CCPoint& from);
    void onCoinsArrived();
    void dropShitObstacle(const engine2d::CCPoint& at);
    void dropBombObstacle(const engine2d::CCPoint& at);
    void openChest(const engine2d::CCPoint& at);

    // The two items.
    void createItemButton(Item kind, const engine2d::CCPoint& at);
    void useEyeItem(engine2d::CCObject* button);
    void useBroomItem(engine2d::CCObject* button);
    void endEyeSlowdown(float dt);
    void showWarningLights();
    void hideWarningLights(float dt);
    bool startSweep();
    void onBroomMovement(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType type,
                         const char* movementName);
    void onSweepStarMovement(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType type,
                             const char* movementName);
    void clearObstacles();

    UINormalSkillButton* eyeButton = nullptr;    // in a menu child
    UINormalSkillButton* broomButton = nullptr;
    engine2d::CCSize portraitSize;
    engine2d::CCSprite* background = nullptr;
    OceanBgEffect* oceanEffect = nullptr;
    engine2d::CCSprite* bottomFrame = nullptr;
    std::array<engine2d::CCSprite*, kTargetCount> targetFrames{};
    engine2d::CCSprite* goldIcon = nullptr;
    engine2d::extension::CCArmature* goldLight = nullptr;
    BVMenu* pauseMenu = nullptr;
    engine2d::CCSprite* coinPlate = nullptr;
    UIAdjustLabelAltasHelper* coinLabel = nullptr;  // held by its widget layer
    engine2d::extension::UILoadingBar* timeBar = nullptr;
    engine2d::extension::CCArmature* burstArmature = nullptr;  // the latest burst
    engine2d::extension::CCArmature* countArmature = nullptr;
    std::array<engine2d::CCRetained<engine2d::extension::CCArmature>, 4> warningLights;
    engine2d::extension::CCArmature* eyeArmature = nullptr;
    engine2d::extension::CCArmature* chestArmature = nullptr;
    engine2d::CCRetained<engine2d::CCNode> pauseScreen;  // the pause screen while shown
    engine2d::CCArray shitObstacles;
    engine2d::CCArray bombObstacles;
    engine2d::CCNode* sweepNode = nullptr;
    engine2d::CCNode* broomArmature = nullptr;  // in sweepNode while a sweep runs
    // The target of each frame; null while a frame shows none.
    std::array<const ObjectInfo*, kTargetCount> targets{};
    std::vector<std::unique_ptr<RisingBubble>> bubblePool;
    std::set<RisingBubble*> activeBubbles;      // owned; freed when they burst
    bool running = false;
    bool acceptingTaps = true;
    bool firstSpeedUpPending = true;
    bool secondSpeedUpPending = false;
    int laneCount = 5;
    int poolTopUp = 1;
    float timeLeft = kRoundSeconds;
    int score = 0;
    int heldCoins = 0;  // won in this round, paid at its end
    std::array<int, kItemCount> heldItems{};  // by Item: used in this round, taken at its end
    // Obstacle or bomb bubbles and chests tapped in this round, counted in the profile at its end.
    int heldObstaclesTapped = 0;
    int heldBoxesOpened = 0;
    int broomLoops = 0;

private:
    // Coins won, shown on the plate and paid with the round's end.
    void holdCoins(int coins);
    // An item used: shown on its button and taken from the profile with the round's end.
    void holdItem(Item kind);
    // The profile's count of the eye or the broom less those held, on its button.
    void showItemCount(Item kind);
    // Both item buttons on or off; on only while the clock runs: not before it starts, nor
    // paused, nor after the end.
    void setItemButtonsEnabled(bool enabled);
    int itemsLeft(Item kind) const;
    // The round's coins paid, its items taken, its tallies counted and its waypoint passed, in one
    // step, then saved; its score is kept as the best only for a round played to its end.
    void settleRound(bool playedToItsEnd);
    void buildTurnPhoneScreen();
    void showPlayfield(float dt);
    void buildPlayfield();
    void buildCoinPlate(float b);
    void buildBottomFrame();
    void buildCount();
    void playCountSound();
    void startWithoutCount(float dt);
    void onCountFinished();
    void spawnInLane(int lane);
    void handleTappedBubble(RisingBubble& bubble, std::vector<RisingBubble*>& bursts);
    // A tapped bubble's coins or lost time, kept inside the play area.
    void showRewardText(BaseTextEffect* text);
    const ObjectInfo* drawTargetFromPool(const std::vector<const ObjectInfo*>& excluded);
    void showTargetPicture(int index, const ObjectInfo& object);
    void showCoins();
    void freeBubbles();
};

}  // namespace Brivel
