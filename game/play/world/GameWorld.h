#pragma once

#include "engine/base/CCArray.h"
#include "engine/base/CCGeometry.h"
#include "game/foundation/MissionKinds.h"
#include "game/foundation/PlayModes.h"
#include "game/foundation/TalkFrameDelegate.h"
#include "game/play/bosses/CCBossDelegate.h"
#include "game/play/effects/GameEffectDelegate.h"
#include "game/play/hud/HudWorld.h"
#include "game/play/items/ItemEffectWorld.h"
#include "game/play/loading/GameLoadingDelegate.h"
#include "game/play/round/MissionFrameDelegate.h"
#include "game/play/round/PendingResult.h"
#include "game/play/round/SavedRounds.h"
#include "game/ui/CCTouchScrollDelegate.h"
#include "game/ui/StateEnableModuleUI.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

class CCScrollLayer;

namespace engine2d {
class CCLayer;
class CCNode;
class CCSprite;
}  // namespace engine2d

namespace Brivel {

class AddTimeTextEffect;
class BaseTextEffect;
class CCBossEffect;
class CleanEffect;
class EyePicObjUpEffect;
class GameFrame;
class GameLoadingLayer;
struct GuideStep;
struct GuideStepGroup;
class IBgEffect;
class MissionFrame;
class ObjectInfo;
struct PendingResult;
class PlacedObject;
class TalkFrame;
struct TalkInfo;

// The world's pointers into its own tree: nodes the tree owns (not retained here) and the
// object pressed on the board. The round's end clears them together as it takes the tree down.
struct GameWorldNodes {
    engine2d::CCLayer* overlayLayer = nullptr;  // in playLayer, z 9: screen-fixed texts and marks
    engine2d::CCLayer* playLayer = nullptr;     // the round's content, z 1
    TalkFrame* talkFrame = nullptr;
    MissionFrame* missionFrame = nullptr;
    GameLoadingLayer* loadingLayer = nullptr;
    GameFrame* hud = nullptr;
    PlacedObject* pressedObject = nullptr;     // one of placedObjects
    engine2d::CCLayer* effectLayer = nullptr;  // board flights, stage bonus texts; z 10
    IBgEffect* backgroundEffect = nullptr;
    EyePicObjUpEffect* eyeHighlight = nullptr;
    CCBossEffect* themeBoss = nullptr;
    CCScrollLayer* boardScroll = nullptr;
    CleanEffect* broomEffect = nullptr;
    engine2d::CCSprite* findSprite = nullptr;
};

// The moves between a round's states (roundState, PlayModes.h), each taken only from the states
// where it makes sense: the table of their from-states and to-states is GameWorldMoves.cpp. An
// operation that moves the round takes its move before it does or pays anything the move stands
// for, and does nothing more when the move is refused. What must stand before the move is made
// while the move is allowed (the versus pause's screen), and Save & Quit keeps the round as it
// stands, then takes its move.
enum class RoundMove {
    kSetUp,            // the set-up timer fires
    kReopenResult,     // the set-up found a kept result
    kStartPlaying,     // the loading's count has ended
    kPause,            // the pause screen, or held by the opponent's board
    kResume,           // the pause closes
    kRunOut,           // the clock reached zero
    kWin,
    kLose,
    kQuitKeeping,      // Save & Quit keeps the round
    kQuitForRestart,   // the round is dropped for a new one
    kEndedByOpponent,  // the other half of the versus round ended
    kCount,            // the number of moves: a new move goes above it
};

// A world's round state as everyone reads it: the int of PlayModes.h. Only the world's moves
// write it.
class RoundStateField {
public:
    RoundStateField() = default;
    RoundStateField(const RoundStateField&) = delete;
    RoundStateField& operator=(const RoundStateField&) = delete;  // nor by copying another's

    constexpr operator int() const { return state_; }

private:
    friend class GameWorld;
    RoundState state_ = kRoundCreated;
};

// The playfield of one round: a horizontally scrolling strip of square cells covered by placed
// objects, the three-slot target board, the round clock, the HUD, an optional boss and the
// animated theme background. One world per round; the two-player and tutorial worlds derive from
// it and override its virtual operations, whose order is fixed. Main thread only. Its play
// modes and round states are named in PlayModes.h.
class GameWorld : public StateEnableModuleUI,
                  public CCBossDelegate,
                  public MissionFrameDelegate,
                  public GameLoadingDelegate,
                  public GameEffectDelegate,
                  public CCTouchScrollDelegate,
                  public TalkFrameDelegate,
                  public ItemEffectWorld,
                  public HudWorld,
                  public GameWorldNodes {
public:
    // One target of the board: the tag to find and the objects still to find.
    struct TargetSlot {
        std::string tag;
        int count = 0;
    };

    // Makes the HUD for a world when its level is set up, or null: the round's entry picks it.
    using HudMaker = GameFrame* (*)(GameWorld* world);

    // Autoreleased and initialised, or null.
    static GameWorld* create(float width, float height, float cell, int mode, int theme, HudMaker hudMaker);
    // The world constructed last, while it lives, else null.
    static GameWorld* currentWorld();

    // Where the round stands (roundState, PlayModes.h), as every action asks it.
    bool takesPlay() const override { return roundTakesPlay(roundState); }
    bool countsPlay() const { return roundCountsPlay(roundState); }
    // Whether the round's state allows the move now.
    bool allows(RoundMove move) const;
    // The clock steps: while the round plays, and on a split screen under the pause too, which
    // the other half holds.
    bool clockRuns() const;
    // The set-up's two moves, each the first step of its operation (onStartTimer,
    // onLoadingFinished): false when the round is past them.
    bool beginSetUp() { return take(RoundMove::kSetUp); }
    bool startPlaying() { return take(RoundMove::kStartPlaying); }
    // The player leaves the round, whose scene goes at the next frame: the stage bonuses still
    // owed are settled and the world stops, so that it pays nothing more and no save keeps it
    // again. Save & Quit keeps the round as it stands first; a restart drops it. False, and
    // nothing done, when the round is not one to leave so (over, or a restart of a run-out
    // round); whatever the leaving costs is paid only once it was taken. The caller saves.
    bool quitKeepingRound();
    bool quitForRestart();

    GameWorld();
    ~GameWorld() override;

    using StateEnableModuleUI::init;
    bool init(float width, float height, float cell, int mode, int theme, HudMaker hudMaker);

    // Node and state overrides.
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;
    void enableStateInput() override;
    void disableStateInput() override;

    // Virtual operations of the world, in their fixed order.
    void onLoadingFinished() override;                         // 1
    void onEffectFinished(const std::string& name) override;   // 2
    void onBossAttackFinished() override;                      // 3
    virtual void countWrongTap();                              // 4
    void onTalkFinished() override;                            // 5
    virtual void continueAfterTalk();                          // 6
    virtual void giveUpRound();                                // 7
    virtual void prepareGuide();                               // 8
    PlacedObject* pickRandomVisibleObject() override;          // 9
    void onMissionFrameClosed() override;                      // 10
    virtual void createHud();                                  // 11
    virtual void setupLevel();                                 // 12
    virtual void updateBoss(float dt);                         // 13
    virtual void applyTimeBonuses();                           // 14
    virtual void createLoadingLayer();                         // 15
    virtual void refillTargetBoard(int flag, int targets);     // 16
    virtual void finishRound();                                // 17
    virtual void onObjectFound();                              // 18
    virtual void endRound(bool won);                           // 19
    virtual void afterRoundEnd(bool won);                      // 20
    void pauseRound() override;                                // 21
    virtual void closePauseAndResume();                        // 22
    bool useEyeItem() override;                                // 23
    virtual bool checkGuideTargets();                          // 24
    bool showNextTalk() override;                              // 25
    virtual void performGuideStep();                           // 26
    void onScrollTouchBegan(int x, int y) override;            // 27
    virtual bool isTapBlocked();                               // 28
    virtual bool isReleaseBlocked();                           // 29
    void onScrollTouchEnded(int x, int y) override;            // 30
    // y is unused (the board reports 0).
    void onScrollTouchMoved(int x, int y) override;            // 31
    float getScrollSpeedFactor() override;                     // 32
    // A skill thrown by the opponent costs points: nothing here, the two-player world scores.
    void losePoints(int points) override;

    // The object actions', the items' and the bosses' view of the world.
    void lockObject(PlacedObject* object) override;
    void unlockObject(PlacedObject* object) override;
    void removeObject(PlacedObject* object) override;
    engine2d::CCSprite* objectSprite(PlacedObject* object) override;
    engine2d::CCSize objectFittedSize(PlacedObject* object) override;
    float objectRotation(PlacedObject* object) override;
    CCScrollLayer* getBoardScroll() override { return boardScroll; }
    engine2d::CCSize getFieldSize() const override { return fieldSize; }
    int getTheme() const override { return theme; }

    // The HUD's view of the world.
    int getPlayMode() const override { return playMode; }
    float getScreenScale() const override { return splitScreen && splitScale > 0 ? splitScale : 1.0f; }
    Progress getProgress() const override { return {targetsFound, targetGoal, objectsFound}; }

    // Set-up and start.
    void onStartTimer(float dt);
    void initRoundTime();
    void buildBoard();
    void tick(float dt);
    void playRoundMusic();
    void updateObjects(float dt);
    void setSplitScreen(bool split, float scale, int side, int value);
    void setScrollSpeedFactor(float factor) override;  // boss effects
    bool isDoublePlay() const override { return playMode == kVersusMode; }
    // A board point as a screen point: adds the board's scroll x (in place, and returned).
    engine2d::CCPoint& boardToScreen(engine2d::CCPoint& point) const override;
    // The view (screen area of the round), points.
    static engine2d::CCSize viewSize();
    // The view between the HUD's bands, screen points: where a reward text flies.
    static engine2d::CCRect textRoom();

    // Placement and goals.
    void prepareGrid();
    void placeObjects();
    void fillEmptyCells();
    const ObjectInfo* pickObjectForCell(int cell);
    std::set<const ObjectInfo*> collectNearbyObjects(int cell, int radius) const;
    // Whether the field holds an object the library keeps apart from this record.
    bool holdsObjectKeptApartFrom(const ObjectInfo* record) const;
    bool placeObjectAt(int cell, int width, int height, const ObjectInfo* record, GuideStep* step);
    int randomGuideCell(int columns, float xFactor, int rows) const;
    bool placeGuideObject(GuideStep* step, int cell);
    // The most objects a new target asks for: the endless round's largest count, above every
    // story round's.
    static constexpr int kMostObjectsPerTarget = 15;
    int getTargetGoal() const;
    // The largest goal a round of the world's mode is given.
    int mostTargetGoal() const;
    int drawTargetCount(int available) const;
    int columns() const { return static_cast<int>(gridSize.width); }
    int rows() const { return static_cast<int>(gridSize.height); }

    // Touches, matching and the board.
    PlacedObject* hitTestObjects(const engine2d::CCPoint& point);
    bool matchTarget(PlacedObject* object);
    void checkRoundProgress();
    void setTargetSlot(int slot, const std::string& tag, int count);
    void refreshBoardHud(bool blank, int slot);
    void finishBoardFlight();
    void playFirstBoardFlight();
    bool isTargetObject(PlacedObject* object) const;
    PlacedObject* findTargetObject() const;
    int dampScrollDelta(int step) const;
    void shakeAllObjects();
    void playEmptyTapRipple(const engine2d::CCPoint& point);
    void startRipplePulse();
    void onRipplePulseDone();
    void shakeAround(const engine2d::CCPoint& point);
    bool hasCompleteCaptions(const std::string& tag) const;
    std::string displayName(const std::string& tag, int count) const;

    // Clock, stages, round end and rewards.
    void tickClock(float dt);
    void onBackgroundSecond(int seconds);
    void addTime(float seconds) override;
    void rewardTimeAndCoins(float seconds, int coins, const engine2d::CCPoint& boardPoint);
    void grantStageBonus(float seconds, int coins);
    void showTimeMark(float seconds, const engine2d::CCPoint& point, bool screenPoint) override;
    void stealTime(int seconds) override;
    void onStageCleared();
    // A stage clear's bonus, a moment after the clear, unless it was paid meanwhile; while the
    // round does not count play (its clock ran out) it stays owed.
    void onStageBonusDue();
    // The bonuses of the clears still to come, each as it would have come: the round resumes.
    void payStageBonusesOwed();
    // The same as the round stops (its end, restart, Save & Quit): their coins, and their seconds
    // only to a clock that still counts (Save & Quit keeps them with the round); no panel, no boss.
    void settleStageBonuses();
    // What a restored round owed as it was kept, paid as it plays: the stage bonuses due, and what
    // its spent objects' going does (the targets their finds completed count, which may win it).
    void resumeRestoredRound();
    // Whether resumeRestoredRound wins the round: the targets the kept finds completed reach its
    // goal, on a clock that still runs.
    bool resumeReachesGoal() const;
    void revealMissedTarget();
    // The clock reached zero: the round is run out (see runOutClock's comment).
    void runOutClock();
    void onTimeUp(float dt);
    bool showRoundEndTalk(bool won);
    bool showMissionFrame();
    // The round's result counted and granted whole as the round ends (grantRoundResult), in the
    // step that drops its running round; the result screen shows it once the talk and the boards
    // are done.
    void grantRoundEnd(bool won);
    void logRoundEvent(bool won);
    void gotoResult(const PendingResult& result);
    void reportMissionProgress(MissionKind kind, int value);

    // The running round written into the profile for the mode's next set-up (SavedRounds), as it
    // stands: every save of the profile asks for it first. Plays nothing: the spent objects (a
    // find still vanishing, a chest still opening, a bomb or an obstacle under its drop) count as
    // gone, though they stay on the board until their animations end. What that set-up finds: a
    // running round restored, or a kept result shown again.
    void saveRound();
    bool loadSavedRound();
    // The board of a restored round as it was kept, once built: its spent objects hidden, the eye
    // over its object again.
    void dressRestoredBoard();
    void restoreObject(int cell, int width, int height, const engine2d::CCPoint& position,
                       const engine2d::CCSize& box, float angle, bool mirrored, int recordPosition);

    // Items and special objects.
    bool useClockItem() override;
    // On the overlay layer, in place of the one still showing.
    void showClockText(AddTimeTextEffect* text);
    bool useBroomItem() override;
    void collectCoinObject(PlacedObject* object, int coins);
    void collectBeanObject(PlacedObject* object);
    void collectTimeObject(PlacedObject* object, int seconds);
    void triggerBombObject(PlacedObject* object);
    void triggerObstacleObject(PlacedObject* object);
    void openBox(PlacedObject* object, int prize);
    void spawnBoxContent(const engine2d::CCPoint& point, float rotation, float scaleX, float scaleY, float height,
                         int contentKind, PlacedObject* object) override;
    void spawnObstacle(const engine2d::CCPoint& point, PlacedObject* object);
    void spawnBomb(const engine2d::CCPoint& point, float rotation, PlacedObject* object, int variant);
    // The lucky bean's spin, given as its object or chest is tapped; spawnLuckyBean only shows it.
    void grantLuckyBean();
    void spawnLuckyBean(const engine2d::CCPoint& point, float rotation);
    void flyCoinsFromObject(PlacedObject* object);
    void flyCoinsToCounter(const engine2d::CCPoint& boardPoint);
    void flyTimeToClock(const engine2d::CCPoint& boardPoint, int flag, float scaleX, float scaleY);
    void flyBoxCoins(const engine2d::CCPoint& boardPoint, float rotation, float scaleX, float scaleY, float height);
    void onCoinsArrived();
    void removeOverlayChild(engine2d::CCNode* node);
    void showCoinText(int coins, const engine2d::CCPoint& boardPoint);
    // On the overlay layer, moved as little as it takes to fly in the text room.
    void showRewardText(BaseTextEffect* text);
    void grantCoins(int coins);
    void countObstacle() override;
    void countBombTapped();
    void countBoxOpened();
    void countCoinCollected();
    void removeOldestObstacle() override;
    void removeOldestBomb() override;
    void clearObstacles() override;
    void forgetBroom(CleanEffect* broom) override;
    // A paused round plays on.
    void resumeRound();
    void onPauseButton();
    // Takes the eye highlight and its down effect off the board.
    void removeEyeHighlight();
    // The eye over the target; false when one shows already or the target has no sprite.
    bool highlightWithEye(PlacedObject* target);
    // The board scrolled to bring the object to the middle of the screen (as near as its ends
    // allow); the tutorial's board stays.
    void scrollToObject(PlacedObject* object);

    // Bosses, talks and the guide.
    void showTalk(const TalkInfo* talk);
    bool takeObjectFromGuideStep(PlacedObject* object, int remove);
    bool countGuideTargetFound(PlacedObject* object);

    // Fields, in their fixed order (the nodes of the tree in GameWorldNodes); pointers are not
    // owned unless said.
    int bossRound = 0;
    bool bossCalled = false;
    RoundStateField roundState;
    bool splitScreen = false;
    float splitScale = 1.0f;
    int splitSide = 0;
    int splitValue = 0;
    engine2d::CCArray obstacleEffects;  // oldest first
    engine2d::CCArray bombEffects;      // oldest first
    engine2d::CCArray boxEffects;
    engine2d::CCArray pendingFlights;   // board flights not yet finished, oldest first
    std::set<PlacedObject*> lockedObjects;
    int boxesOpened = 0;
    std::vector<PlacedObject*> cellGrid;   // column + columns x row
    // Owning; in the order of their cells, so that every pass over them (hit tests, random
    // picks, the saved round) goes the same way on every run of the same round.
    struct ByCell {
        bool operator()(const PlacedObject* a, const PlacedObject* b) const;
    };
    std::set<PlacedObject*, ByCell> placedObjects;
    // Whether the object is one of them, by its address alone: one that went may be gone.
    bool holdsObject(const PlacedObject* object) const;
    std::map<std::string, int> tagCounts;   // first tags of the placed objects; no zero entries
    int cellSize = 0;
    engine2d::CCSize gridSize;   // columns, rows
    engine2d::CCSize fieldSize;  // the strip, points
    int playMode = kStoryMode;
    int correctFinds = 0;
    std::array<std::string, 3> slotNames;
    std::array<std::string, 3> slotCountTexts;
    int theme = 1;
    int targetsCompletedNow = 0;
    int targetsFound = 0;  // also the guide's step counter in the guided mode
    int targetGoal = 0;
    std::array<TargetSlot, 3> targetSlots;
    int wrongTaps = 0;
    float timeLeft = 0.0f;
    float elapsedSeconds = 0.0f;
    float secondsClock = 0.0f;
    float lastSecondMark = 0.0f;
    bool rippleRunning = false;
    int ripplePulses = 0;
    engine2d::CCPoint ripplePoint;
    bool firstBoardShown = false;
    int obstacleCount = 0;
    int coinsCollected = 0;
    int bombsTapped = 0;
    int objectsFound = 0;
    int dragDistance = 0;
    bool touchDown = false;
    int lastTouchX = 0;
    int wrongTapCount = 0;
    float bossClock = 0.0f;
    float startTime = 0.0f;
    bool progressChanged = false;
    float scrollSpeedScale = 1.0f;
    int bossId = -1;
    bool endTalkPending = false;
    int stageBonusesOwed = 0;  // stage clears whose bonus comes a moment later
    int restoredEyeCell = -1;  // the cell of the object the kept round's eye showed, until it shows
    bool bossClockRunning = true;
    int pausesCounted = 0;
    bool roundWon = false;
    PendingResult endedResult;  // granted as the round ended
    HudMaker makeHud = nullptr;

protected:
    // The one writer of roundState: the move is taken when the state allows it.
    bool take(RoundMove move);
    // What the round's end does once its move (won or lost) was taken: the bonuses owed, the
    // result granted, the end talk or what comes after it.
    void concludeRound(bool won);

private:
    // The checks every board touch passes first; a touch-began shows the talk's next line.
    bool passesTouchGuard(bool began);
    // The world's timers and actions stop: the round is left.
    void leave();
    // The board, the world and the HUD take the player's input again.
    void enableInput();
    // One clear's bonus and the boss scheduler's check of it; the boss it calls in comes only
    // when it may.
    void payStageClear(bool bossMayCome);
    // The most the clock of the round's mode holds: kMostClockSeconds, the endless round's cap.
    float mostClock() const;
    // The clock kept within it.
    void boundClock();
    // Why a kept round holds more than a round of the world's mode can (its goal, the targets
    // completing, the stage bonuses owed, the finds, the coins); null when it does not.
    const char* beyondWhatTheRoundHolds(const SavedRound& round) const;
    // A removed object leaves every guide step's list, so no list points at a deleted object.
    void forgetGuideObject(PlacedObject* object);
    // Refill of a removed object's cells.
    void refillCells(const ObjectInfo* removed, int cell, int width, int height);
    void refillNormal(int targets);
    void refillFromGuide(GuideStepGroup& group);
    // A new target tag: not on a slot and with all three captions; empty when none is left.
    std::string pickNewTargetTag() const;
    // A board flight with the texts so far, queued; played at once when start is set.
    void addBoardFlight(const std::string& text, const std::vector<std::string>& texts, bool start);
    // The first target slot that is not open, or -1.
    int firstEmptySlot() const;
    void addTagCounts(const ObjectInfo* record);
    void insertPlacedObject(PlacedObject* object, int cell, int width, int height);
};

}  // namespace Brivel
