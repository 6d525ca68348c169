#include "tests/game/playthrough/ClosingRoads.h"

#include "engine/base/CCArray.h"
#include "engine/core/CCMenu.h"
#include "engine/core/CCNode.h"
#include "engine/core/CCScene.h"
#include "engine/graphics/CCSprite.h"
#include "engine/platform/sdl/CCApplication.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "engine/platform/sdl/UserDefaults.h"
#include "game/foundation/GuideStepManager.h"
#include "game/foundation/Items.h"
#include "game/foundation/MissionKinds.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/NextGameBuffs.h"
#include "game/foundation/ObjectInfo.h"
#include "game/foundation/ObjectLibrary.h"
#include "game/foundation/PlayModes.h"
#include "game/foundation/UserDefaultKeys.h"
#include "game/play/bubble/BubblePlayState.h"
#include "game/play/bubble/RisingBubble.h"
#include "game/play/entry/DoubleGameState.h"
#include "game/play/guide/GuidePlayWorld.h"
#include "game/play/hud/BVMenu.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/hud/UIBuyBoardItem.h"
#include "game/play/hud/UINormalSkillButton.h"
#include "game/play/loading/GameLoadingLayer.h"
#include "game/play/round/PendingResult.h"
#include "game/play/round/ResultGrant.h"
#include "game/play/round/SavedRounds.h"
#include "game/play/world/GameWorld.h"
#include "game/play/versus/DoublePlayWorld.h"
#include "game/play/world/PlacedObject.h"
#include "game/screens/map/BigLevelSelectScene.h"
#include "game/screens/map/MissionFrame.h"
#include "game/screens/pause/MutiPauseUI.h"
#include "game/screens/pause/PauseUI.h"
#include "game/screens/prompts/PromptTags.h"
#include "game/screens/result/MutiResultUI.h"
#include "game/screens/result/ResultLayer.h"
#include "game/screens/result/SpecialResultUI.h"
#include "game/screens/rewards/LevelupUI.h"
#include "game/screens/rewards/StageClearUI.h"
#include "game/screens/shop/ShopUI.h"
#include "game/screens/slotmachine/GamBingLayer.h"
#include "game/screens/slotmachine/GamblingPrizes.h"
#include "game/ui/CCMenuItemSingleImage.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/ModuleUI.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/TalkFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <typeinfo>
#include <utility>

using Brivel::GameWorld;
using Brivel::PlacedObject;
using Brivel::PlayerRecord;
using Brivel::ResultLayer;
using roadtest::localized;

namespace playthrough::closing {

namespace {

constexpr int kSpinDrawsBefore = 20;  // from the eleventh draw on, the slot machine always pays
constexpr int kEndlessFinds = 3;
constexpr int kBubbleScore = 8;  // two targets
// The story waypoint the rounds of the pause, the chest, the items, the tutorial and the last
// second are played at: three targets, which two finds do not complete.
constexpr int kStoryWaypoint = 7;
// Left on the clock of the last-second road's round as it is kept: the count, then a wait.
constexpr float kLastSecondsLeft = 2.5f;
// A find vanishes for this long before it counts; a stage its count clears pays its bonus a
// second later, in the frame kBonusDueFrames after the clear's.
constexpr float kVanishSeconds = 0.3f;
constexpr float kBonusDelay = 1.0f;
constexpr int kBonusDueFrames = 60;
// How far into the second after zero the second-after-zero road's stage bonus falls due.
constexpr float kBonusAfterZero = 0.2f;
// Level changes before the boss scheduler lets a boss come, as a first start at level 1 draws them.
constexpr const char* kBossCountdownKey = "bossAppearedLevel";
constexpr int kBossCountdown = 10;
// Seeds a release's reward draw: one for each level and level-up still owed.
constexpr unsigned int kRewardSeed = 7001;
constexpr unsigned int kRoundSeed = 9001;

template <class Module>
const Module* openModule() {
    for (const Brivel::ModuleUI* module : Brivel::gModuleStack) {
        if (const auto* found = dynamic_cast<const Module*>(module)) return found;
    }
    return nullptr;
}

// The seed of a round's next draws, from how far it has come: the same in every run that stands
// there.
unsigned int roundSeed(const GameWorld& world, const PlayerRecord& record) {
    unsigned int seed = kRoundSeed + 1009u * static_cast<unsigned int>(record.bigLevel * 64 + record.levelIndex) +
                        131u * static_cast<unsigned int>(world.playMode) +
                        97u * static_cast<unsigned int>(world.targetsFound) +
                        13u * static_cast<unsigned int>(world.correctFinds);
    for (const GameWorld::TargetSlot& slot : world.targetSlots) seed = seed * 7u + static_cast<unsigned int>(slot.count);
    return seed;
}

bool storyRoundPlaying(const GameWorld* world) {
    return world != nullptr && (world->playMode == Brivel::kStoryMode || world->playMode == Brivel::kBossLevelMode) &&
           world->roundState == Brivel::kRoundPlaying &&
           dynamic_cast<const Brivel::GuidePlayWorld*>(world) == nullptr;
}

}  // namespace

const std::vector<RoadName> kRoadNames = {
    {Road::kStoryToStageClear, "story to the stage clear", "AStoryRoundToItsStageClear"},
    {Road::kSlotSpins, "slot spins", "TwoSlotMachineSpins"},
    {Road::kShopGuide, "shop guide", "TheShopGuide"},
    {Road::kBubbleRound, "bubble round", "ABubbleRound"},
    {Road::kRebornRetry, "reborn retry", "ALossRetriedWithReborn"},
    {Road::kEndlessRound, "endless round", "AnEndlessRound"},
    {Road::kResumedRound, "resumed round", "AResumedRound"},
    {Road::kPauseFastBuy, "pause's fast buy", "ThePausesFastBuy"},
    {Road::kSaveAndQuit, "save and quit", "SaveAndQuitThenBack"},
    {Road::kPauseRestart, "pause's restart", "ThePausesRestartWithReborn"},
    {Road::kChest, "chest", "AChestOpened"},
    {Road::kItemsInRound, "items in a round", "TheClockAndTheEyeUsedInARound"},
    {Road::kTutorialAfterKeptWin, "tutorial after a kept win", "TheTutorialAfterAKeptStoryWin"},
    {Road::kLastSecond, "last second", "TheLastTargetInTheLastSecond"},
    {Road::kBubbleRoundWithEye, "bubble round with the eye", "ABubbleRoundWithTheEye"},
    {Road::kCoveredSpecials, "bomb and obstacle under their drops", "ABombAndAnObstacleTappedUnderTheirDrops"},
    {Road::kSecondAfterZero, "second after zero", "TheClockItemAndThePauseInTheSecondAfterZero"},
    {Road::kClearBeforeTheWin, "stage clear before the win", "AStageClearedJustBeforeTheWinningFind"},
    {Road::kSaveAndQuitWithBonusDue, "save and quit with a bonus due", "SaveAndQuitWithAStageBonusDue"},
    {Road::kWinUnderThePause, "win under the pause, then restart", "APauseInTheWinningFindsVanishThenRestart"},
    {Road::kVersusBoardAfterTheEnd, "versus board after the end", "TheVersusBombBoardTappedAfterTheEnd"},
    {Road::kBubbleRoundTallies, "bubble round's obstacle and chest", "ABubbleRoundTappingAnObstacleAndAChest"},
    {Road::kWinUnderThePauseThenSaveAndQuit, "win under the pause, then Save & Quit",
     "APauseInTheWinningFindsVanishThenSaveAndQuit"},
};

const RoadName& nameOf(Road road) {
    return *std::find_if(kRoadNames.begin(), kRoadNames.end(), [road](const RoadName& row) { return row.road == road; });
}

std::vector<OwnPayment> ownPayments(Road road) {
    switch (road) {
        // Each special counts once: covered by its drop, it is spent.
        case Road::kCoveredSpecials:
            return {{"obstaclesTapped", 2}, {"default bombNumber", 1}, {"default shitNumber", 1}};
        // Past zero the round takes no item and opens no pause: its loss is retried once, with a
        // Reborn item from its result.
        case Road::kSecondAfterZero:
            return {{"clockItems", 0}, {"clockItemsUsed", 0}, {"default timeNumber", 0}, {"rebornItems", -1}};
        // The versus round is over before its board is tapped: nothing is bought.
        case Road::kVersusBoardAfterTheEnd: return {{"coins", 0}, {"bombItems", 0}};
        // A bubble round is played again after a close: its taps count once, with its end.
        case Road::kBubbleRoundTallies: return {{"obstaclesTapped", 1}, {"boxesOpened", 1}};
        default: return {};
    }
}

bool winsUnderThePause(Road road) {
    return road == Road::kWinUnderThePause || road == Road::kWinUnderThePauseThenSaveAndQuit;
}

// --- The stage.

ClosingRoadStage::ClosingRoadStage() {
    autoLaunch = false;
    // Drawing is most of a frame's time, and nothing here reads pixels: a frame in a thousand.
    drawnFrameEvery = 1000;
    afterEachFrame = [this] { watchFrame(); };
    beforeTouchEnds = [this] { seedTheReleasesDraw(); };
}

void ClosingRoadStage::TearDown() {
    afterThePlayersWatch = nullptr;
    afterEachFrame = nullptr;
    beforeTouchEnds = nullptr;
    PlaythroughStage::TearDown();
    // The bubbles' speed outlives the game: the next test finds it as a new process has it.
    Brivel::BubblePlayState::bubbleRiseSpeed = Brivel::BubblePlayState::kStartRiseSpeed;
    Brivel::BubblePlayState::bubbleSpawnInterval = Brivel::BubblePlayState::kStartSpawnInterval;
}

// --- The road's start.

void ClosingRoadStage::prepare(Road road) {
    // A first start on the empty data directory, the user defaults of an earlier test of this
    // process left behind. The boss scheduler draws its countdown as the game starts, when none
    // is kept, from the generator the start-up seeds with the clock: the road's start keeps one,
    // so that every run counts from it.
    auto& defaults = engine2d::platform::UserDefaults::standardUserDefaults();
    defaults = engine2d::platform::UserDefaults(defaults.path());
    defaults.setInteger(kBossCountdownKey, kBossCountdown);
    defaults.synchronize();
    startProcess();
    giveRole();
    PlayerRecord& record = profile();
    record.guideStep = Brivel::kInterfaceGuideDone;
    engine2d::setUserDefaultInteger("playGamblingTimes", kSpinDrawsBefore);
    const bool keptRound = road == Road::kResumedRound || road == Road::kItemsInRound ||
                           road == Road::kTutorialAfterKeptWin || road == Road::kChest || road == Road::kLastSecond ||
                           road == Road::kCoveredSpecials || road == Road::kSecondAfterZero ||
                           road == Road::kClearBeforeTheWin || road == Road::kSaveAndQuitWithBonusDue;
    if (keptRound || road == Road::kPauseFastBuy || road == Road::kSaveAndQuit || road == Road::kPauseRestart) {
        record.levelIndex = kStoryWaypoint;
    }
    startWaypoint_ = record.levelIndex;
    const auto lastTarget = [](GameWorld* world) { return world->targetsFound == world->targetGoal - 1; };
    GameWorld* world = nullptr;
    switch (road) {
        case Road::kStoryToStageClear: ASSERT_NO_FATAL_FAILURE(prepareLastFind(true)); break;
        case Road::kWinUnderThePause:
        case Road::kWinUnderThePauseThenSaveAndQuit:
            record.rebornItems = 2;
            ASSERT_NO_FATAL_FAILURE(prepareLastFind(false));
            break;
        // A bomb in the profile: half a bomb for each player, none to throw.
        case Road::kVersusBoardAfterTheEnd:
            record.bombItems = 1;
            record.coins = 500;
            break;
        case Road::kSlotSpins:
            record.levelIndex = 3;
            record.spins = 2;
            record.gamblingGuideShown = true;
            keepResult(true, 150, 20);
            break;
        case Road::kShopGuide:
            record.levelIndex = 2;
            record.guideStep = Brivel::kShopGuideNext;
            keepResult(true, 150, 20);
            break;
        case Road::kBubbleRound:
        case Road::kBubbleRoundWithEye:
        case Road::kBubbleRoundTallies:
            record.levelIndex = firstWaypointOfKind(Brivel::kBubbleRoundMode);
            record.bonusHelpPending = false;
            break;
        case Road::kRebornRetry:
            record.rebornItems = 2;
            keepResult(false, 5, 0);
            break;
        case Road::kEndlessRound: ASSERT_NO_FATAL_FAILURE(prepareEndlessRound()); break;
        // Rounds played from the map to two finds and the pause.
        case Road::kPauseFastBuy:
        case Road::kSaveAndQuit: break;
        case Road::kPauseRestart: record.rebornItems = 2; break;
        // Rounds kept by a close, to be continued with "Load  & Continue".
        case Road::kResumedRound:
            world = playStoryRoundUntil([](GameWorld* round) { return round->correctFinds >= 2; });
            break;
        case Road::kItemsInRound:
        case Road::kTutorialAfterKeptWin: world = playStoryRoundUntil(lastTarget); break;
        case Road::kChest:
            // Every chest pays its coins, none draws its prize; the one nearest the screen is the road's.
            world = playStoryRoundUntil(lastTarget);
            ASSERT_NE(world, nullptr);
            Brivel::NextGameBuffs::sharedBuffs()->addBuff(Brivel::kBuffBoxCoins);
            chestCell_ = nearestCellOfKind(world, Brivel::ObjectInfo::kBox);
            ASSERT_GE(chestCell_, 0) << "no chest lies on the board";
            break;
        case Road::kCoveredSpecials: {
            world = playStoryRoundUntil(lastTarget);
            ASSERT_NE(world, nullptr);
            float nearest = 0.0f;
            // The bomb and the obstacle nearest each other, so that both are tapped while the
            // first one's drop still covers it.
            for (PlacedObject* bomb : world->placedObjects) {
                for (PlacedObject* obstacle : world->placedObjects) {
                    if (bomb->record->kind != Brivel::ObjectInfo::kBomb || bomb->sprite == nullptr ||
                        obstacle->record->kind != Brivel::ObjectInfo::kObstacle || obstacle->sprite == nullptr) {
                        continue;
                    }
                    const float apart = std::abs(bomb->home.x - obstacle->home.x);
                    if (bombCell_ < 0 || apart < nearest) {
                        bombCell_ = bomb->cell;
                        obstacleCell_ = obstacle->cell;
                        nearest = apart;
                    }
                }
            }
            ASSERT_GE(bombCell_, 0) << "no bomb and obstacle lie on the board";
            break;
        }
        case Road::kSecondAfterZero:
            // A find that clears a stage to make, and the clock near its end.
            world = playStoryRoundUntil([](GameWorld* round) { return stageClearingObject(round) != nullptr; });
            ASSERT_NE(world, nullptr);
            world->timeLeft = kLastSecondsLeft;
            break;
        case Road::kClearBeforeTheWin:
            world = playStoryRoundUntil(clearBeforeTheWin);
            break;
        case Road::kSaveAndQuitWithBonusDue:
            world = playStoryRoundUntil([](GameWorld* round) { return stageClearingObject(round) != nullptr; });
            break;
        case Road::kLastSecond:
            // One object left to find, and the clock near its end.
            world = playStoryRoundUntil([](GameWorld* round) { return targetObjectsLeft(round) == 1; });
            ASSERT_NE(world, nullptr);
            world->timeLeft = kLastSecondsLeft;
            break;
    }
    if (keptRound) {
        ASSERT_NE(world, nullptr) << "the round to keep was not played";
        closeTheApplication();
    }
    ASSERT_TRUE(profile().save());
    start = Progress::of(profile());
    quit();
    copyDirectory(dataDirectory(), start_.path());
}

// A story result handed over as the round's end does: granted, kept and saved.
void ClosingRoadStage::keepResult(bool won, int coins, int exp) {
    Brivel::PendingResult result;
    result.kind = Brivel::kStoryResult;
    result.won = won;
    result.coins = coins;
    result.exp = exp;
    result.extra = won ? 2 : 0;
    Brivel::grantRoundResult(result);
}

// The last waypoint of the first big level (its boss) played to its last target, with 85
// stars, a win's experience from the next level and the quick-win mission on when asked, then
// closed.
void ClosingRoadStage::prepareLastFind(bool quickWinMission) {
    PlayerRecord& record = profile();
    record.levelIndex = waypointCount() - 1;
    record.runStars = 85;
    record.exp = 100;
    if (quickWinMission) {
        Brivel::MissionManager* missions = Brivel::MissionManager::sharedManager();
        const Brivel::MissionInfo* quickWin = missions->findMissionInfo(missionIdOf(Brivel::kQuickWinMission));
        ASSERT_NE(quickWin, nullptr);
        ASSERT_TRUE(missions->addActiveMission(*quickWin));
    }
    GameWorld* world = nullptr;
    ASSERT_TRUE(playUntil(Road::kStoryToStageClear, [&world] {
        world = GameWorld::currentWorld();
        return world != nullptr && world->roundState == Brivel::kRoundPlaying;
    }));
    // A find counts once its object has vanished: each tap waits for that.
    for (int guard = 0; guard < 200 && world->targetsFound < world->targetGoal - 1; ++guard) {
        if (talkShown(world)) {
            tapAnywhere();
        } else if (world->roundState == Brivel::kRoundPlaying) {
            tapVisibleTarget(world);
        }
        run(0.5);
        ASSERT_EQ(GameWorld::currentWorld(), world) << "the round went on to its end";
    }
    ASSERT_EQ(world->targetsFound, world->targetGoal - 1);
    run(2.0);  // the board shows its next target
    ASSERT_NE(world->findTargetObject(), nullptr);
    closeTheApplication();
}

// An endless round eight seconds from its end, closed.
void ClosingRoadStage::prepareEndlessRound() {
    GameWorld* world = nullptr;
    ASSERT_TRUE(playUntil(Road::kEndlessRound, [&world] {
        world = GameWorld::currentWorld();
        return world != nullptr && world->playMode == Brivel::kEndlessMode &&
               world->roundState == Brivel::kRoundPlaying;
    }));
    ASSERT_TRUE(runUntil([world] { return world->timeLeft < 8.0f; }, 70.0));
    closeTheApplication();
}

GameWorld* ClosingRoadStage::playStoryRoundUntil(const std::function<bool(GameWorld*)>& until) {
    GameWorld* world = nullptr;
    const bool playing = playUntil(Road::kResumedRound, [&world] {
        world = GameWorld::currentWorld();
        return storyRoundPlaying(world);
    });
    EXPECT_TRUE(playing) << "no story round: " << shown();
    if (!playing) return nullptr;
    for (int guard = 0; guard < 200 && !until(world); ++guard) {
        if (talkShown(world)) {
            tapAnywhere();
        } else if (world->roundState == Brivel::kRoundPlaying) {
            tapVisibleTarget(world);
        }
        run(0.5);
        if (GameWorld::currentWorld() != world) {
            ADD_FAILURE() << "the round went on to its end";
            return nullptr;
        }
    }
    EXPECT_TRUE(until(world)) << "the round never came there: " << shown();
    run(2.0);  // the board shows its next target
    return until(world) ? world : nullptr;
}

void ClosingRoadStage::closeTheApplication() {
    engine2d::CCApplication::sharedApplication()->applicationDidEnterBackground();
    profile().save();
}

void ClosingRoadStage::startFromTheRoadsStart() {
    emptyProgramDataDirectory();
    copyDirectory(start_.path(), dataDirectory());
    seen_ = Seen{};
    draws = Draws{};
    startProcess();
}

void ClosingRoadStage::startProcess() {
    auto& defaults = engine2d::platform::UserDefaults::standardUserDefaults();
    defaults = engine2d::platform::UserDefaults(defaults.path());
    // The statics a new process starts with: no unlock waiting in big-level select, no result on
    // the screen (one whose scene never came on keeps its pointer), the bubbles at their start
    // speed (the eye slows them, each second speeds them up).
    Brivel::BigLevelSelectScene::dropPendingUnlock();
    ResultLayer::sKind = Brivel::kStoryResult;
    ResultLayer::sWon = true;
    ResultLayer::sExp = ResultLayer::sCoins = ResultLayer::sExtra = 0;
    ResultLayer::sKept = false;
    ResultLayer::sCurrent = nullptr;
    Brivel::BubblePlayState::bubbleRiseSpeed = Brivel::BubblePlayState::kStartRiseSpeed;
    Brivel::BubblePlayState::bubbleSpawnInterval = Brivel::BubblePlayState::kStartSpawnInterval;
    done_ = Done{};
    releaseSeed_.reset();
    releaseSeeded_ = false;
    lastLevelUp_ = nullptr;
    lastClear_ = nullptr;
    framesSinceClear_ = 0;
    bonusesOwed_ = 0;
    launch();
}

void ClosingRoadStage::copyDirectory(const std::filesystem::path& from, const std::filesystem::path& to) {
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
        std::filesystem::copy(entry.path(), to / entry.path().filename(), std::filesystem::copy_options::recursive);
    }
}

// --- What the player watches.

void ClosingRoadStage::watchFrame() {
    if (!launched() || PlayerRecord::sharedPlayerRecord() == nullptr) return;
    const PlayerRecord& record = profile();
    const Brivel::LevelupUI* levelUp = openModule<Brivel::LevelupUI>();
    const Brivel::StageClearUI* clear = openModule<Brivel::StageClearUI>();
    if (levelUp != nullptr && levelUp != lastLevelUp_) ++(releaseSeeded_ ? draws.seeded : draws.unseededLevelUps);
    if (clear != nullptr && clear != lastClear_) ++(releaseSeeded_ ? draws.seeded : draws.unseededClears);
    lastLevelUp_ = levelUp;
    lastClear_ = clear;
    releaseSeeded_ = false;
    // A round draws its board as it sets up, and its next targets as one is completed (as the
    // found object goes, or as a round kept while it went resumes): seeded before each frame by
    // where the round stands, the draws are the same in every run that comes there, whatever
    // frames came before.
    if (const GameWorld* world = GameWorld::currentWorld();
        world != nullptr && dynamic_cast<const Brivel::GuidePlayWorld*>(world) == nullptr &&
        world->roundState != Brivel::kRoundPaused && world->roundState != Brivel::kRoundEnded) {
        std::srand(roundSeed(*world, record));
    }
    // A bubble round draws its lanes, its pool's refills and a chest's prize as its clock runs:
    // seeded before each frame by the frames its clock has run, the same in every run.
    if (const Brivel::BubblePlayState* bubbles = bubbleRound(); bubbles != nullptr && bubbles->running) {
        const float elapsed = Brivel::BubblePlayState::kRoundSeconds - bubbles->timeLeft;
        std::srand(kRoundSeed + static_cast<unsigned int>(std::lround(elapsed / kFrameSeconds)));
    }

    // A stage clear owes its bonus for a second: the player counts the frames since.
    if (const GameWorld* world = GameWorld::currentWorld()) {
        framesSinceClear_ = world->stageBonusesOwed > bonusesOwed_ ? 0 : framesSinceClear_ + 1;
        bonusesOwed_ = world->stageBonusesOwed;
    }

    // What the player saw done, by what it changed.
    seen_.fastBuy = seen_.fastBuy || record.eyeItems > start.items(Brivel::kEyeItem);
    seen_.restart = seen_.restart || record.rebornItems < start.items(Brivel::kRebornItem);
    seen_.saveAndQuit = seen_.saveAndQuit || (done_.saveAndQuitTapped && GameWorld::currentWorld() == nullptr);
    seen_.loss = seen_.loss || (ResultLayer::sCurrent != nullptr && !ResultLayer::sWon);
    seen_.tutorial = seen_.tutorial || (ResultLayer::sCurrent != nullptr &&
                                        Brivel::GuideStepManager::sharedGuideStepManager()->isGuideActive());
    if (afterThePlayersWatch) afterThePlayersWatch();
}

// A level-up draws its item's kind and amount, a stage clear its item's kind, from the C
// generator as it opens: opened by a release, the draw is seeded by where the player stands, the
// same in every run. A level-up the stage clear's bar opens as it counts, or one the main menu
// shows as it opens, draws from a generator no tap seeds: the comparison allows for it.
void ClosingRoadStage::seedTheReleasesDraw() {
    if (releaseSeed_) {
        std::srand(*releaseSeed_);
        releaseSeed_.reset();
        return;
    }
    if (!launched() || PlayerRecord::sharedPlayerRecord() == nullptr) return;
    const PlayerRecord& record = profile();
    if (record.levelUpsOwed() == 0 && ResultLayer::sCurrent == nullptr) return;
    std::srand(kRewardSeed + 16u * static_cast<unsigned int>(record.level) +
               static_cast<unsigned int>(record.levelUpsOwed()));
    releaseSeeded_ = true;
}

// --- The screens.

bool ClosingRoadStage::talkShown(const GameWorld* world) {
    return world->talkFrame != nullptr && isShown(world->talkFrame);
}

Brivel::MissionFrame* ClosingRoadStage::missionBoard() const {
    return static_cast<Brivel::MissionFrame*>(findNode([](engine2d::CCNode* node) {
        auto* frame = dynamic_cast<Brivel::MissionFrame*>(node);
        return frame != nullptr && frame->finished && frame->board != nullptr;
    }));
}

Brivel::GamBingLayer* ClosingRoadStage::slotMachine() const {
    return static_cast<Brivel::GamBingLayer*>(
        findNode([](engine2d::CCNode* node) { return dynamic_cast<Brivel::GamBingLayer*>(node) != nullptr; }));
}

Brivel::BubblePlayState* ClosingRoadStage::bubbleRound() const { return screen<Brivel::BubblePlayState>(); }

bool ClosingRoadStage::settingUp(const GameWorld* world) {
    return world->roundState == Brivel::kRoundSettingUp && ResultLayer::sCurrent == nullptr;
}

PlacedObject* ClosingRoadStage::objectAt(GameWorld* world, int cell, int kind) {
    for (PlacedObject* object : world->placedObjects) {
        if (object->cell == cell && object->record->kind == kind && object->sprite != nullptr) return object;
    }
    return nullptr;
}

int ClosingRoadStage::nearestCellOfKind(GameWorld* world, int kind) const {
    int cell = -1;
    float nearest = 0.0f;
    for (PlacedObject* object : world->placedObjects) {
        if (object->record->kind != kind || object->sprite == nullptr) continue;
        const float away = std::abs(centreOf(object->sprite).x - centre().x);
        if (cell < 0 || away < nearest) {
            cell = object->cell;
            nearest = away;
        }
    }
    return cell;
}

PlacedObject* ClosingRoadStage::stageClearingObject(GameWorld* world) {
    const int open = static_cast<int>(std::count_if(world->targetSlots.begin(), world->targetSlots.end(),
                                                    [](const GameWorld::TargetSlot& slot) { return slot.count > 0; }));
    for (const GameWorld::TargetSlot& slot : world->targetSlots) {
        if (slot.count != 1 || world->targetsFound + open >= world->targetGoal) continue;
        for (PlacedObject* object : world->placedObjects) {
            const bool carries = object->record->firstTags.count(slot.tag) != 0 ||
                                 object->record->secondTags.count(slot.tag) != 0;
            if (carries && !object->isSpent() && world->lockedObjects.count(object) == 0) return object;
        }
    }
    return nullptr;
}

bool ClosingRoadStage::clearBeforeTheWin(GameWorld* world) {
    return world->targetsFound == world->targetGoal - 2 && stageClearingObject(world) != nullptr;
}

// --- Where each road ends.

bool ClosingRoadStage::arrived(Road road) const {
    const GameWorld* world = GameWorld::currentWorld();
    const bool waypointPassed = map() != nullptr && (profile().levelIndex == startWaypoint_ + 1 ||
                                                     profile().bigLevel > start.number("bigLevel"));
    switch (road) {
        case Road::kStoryToStageClear:
        case Road::kWinUnderThePause:
        case Road::kWinUnderThePauseThenSaveAndQuit: return map() != nullptr && profile().bigLevel == 2;
        // The main menu once the versus round has counted: a round not kept is played again
        // until then.
        case Road::kVersusBoardAfterTheEnd:
            return onMainMenu() && profile().doubleRounds > start.number("doubleRounds");
        case Road::kSlotSpins: return map() != nullptr && profile().levelIndex == 4;
        case Road::kShopGuide: return map() != nullptr && profile().levelIndex == 3;
        case Road::kBubbleRound:
        case Road::kBubbleRoundWithEye:
        case Road::kBubbleRoundTallies:
            return map() != nullptr && profile().levelIndex == firstWaypointOfKind(Brivel::kBubbleRoundMode) + 1;
        // A new round as it is set up, before its clock runs.
        case Road::kRebornRetry: return world != nullptr && world->playMode == Brivel::kStoryMode && settingUp(world);
        case Road::kEndlessRound:
            return world != nullptr && world->playMode == Brivel::kEndlessMode && settingUp(world) &&
                   world->objectsFound == 0 && profile().endlessRecord > 0;
        case Road::kResumedRound:
        case Road::kPauseFastBuy:
        case Road::kSaveAndQuit:
        case Road::kPauseRestart:
        case Road::kChest:
        case Road::kItemsInRound:
        case Road::kLastSecond:
        case Road::kCoveredSpecials:
        case Road::kSecondAfterZero:
        case Road::kClearBeforeTheWin:
        case Road::kSaveAndQuitWithBonusDue: return waypointPassed;
        // The map after the tutorial, once nothing waits for the story any more.
        case Road::kTutorialAfterKeptWin:
            return map() != nullptr && seen_.tutorial && !Brivel::SavedRounds::isWaiting(Brivel::kStoryMode);
    }
    return false;
}

std::string ClosingRoadStage::shown() const {
    std::ostringstream text;
    engine2d::CCScene* scene = runningScene();
    if (scene != nullptr && scene->getChildren() != nullptr && scene->getChildren()->count() > 0) {
        const auto* first = static_cast<const engine2d::CCNode*>(scene->getChildren()->objectAtIndex(0));
        text << "screen " << typeid(*first).name();
    }
    if (!Brivel::gModuleStack.empty()) text << ", module " << typeid(*Brivel::gModuleStack.back()).name();
    if (const GameWorld* world = GameWorld::currentWorld()) {
        text << ", round state " << world->roundState << ", finds " << world->correctFinds << ", targets "
             << world->targetsFound << " of " << world->targetGoal << ", clock " << world->timeLeft;
    }
    text << "; " << Progress::of(profile());
    return text.str();
}

// --- The player.

bool ClosingRoadStage::playUntil(Road road, const std::function<bool()>& done, int steps) {
    for (int step = 0; step < steps && !done(); ++step) goOn(road);
    return done();
}

void ClosingRoadStage::goOn(Road road) {
    if (topPrompt() != nullptr) {
        answer();
    } else if (Brivel::LevelupUI* levelUp = topModule<Brivel::LevelupUI>()) {
        tapWidget(levelUp->confirmButton);
        run(0.3);
    } else if (Brivel::StageClearUI* clear = topModule<Brivel::StageClearUI>()) {
        tapWidget(clear->confirmButton);
        run(0.5);
    } else if (Brivel::PauseUI* pause = topModule<Brivel::PauseUI>()) {
        onThePause(road, pause);
    } else if (Brivel::ShopUI* shop = topModule<Brivel::ShopUI>()) {
        onTheShop(shop);
    } else if (Brivel::SpecialResultUI* bubbleResult = topModule<Brivel::SpecialResultUI>()) {
        tapWidget(bubbleResult->continueButton);
        run(0.5);
    } else if (missionBoard() != nullptr) {
        tap(findText(localized("complete")));
        run(0.3);
    } else if (Brivel::GamBingLayer* machine = slotMachine()) {
        onTheSlotMachine(machine);
    } else if (ResultLayer* result = ResultLayer::sCurrent) {
        onTheResult(road, result);
    } else if (Brivel::BubblePlayState* bubbles = bubbleRound()) {
        inTheBubbleRound(road, bubbles);
    } else if (Brivel::DoubleGameState* versus = versusState()) {
        inTheVersusRound(versus);
    } else if (GameWorld* world = GameWorld::currentWorld(); world != nullptr && world->isRunning()) {
        if (auto* tutorial = dynamic_cast<Brivel::GuidePlayWorld*>(world)) {
            stepTheTutorial(tutorial);
        } else {
            inTheRound(road, world);
        }
    } else if (map() != nullptr) {
        if (map()->jumpButton != nullptr && isShown(map()->jumpButton->getValidNode())) {
            tap(map()->jumpButton->getValidNode());
        } else if (map()->talkFrame != nullptr && map()->talkFrame->isVisible()) {
            tap(map()->talkFrame->box);
        }
        run(0.2);
    } else if (select() != nullptr) {
        onSelect(road);
    } else if (onMainMenu() && road == Road::kVersusBoardAfterTheEnd) {
        tap(findText(localized("VS Game")));
        run(0.6);
        tap(findText(localized("Double Play")));
        run(0.3);
    } else if (onMainMenu()) {
        openBigLevelSelect();
    } else {
        run(0.2);
    }
}

// The saved progress continued, the pause's restart confirmed, any other question declined.
void ClosingRoadStage::answer() {
    const int tag = topPrompt()->tag;
    if (tag == Brivel::kPromptTagSavedProgress) {
        tap(findText(localized("Load  & Continue")));
    } else if (tag == Brivel::kPromptTagRebornRestart) {
        tap(findText(localized("Confirm")));
    } else if (engine2d::CCNode* nope = findText(localized("Nope"))) {
        tap(nope);
    } else {
        tap(findText(localized("Cancel")));
    }
    run(0.5);
}

// Big-level select's card of the road: the endless round's; the tutorial's while a story win
// waits to be recorded and the player has not seen the tutorial through; else the story's.
void ClosingRoadStage::onSelect(Road road) {
    if (road == Road::kEndlessRound) swipeToCard(-1);
    if (road == Road::kTutorialAfterKeptWin) {
        const bool tutorialNext = !seen_.tutorial && Brivel::SavedRounds::keptResult(Brivel::kStoryResult);
        swipeToCard(tutorialNext ? 0 : profile().bigLevel);
    }
    tapCentreCard();
    run(0.3);
}

void ClosingRoadStage::onTheResult(Road road, ResultLayer* result) {
    if (result->isGuideTalkShown()) {
        tapAnywhere();
    } else if (result->guidePointer() != nullptr) {
        tapWidget(result->storeButtonWidget());
        run(0.4);
    } else if (!result->areTouchesArmed()) {
        run(0.2);
    } else if (road == Road::kTutorialAfterKeptWin && !seen_.tutorial) {
        // The story's win left for the main menu, kept for the story's next round.
        tapWidget(result->menuButtonWidget());
        run(0.5);
    } else if (road == Road::kSlotSpins && profile().spins > 0 && result->gamblingButtonMenu() != nullptr &&
               isShown(result->gamblingButtonMenu())) {
        tap(static_cast<engine2d::CCNode*>(result->gamblingButtonMenu()->getChildren()->objectAtIndex(0)));
        run(0.3);
    } else {
        countToTheEnd(result);
        tapWidget(result->continueButtonWidget());
        run(0.5);
    }
}

// Each spin drawn from a seed of its own: the first a next-round buff, the second anything
// else, whichever run presses Start.
void ClosingRoadStage::onTheSlotMachine(Brivel::GamBingLayer* machine) {
    if (machine->isTalkShown()) {
        tapAnywhere();
    } else if (machine->isSpinning()) {
        runUntil([machine] { return !machine->isSpinning(); }, 30.0);
    } else if (profile().spins > 0) {
        const engine2d::CCPoint startButton = centreOf(machine->getStartButton());
        down(startButton);
        releaseSeed_ = spinSeed(profile().counter(Brivel::kPlayGamblingTimesKey) + 1);
        up(startButton);
    } else {
        tap(static_cast<engine2d::CCNode*>(machine->getMenu()->getChildren()->objectAtIndex(0)));
        run(0.3);
    }
}

unsigned int ClosingRoadStage::spinSeed(int draw) {
    const bool buff = draw == kSpinDrawsBefore + 1;
    for (unsigned int seed = 1; seed < 100000; ++seed) {
        std::srand(seed);
        const int prize = Brivel::drawGamblingPrize(draw);
        if (buff == (prize <= Brivel::kBuffHalfCoolDown)) return seed;
    }
    return 1;
}

// The guide's first touch gives its coins and lifts the eye's row, which is bought; its last
// talk goes with a touch; the shop closes.
void ClosingRoadStage::onTheShop(Brivel::ShopUI* shop) {
    if (shop->guideActive && shop->guideRow == nullptr) {
        tapAnywhere();
    } else if (shop->guideRow != nullptr) {
        tapWidget(shop->guideRow);
    } else {
        tapWidget(shop->closeButton);
        run(0.4);
    }
}

// The road's business with the pause, once: an eye bought, Save & Quit, the restart; then the
// round goes on.
void ClosingRoadStage::onThePause(Road road, Brivel::PauseUI* pause) {
    const auto menuItem = [pause](unsigned int index) {
        return static_cast<engine2d::CCNode*>(pause->menu->getChildren()->objectAtIndex(index));
    };
    const bool saveAndQuit = (road == Road::kSaveAndQuit || road == Road::kCoveredSpecials ||
                              road == Road::kSaveAndQuitWithBonusDue) &&
                             !seen_.saveAndQuit;
    const bool restart = (road == Road::kPauseRestart || road == Road::kSecondAfterZero) && !seen_.restart;
    const GameWorld* world = GameWorld::currentWorld();
    if (winsUnderThePause(road) && done_.winningFindTapped && !done_.leavingTried) {
        // The find vanishes under the pause, which the round's win leaves on top: Restart, or
        // Save & Quit.
        if (world != nullptr && world->roundState == Brivel::kRoundEnded) {
            done_.leavingTried = true;
            tap(menuItem(road == Road::kWinUnderThePause ? 1 : 2));
        }
        run(0.1);
    } else if (road == Road::kPauseFastBuy && !seen_.fastBuy) {
        tapWidget(pause->eyeBuyButton);
        run(0.2);
    } else if (saveAndQuit && road == Road::kSaveAndQuitWithBonusDue && bonusesOwed_ > 0 &&
               framesSinceClear_ < kBonusDueFrames - 2) {
        frames(1);  // Save & Quit lifted in the frame the bonus falls due
    } else if (saveAndQuit) {
        done_.saveAndQuitTapped = true;
        tap(menuItem(2));
        run(0.5);
    } else if (restart) {
        tap(menuItem(1));  // its prompt asks for a Reborn item
        run(0.3);
    } else {
        tapWidget(pause->closeButton);
        run(0.5);
    }
}

void ClosingRoadStage::inTheRound(Road road, GameWorld* world) {
    if (world->loadingLayer != nullptr && world->loadingLayer->isAcceptingTaps()) {
        tapAnywhere();
    } else if (talkShown(world)) {
        tapAnywhere();
    } else if (road == Road::kSecondAfterZero && inTheSecondAfterZero(world)) {
        tryInTheSecondAfterZero(world);
    } else if (world->roundState == Brivel::kRoundPlaying && !roadsTurn(road, world) &&
               (road != Road::kEndlessRound || world->objectsFound < kEndlessFinds)) {
        tapVisibleTarget(world);
    }
    run(0.2);
}

bool ClosingRoadStage::roadsTurn(Road road, GameWorld* world) {
    const auto usable = [](Brivel::UINormalSkillButton* button) {
        return button != nullptr && isShown(button) && button->isButtonEnabled() && button->getCoolDownLeft() <= 0.0f;
    };
    switch (road) {
        // The pause, once the round holds two finds.
        case Road::kPauseFastBuy:
        case Road::kSaveAndQuit:
        case Road::kPauseRestart: {
            const bool done = road == Road::kPauseFastBuy  ? seen_.fastBuy
                              : road == Road::kSaveAndQuit ? seen_.saveAndQuit
                                                           : seen_.restart;
            if (done || world->correctFinds < 2) return false;
            pauseTheRound(world);
            return true;
        }
        // The chest tapped, then the round waits for it to open and go.
        case Road::kChest: {
            PlacedObject* box = objectAt(world, chestCell_, Brivel::ObjectInfo::kBox);
            if (box != nullptr && world->lockedObjects.count(box) == 0) tapVisibly(world, box);
            return box != nullptr;
        }
        // The clock, then the eye, each once: a round kept with an item used holds it used.
        case Road::kItemsInRound:
            for (const Brivel::Item item : {Brivel::kClockItem, Brivel::kEyeItem}) {
                const int held = item == Brivel::kClockItem ? profile().clockItems : profile().eyeItems;
                Brivel::UINormalSkillButton* button = world->hud != nullptr ? world->hud->getItemButton(item) : nullptr;
                if (held < start.items(item)) continue;
                if (usable(button)) tap(button);
                return true;
            }
            return false;
        // The last target waits for the clock to pass zero, once: the round is lost at zero, and
        // the round its retry plays is played as any other.
        case Road::kLastSecond: return !seen_.loss && targetObjectsLeft(world) == 1 && world->timeLeft >= 0.0f;
        // The bomb and the obstacle tapped as they show; with both under their drops, Save & Quit,
        // once.
        case Road::kCoveredSpecials: {
            PlacedObject* shown = nullptr;
            bool covered = true;
            for (const auto& [cell, kind] : {std::pair(bombCell_, Brivel::ObjectInfo::kBomb),
                                             std::pair(obstacleCell_, Brivel::ObjectInfo::kObstacle)}) {
                PlacedObject* special = objectAt(world, cell, kind);
                const bool locked = special != nullptr && world->lockedObjects.count(special) != 0;
                if (special != nullptr && !locked && special->sprite->isVisible()) shown = special;
                covered = covered && locked;
            }
            if (shown != nullptr) {
                tapVisibly(world, shown);
            } else if (covered && !seen_.saveAndQuit) {
                pauseTheRound(world);
            }
            return shown != nullptr || (covered && !seen_.saveAndQuit);
        }
        // The find that clears a stage made so late that its bonus falls due after zero (the find
        // adds its seconds, vanishes, and the bonus comes a second later); the clock then runs out,
        // once.
        case Road::kSecondAfterZero: {
            if (seen_.loss || seen_.restart) return false;
            PlacedObject* clearing = world->stageBonusesOwed == 0 ? stageClearingObject(world) : nullptr;
            if (clearing != nullptr && inView(world, clearing)) {
                const float liftAt = kVanishSeconds + kBonusDelay - kBonusAfterZero - profile().tuning.findSeconds;
                runUntil(
                    [world, liftAt] {
                        return world->timeLeft <= liftAt + 2 * kFrameSeconds ||
                               world->roundState != Brivel::kRoundPlaying;
                    },
                    kLastSecondsLeft);
                const std::optional<engine2d::CCPoint> at = visiblePoint(world, clearing);
                if (at && onScreen(*at) && world->roundState == Brivel::kRoundPlaying) tap(*at);
            }
            return true;
        }
        // Once the stage is cleared, its refill holds the last target: the eye brings it into view
        // (unless it shows it already) and the winning find follows at once, within the second the
        // clear's bonus waits.
        case Road::kClearBeforeTheWin: {
            if (targetObjectsLeft(world) != 1) return false;
            Brivel::UINormalSkillButton* eye =
                world->hud != nullptr ? world->hud->getItemButton(Brivel::kEyeItem) : nullptr;
            if (world->eyeHighlight == nullptr && usable(eye)) tap(eye);
            runUntil(
                [this, world] {
                    PlacedObject* target = world->findTargetObject();
                    const std::optional<engine2d::CCPoint> at =
                        target != nullptr ? visiblePoint(world, target) : std::nullopt;
                    return at && onScreen(*at);
                },
                kBonusDelay);
            tapVisibleTarget(world);
            return true;
        }
        // The winning find, and the pause pressed at once, while the found object vanishes; once.
        case Road::kWinUnderThePause:
        case Road::kWinUnderThePauseThenSaveAndQuit: {
            if (done_.winningFindTapped || targetObjectsLeft(world) != 1) return false;
            const int finds = world->correctFinds;
            tapVisibleTarget(world);
            if (world->correctFinds == finds) return true;
            done_.winningFindTapped = true;
            pauseTheRound(world);
            return true;
        }
        // The find that clears a stage, then, while its bonus waits, the pause and Save & Quit,
        // once.
        case Road::kSaveAndQuitWithBonusDue:
            if (seen_.saveAndQuit) return false;
            if (world->stageBonusesOwed > 0) {
                pauseTheRound(world);
            } else if (PlacedObject* clearing = stageClearingObject(world)) {
                tapVisibly(world, clearing);
            }
            return true;
        default: return false;
    }
}

// The round's second after zero as the player sees it: the clock at zero or past it (or moved on
// from there by the clock item), the round neither setting up, paused nor ended; once a round.
bool ClosingRoadStage::inTheSecondAfterZero(const GameWorld* world) const {
    const bool going = world->roundState != Brivel::kRoundCreated && world->roundState != Brivel::kRoundSettingUp &&
                       world->roundState != Brivel::kRoundPaused && world->roundState != Brivel::kRoundEnded;
    return !seen_.loss && !seen_.restart && going && (world->timeLeft <= 0.0f || done_.ranOut == world);
}

// The HUD's clock item tapped, then the pause, each once.
void ClosingRoadStage::tryInTheSecondAfterZero(GameWorld* world) {
    done_.ranOut = world;
    if (!done_.clockItemTapped) {
        done_.clockItemTapped = true;
        Brivel::UINormalSkillButton* clock =
            world->hud != nullptr ? world->hud->getItemButton(Brivel::kClockItem) : nullptr;
        if (clock != nullptr && isShown(clock)) tap(clock);
    } else if (!done_.pauseTried) {
        done_.pauseTried = true;
        pauseTheRound(world);
    }
}

void ClosingRoadStage::pauseTheRound(GameWorld* world) {
    ASSERT_NE(world->hud, nullptr);
    tap(static_cast<engine2d::CCNode*>(world->hud->getPauseMenu()->getChildren()->objectAtIndex(0)));
}

// Where a player sees the object: its picture's centre, else the point nearest it of a grid
// over the picture, that no other object lies over, on the screen; none when no point is.
std::optional<engine2d::CCPoint> ClosingRoadStage::visiblePoint(GameWorld* world, PlacedObject* object) {
    if (object->sprite == nullptr) return std::nullopt;
    const engine2d::CCRect box = object->sprite->boundingBox();
    static constexpr float kFromTheCentre[] = {0.5f, 0.35f, 0.65f, 0.2f, 0.8f};
    for (const float across : kFromTheCentre) {
        for (const float up : kFromTheCentre) {
            const engine2d::CCPoint onBoard(box.getMinX() + box.size.width * across,
                                            box.getMinY() + box.size.height * up);
            if (world->hitTestObjects(onBoard) == object) {
                return object->sprite->getParent()->convertToWorldSpace(onBoard);
            }
        }
    }
    return std::nullopt;
}

std::optional<engine2d::CCPoint> ClosingRoadStage::inView(GameWorld* world, PlacedObject* object) {
    for (int guard = 0; guard < 8; ++guard) {
        const std::optional<engine2d::CCPoint> at = visiblePoint(world, object);
        if (!at || onScreen(*at)) return at;
        const float dx = std::clamp(centre().x - at->x, -300.0f, 300.0f);
        drag(centre(), centre() + engine2d::CCPoint(dx, 0));
        run(0.3);
        if (GameWorld::currentWorld() != world || !world->holdsObject(object)) return std::nullopt;
    }
    return std::nullopt;
}

void ClosingRoadStage::tapVisibly(GameWorld* world, PlacedObject* object) {
    if (const std::optional<engine2d::CCPoint> at = inView(world, object)) tap(*at);
}

// A target the board asks for, tapped where it shows: the first on the screen, else the
// nearest.
void ClosingRoadStage::tapVisibleTarget(GameWorld* world) {
    PlacedObject* target = nullptr;
    float distance = 0.0f;
    for (PlacedObject* object : world->placedObjects) {
        if (!world->isTargetObject(object)) continue;
        const std::optional<engine2d::CCPoint> at = visiblePoint(world, object);
        if (!at) continue;
        const float away = onScreen(*at) ? 0.0f : std::abs(at->x - centre().x);
        if (target == nullptr || away < distance) {
            target = object;
            distance = away;
        }
    }
    if (target != nullptr) tapVisibly(world, target);
}

// The screen point where a point of the portrait round is drawn.
engine2d::CCPoint ClosingRoadStage::bubbleOnScreen(const engine2d::CCPoint& portrait) const {
    return engine2d::CCPoint(designSize().width - portrait.y, portrait.x);
}

// Two target bubbles tapped as they rise into sight, then the clock runs out; on the eye's road
// the eye first, once in each round the player starts: a bubble round is never kept, one started
// again is a new round. On the tallies' road the pool of each round sends an obstacle and a chest
// first (a special rides in a bubble only rarely), and the player taps those two alone.
void ClosingRoadStage::inTheBubbleRound(Road road, Brivel::BubblePlayState* state) {
    const auto inSight = [state](const Brivel::RisingBubble* bubble) {
        const float y = bubble->sprite->getPositionY();
        return y > 60 && y < state->portraitSize.height - 60;
    };
    if (road == Road::kBubbleRoundTallies) {
        if (done_.bubbleRoundWithSpecials != state) {
            done_.bubbleRoundWithSpecials = state;
            done_.specialsToTap.clear();
            const Brivel::ObjectLibrary* library = Brivel::ObjectLibrary::sharedLibrary();
            for (const int kind : {Brivel::ObjectInfo::kBox, Brivel::ObjectInfo::kObstacle}) {
                state->bubblePool.push_back(std::make_unique<Brivel::RisingBubble>(library->getObjectInfo(kind - 1)));
                done_.specialsToTap.push_back(state->bubblePool.back().get());
            }
        }
        auto& specials = done_.specialsToTap;
        const auto shown = std::find_if(specials.begin(), specials.end(), [&](Brivel::RisingBubble* bubble) {
            return state->activeBubbles.count(bubble) != 0 && bubble->sprite != nullptr && inSight(bubble);
        });
        if (state->running && shown != specials.end()) {
            const engine2d::CCPoint at = (*shown)->sprite->getPosition();
            specials.erase(shown);
            tap(bubbleOnScreen(at));
        }
    } else if (road == Road::kBubbleRoundWithEye && state->running && done_.bubbleRoundWithEye != state &&
               state->eyeButton != nullptr) {
        done_.bubbleRoundWithEye = state;
        tap(state->eyeButton);
    } else if (state->running && state->score < kBubbleScore) {
        for (Brivel::RisingBubble* bubble : state->activeBubbles) {
            if (bubble->sprite == nullptr) continue;
            const engine2d::CCPoint at = bubble->sprite->getPosition();
            const bool target = std::any_of(state->targets.begin(), state->targets.end(), [bubble](auto* wanted) {
                return wanted != nullptr && Brivel::sameObjectName(wanted, bubble->object);
            });
            if (target && inSight(bubble)) {
                tap(bubbleOnScreen(at));
                break;
            }
        }
    }
    run(0.2);
}

void ClosingRoadStage::inTheVersusRound(Brivel::DoubleGameState*) {
    Brivel::DoublePlayWorld* first = versusWorld(0);
    Brivel::DoublePlayWorld* second = versusWorld(1);
    Brivel::UINormalSkillButton* bomb =
        first != nullptr && first->hud != nullptr ? first->hud->getItemButton(Brivel::kBombItem) : nullptr;
    Brivel::UIBuyBoardItem* board = bomb != nullptr ? bomb->getBuyBoard() : nullptr;
    const bool boardShown = board != nullptr && board->getParent() != nullptr && board->isVisible();
    if (first == nullptr || second == nullptr || bomb == nullptr) {
        run(0.2);  // the intro
    } else if (versusResult(first) != nullptr && versusResult(second) != nullptr) {
        if (boardShown && !done_.boardTappedAfterTheEnd) {
            done_.boardTappedAfterTheEnd = true;
            tap(board->convertToWorldSpace(engine2d::CCPoint(0, 0)));
        } else {
            tapWidget(panelButton(versusResult(second), true));  // Quit: the main menu
        }
        run(0.5);
    } else if (first->loadingLayer != nullptr || second->loadingLayer != nullptr) {
        for (Brivel::DoublePlayWorld* world : {first, second}) {
            if (world->loadingLayer != nullptr && world->loadingLayer->isAcceptingTaps()) tap(world->loadingLayer);
        }
        run(0.3);
    } else if (first->roundState == Brivel::kRoundPlaying && !done_.versusBoardOpened) {
        done_.versusBoardOpened = true;
        tap(bomb);  // none to throw: its board
        run(0.3);
    } else {
        // No touch now, which would close the board, until the round ends: its clocks near their
        // end, as the last second's road has its clock.
        if (boardShown && !done_.versusClocksNearTheEnd) {
            done_.versusClocksNearTheEnd = true;
            first->timeLeft = second->timeLeft = kLastSecondsLeft;
        }
        run(0.2);
    }
}

}  // namespace playthrough::closing
