// A player's roads through what pays, closed as the application closes at each moment the
// player's progress changes in memory or the screen changes: the background handler and the last
// save of the application's end, then a new start on what is on disk, played on as a player would
// to the road's end. Every close must end where the road without one ends, nothing lost and
// nothing paid twice: a story round from its last find through its end talk, its finished
// mission's board, its result, level-ups and the stage clear; two slot-machine spins; the shop's
// guide; a bubble round; a lost round retried with a Reborn item; an endless round.

#include "engine/base/CCArray.h"
#include "engine/core/CCMenu.h"
#include "engine/core/CCScene.h"
#include "engine/platform/sdl/CCApplication.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "engine/platform/sdl/UserDefaults.h"
#include "game/foundation/ByteBuffer.h"
#include "game/foundation/GuideStep.h"
#include "game/foundation/MissionKinds.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/NextGameBuffs.h"
#include "game/foundation/PlayModes.h"
#include "game/foundation/PlayerRecord.h"
#include "game/play/bubble/BubblePlayState.h"
#include "game/play/bubble/RisingBubble.h"
#include "game/play/loading/GameLoadingLayer.h"
#include "game/play/round/PendingResult.h"
#include "game/play/round/ResultGrant.h"
#include "game/play/round/SavedRounds.h"
#include "game/play/world/GameWorld.h"
#include "game/play/world/PlacedObject.h"
#include "game/screens/map/BigLevelSelectScene.h"
#include "game/screens/map/MissionFrame.h"
#include "game/screens/prompts/PromptTags.h"
#include "game/screens/result/ResultLayer.h"
#include "game/screens/result/SpecialResultUI.h"
#include "game/screens/rewards/LevelupUI.h"
#include "game/screens/rewards/StageClearUI.h"
#include "game/screens/shop/ShopUI.h"
#include "game/screens/slotmachine/GamBingLayer.h"
#include "game/screens/slotmachine/GamblingPrizes.h"
#include "game/ui/CCMenuItemSingleImage.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/TalkFrame.h"
#include "tests/game/playthrough/PlaythroughStage.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

using Brivel::GameWorld;
using Brivel::PlayerRecord;
using Brivel::ResultLayer;
using roadtest::localized;

namespace playthrough::closing {
namespace {

enum class Road { kStoryToStageClear, kSlotSpins, kShopGuide, kBubbleRound, kRebornRetry, kEndlessRound };

// A close of the roads run under AddressSanitizer costs several times more: every third moment
// (and each road's last), the optimised build trying them all.
#if defined(BRIVEL_TEST_CHECKED_MEMORY)
constexpr int kEveryNthMoment = 3;
#else
constexpr int kEveryNthMoment = 1;
#endif

constexpr int kSpinDrawsBefore = 20;  // from the eleventh draw on, the slot machine always pays
constexpr int kEndlessFinds = 3;
constexpr int kBubbleScore = 8;  // two targets

// What a close must neither lose nor pay twice, at the road's end.
struct Progress {
    int coins = 0;
    int exp = 0;
    int level = 0;
    int items = 0;  // half units
    int spins = 0;
    int bigLevel = 0;
    int levelIndex = 0;
    int runStars = 0;
    int guideStep = 0;
    int bonusRecord = 0;
    int endlessRecord = 0;
    std::vector<int> crowns;
    std::vector<int> missions;
    std::array<int, Brivel::NextGameBuffs::kCounterCount> buffs{};
    float roundSeconds = 0.0f;  // the clock of the round the road ends in, as it is set up

    static Progress of(const PlayerRecord& record) {
        Progress progress;
        progress.coins = record.coins;
        progress.exp = record.exp;
        progress.level = record.level;
        progress.items = itemHalfUnits(record);
        progress.spins = record.spins;
        progress.bigLevel = record.bigLevel;
        progress.levelIndex = record.levelIndex;
        progress.runStars = record.runStars;
        progress.guideStep = record.guideStep;
        progress.bonusRecord = record.bonusRecord;
        progress.endlessRecord = record.endlessRecord;
        progress.crowns = record.crowns;
        if (const Brivel::MissionManager* missions = Brivel::MissionManager::sharedManager()) {
            for (const auto& [id, mission] : missions->getActiveMissions()) progress.missions.push_back(id);
        }
        for (int i = 0; i < Brivel::NextGameBuffs::kCounterCount; ++i) {
            progress.buffs[static_cast<std::size_t>(i)] = Brivel::NextGameBuffs::sharedBuffs()->counter(i);
        }
        if (const GameWorld* world = GameWorld::currentWorld()) progress.roundSeconds = world->timeLeft;
        return progress;
    }
    // All but the items, which a level-up draws at random: a kind and an amount over a small
    // spread, in half units at most two apart.
    auto fields() const {
        return std::tie(coins, exp, level, spins, bigLevel, levelIndex, runStars, guideStep, bonusRecord,
                        endlessRecord, crowns, missions, buffs, roundSeconds);
    }
    bool sameAs(const Progress& expected, int levelUps) const {
        return fields() == expected.fields() && std::abs(items - expected.items) <= 2 * levelUps;
    }
    // Past the road without a close in anything paid: paid twice; else short of it: lost.
    bool beyond(const Progress& expected) const {
        return coins > expected.coins || std::tie(level, exp) > std::tie(expected.level, expected.exp) ||
               spins > expected.spins ||
               std::tie(bigLevel, levelIndex, runStars) > std::tie(expected.bigLevel, expected.levelIndex,
                                                                   expected.runStars) ||
               bonusRecord > expected.bonusRecord || endlessRecord > expected.endlessRecord ||
               missions.size() < expected.missions.size() || buffs > expected.buffs ||
               roundSeconds > expected.roundSeconds;
    }
};

std::ostream& operator<<(std::ostream& out, const Progress& p) {
    out << "coins " << p.coins << ", exp " << p.exp << ", level " << p.level << ", items " << p.items
        << " half units, spins " << p.spins << ", big level " << p.bigLevel << ", waypoint " << p.levelIndex
        << ", stars " << p.runStars << ", guide step " << p.guideStep << ", bubble best " << p.bonusRecord
        << ", endless best " << p.endlessRecord << ", missions " << p.missions.size() << ", buffs";
    for (const int buff : p.buffs) out << " " << buff;
    return out << ", round clock " << p.roundSeconds;
}

// A moment's close: thrown from the frame it follows, out of the road.
struct Closed {};

class CloseAtEveryMomentTest : public PlaythroughStage, public ::testing::WithParamInterface<Road> {
protected:
    // Drawing is most of a frame's time, and nothing here reads pixels: a frame in a thousand.
    CloseAtEveryMomentTest() {
        autoLaunch = false;
        drawnFrameEvery = 1000;
    }

    void TearDown() override {
        afterEachFrame = nullptr;
        PlaythroughStage::TearDown();
    }

    // --- The road's start, kept on disk for every run.

    void prepare(Road road) {
        launch();
        giveRole();
        PlayerRecord& record = profile();
        record.guideStep = Brivel::kInterfaceGuideDone;
        engine2d::setUserDefaultInteger("playGamblingTimes", kSpinDrawsBefore);
        switch (road) {
            case Road::kStoryToStageClear: prepareLastFind(); break;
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
                record.levelIndex = firstWaypointOfKind(Brivel::kBubbleRoundMode);
                record.bonusHelpPending = false;
                break;
            case Road::kRebornRetry:
                record.rebornItems = 2;
                keepResult(false, 5, 0);
                break;
            case Road::kEndlessRound: prepareEndlessRound(); break;
        }
        ASSERT_TRUE(profile().save());
        startLevel_ = profile().level;
        quit();
        for (const auto& entry : std::filesystem::directory_iterator(dataDirectory())) {
            std::filesystem::copy(entry.path(), start_.path() / entry.path().filename(),
                                  std::filesystem::copy_options::recursive);
        }
    }

    // A story result handed over as the round's end does: granted, kept and saved.
    static void keepResult(bool won, int coins, int exp) {
        Brivel::PendingResult result;
        result.kind = Brivel::kStoryResult;
        result.won = won;
        result.coins = coins;
        result.exp = exp;
        result.extra = won ? 2 : 0;
        Brivel::grantRoundResult(result);
    }

    // The last waypoint of the first big level (its boss) played to its last target, with 85
    // stars, a win's experience from the next level and the quick-win mission on, then closed.
    void prepareLastFind() {
        PlayerRecord& record = profile();
        record.levelIndex = waypointCount() - 1;
        record.runStars = 85;
        record.exp = 100;
        Brivel::MissionManager* missions = Brivel::MissionManager::sharedManager();
        const Brivel::MissionInfo* quickWin = missions->findMissionInfo(missionIdOf(Brivel::kQuickWinMission));
        ASSERT_NE(quickWin, nullptr);
        ASSERT_TRUE(missions->addActiveMission(*quickWin));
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
        close();
    }

    // An endless round eight seconds from its end, closed.
    void prepareEndlessRound() {
        GameWorld* world = nullptr;
        ASSERT_TRUE(playUntil(Road::kEndlessRound, [&world] {
            world = GameWorld::currentWorld();
            return world != nullptr && world->playMode == Brivel::kEndlessMode &&
                   world->roundState == Brivel::kRoundPlaying;
        }));
        ASSERT_TRUE(runUntil([world] { return world->timeLeft < 8.0f; }, 70.0));
        close();
    }

    // --- Closing and starting again.

    // As the application closes: its background handler, then the save of its end. What is on
    // disk then is what the next start finds.
    void close() {
        engine2d::CCApplication::sharedApplication()->applicationDidEnterBackground();
        profile().save();
        closedDisk_.emplace(std::filesystem::path(), "brivel-closed");
        copyDirectory(dataDirectory(), closedDisk_->path());
    }

    // The game ended and started again on the disk the close left, as a new process finds it.
    void startAgainOnTheClosedDisk() {
        quit();
        emptyProgramDataDirectory();
        copyDirectory(closedDisk_->path(), dataDirectory());
        closedDisk_.reset();
        startProcess();
    }

    void startFromTheRoadsStart() {
        emptyProgramDataDirectory();
        copyDirectory(start_.path(), dataDirectory());
        startProcess();
    }

    // What a new process would hold: the user defaults as the disk has them, no unlock waiting
    // in big-level select.
    void startProcess() {
        auto& defaults = engine2d::platform::UserDefaults::standardUserDefaults();
        defaults = engine2d::platform::UserDefaults(defaults.path());
        Brivel::BigLevelSelectScene::dropPendingUnlock();
        launch();
    }

    static void copyDirectory(const std::filesystem::path& from, const std::filesystem::path& to) {
        for (const auto& entry : std::filesystem::directory_iterator(from)) {
            std::filesystem::copy(entry.path(), to / entry.path().filename(), std::filesystem::copy_options::recursive);
        }
    }

    // --- The moments: after every frame, the profile as a save would write it and the screen.

    struct Screen {
        const void* scene = nullptr;
        std::string layer;   // the type of the scene's first child
        std::string module;  // the type of the top module
        std::size_t modules = 0;
        int roundState = -1;
        bool talk = false;
        bool board = false;
        bool machine = false;
        bool operator==(const Screen& other) const {
            return std::tie(scene, layer, module, modules, roundState, talk, board, machine) ==
                   std::tie(other.scene, other.layer, other.module, other.modules, other.roundState, other.talk,
                            other.board, other.machine);
        }
    };
    struct Watched {
        std::vector<unsigned char> saved;
        int coins = 0;
        Screen screen;
    };

    Watched watched() const {
        Watched now;
        const Brivel::Protocol::ByteBuffer buffer = profile().buildSaveBuffer();
        now.saved.assign(buffer.data(), buffer.data() + buffer.length());
        now.coins = profile().coins;
        now.screen.scene = runningScene();
        if (runningScene() != nullptr && runningScene()->getChildren() != nullptr &&
            runningScene()->getChildren()->count() > 0) {
            const auto* first = static_cast<const engine2d::CCNode*>(runningScene()->getChildren()->objectAtIndex(0));
            now.screen.layer = typeid(*first).name();
        }
        now.screen.modules = Brivel::gModuleStack.size();
        if (!Brivel::gModuleStack.empty()) now.screen.module = typeid(*Brivel::gModuleStack.back()).name();
        if (const GameWorld* world = GameWorld::currentWorld()) {
            now.screen.roundState = world->roundState;
            now.screen.talk = talkShown(world);
        }
        now.screen.board = missionBoard() != nullptr;
        now.screen.machine = slotMachine() != nullptr;
        return now;
    }

    // Counts the moments from here on; at the one numbered closeAt (from 1), closes and leaves
    // the road. Each moment's kind is kept: "coins" when the coins moved on the same screen (a
    // counter counting, a find paying), "progress" for any other change of what a save writes,
    // "screen" for the screen alone.
    void watchMoments(int closeAt) {
        kinds_.clear();
        last_ = watched();
        afterEachFrame = [this, closeAt] {
            Watched now = watched();
            const bool savedChanged = now.saved != last_.saved;
            const bool screenChanged = !(now.screen == last_.screen);
            if (!savedChanged && !screenChanged) return;
            const bool counting = savedChanged && !screenChanged && now.coins != last_.coins;
            kinds_.push_back(!savedChanged ? "screen" : counting ? "coins" : "progress");
            last_ = std::move(now);
            if (static_cast<int>(kinds_.size()) != closeAt) return;
            afterEachFrame = nullptr;
            close();
            throw Closed{};
        };
    }

    // The moments a road's closes try: every one, but of a run of coins counting only its first,
    // middle and last; under AddressSanitizer every third of those.
    static std::vector<int> momentsToTry(const std::vector<std::string>& kinds) {
        std::vector<int> chosen;
        for (std::size_t at = 0; at < kinds.size();) {
            std::size_t end = at + 1;
            if (kinds[at] == "coins") {
                while (end < kinds.size() && kinds[end] == "coins") ++end;
            }
            for (const std::size_t pick : {at, at + (end - at) / 2, end - 1}) {
                const int moment = static_cast<int>(pick) + 1;
                if (chosen.empty() || chosen.back() != moment) chosen.push_back(moment);
            }
            at = end;
        }
        std::vector<int> sampled;
        for (std::size_t i = 0; i < chosen.size(); ++i) {
            if (i % kEveryNthMoment == 0 || i + 1 == chosen.size()) sampled.push_back(chosen[i]);
        }
        return sampled;
    }

    // --- The player.

    static bool talkShown(const GameWorld* world) {
        return world->talkFrame != nullptr && isShown(world->talkFrame);
    }
    Brivel::MissionFrame* missionBoard() const {
        return static_cast<Brivel::MissionFrame*>(findNode([](engine2d::CCNode* node) {
            auto* frame = dynamic_cast<Brivel::MissionFrame*>(node);
            return frame != nullptr && frame->finished && frame->board != nullptr;
        }));
    }
    Brivel::GamBingLayer* slotMachine() const {
        return static_cast<Brivel::GamBingLayer*>(
            findNode([](engine2d::CCNode* node) { return dynamic_cast<Brivel::GamBingLayer*>(node) != nullptr; }));
    }
    Brivel::BubblePlayState* bubbleRound() const { return screen<Brivel::BubblePlayState>(); }

    // Where each road ends.
    bool arrived(Road road) const {
        const GameWorld* world = GameWorld::currentWorld();
        switch (road) {
            case Road::kStoryToStageClear: return map() != nullptr && profile().bigLevel == 2;
            case Road::kSlotSpins: return map() != nullptr && profile().levelIndex == 4;
            case Road::kShopGuide: return map() != nullptr && profile().levelIndex == 3;
            case Road::kBubbleRound:
                return map() != nullptr && profile().levelIndex == firstWaypointOfKind(Brivel::kBubbleRoundMode) + 1;
            // A new round as it is set up, before its clock runs.
            case Road::kRebornRetry:
                return world != nullptr && world->playMode == Brivel::kStoryMode && settingUp(world);
            case Road::kEndlessRound:
                return world != nullptr && world->playMode == Brivel::kEndlessMode && settingUp(world) &&
                       world->objectsFound == 0 && profile().endlessRecord > 0;
        }
        return false;
    }

    // What the game shows, for a road that stalls.
    std::string shown() const {
        const Watched now = watched();
        std::ostringstream text;
        text << "screen " << now.screen.layer << ", module " << now.screen.module << " of " << now.screen.modules
             << ", round state " << now.screen.roundState << (now.screen.talk ? ", a talk" : "")
             << (now.screen.board ? ", a mission board" : "") << (now.screen.machine ? ", the slot machine" : "")
             << "; " << Progress::of(profile());
        return text.str();
    }

    static bool settingUp(const GameWorld* world) {
        return world->roundState == Brivel::kRoundSettingUp && ResultLayer::sCurrent == nullptr;
    }

    // Steps as a player would until the condition holds; false when it never did.
    bool playUntil(Road road, const std::function<bool()>& done, int steps = 2000) {
        for (int step = 0; step < steps && !done(); ++step) goOn(road);
        return done();
    }

    // One step of the player, on whatever the game shows.
    void goOn(Road road) {
        if (Brivel::AlertViewUI* prompt = topPrompt()) {
            answer(prompt);
        } else if (Brivel::LevelupUI* levelUp = topModule<Brivel::LevelupUI>()) {
            tapWidget(levelUp->confirmButton);
            run(0.3);
        } else if (Brivel::StageClearUI* clear = topModule<Brivel::StageClearUI>()) {
            tapWidget(clear->confirmButton);
            run(0.5);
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
            inTheBubbleRound(bubbles);
        } else if (GameWorld* world = GameWorld::currentWorld(); world != nullptr && world->isRunning()) {
            inTheRound(road, world);
        } else if (map() != nullptr) {
            if (map()->jumpButton != nullptr && isShown(map()->jumpButton->getValidNode())) {
                tap(map()->jumpButton->getValidNode());
            } else if (map()->talkFrame != nullptr && map()->talkFrame->isVisible()) {
                tap(map()->talkFrame->box);
            }
            run(0.2);
        } else if (select() != nullptr) {
            if (road == Road::kEndlessRound) swipeToCard(-1);
            tapCentreCard();
            run(0.3);
        } else if (onMainMenu()) {
            openBigLevelSelect();
        } else {
            run(0.2);
        }
    }

    void answer(Brivel::AlertViewUI* prompt) {
        if (prompt->tag == Brivel::kPromptTagSavedProgress) {
            tap(findText(localized("Load  & Continue")));
        } else if (engine2d::CCNode* nope = findText(localized("Nope"))) {
            tap(nope);
        } else {
            tap(findText(localized("Cancel")));
        }
        run(0.5);
    }

    void onTheResult(Road road, ResultLayer* result) {
        if (result->isGuideTalkShown()) {
            tapAnywhere();
        } else if (result->guidePointer() != nullptr) {
            tapWidget(result->storeButtonWidget());
            run(0.4);
        } else if (!result->areTouchesArmed()) {
            run(0.2);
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
    void onTheSlotMachine(Brivel::GamBingLayer* machine) {
        if (machine->isTalkShown()) {
            tapAnywhere();
        } else if (machine->isSpinning()) {
            runUntil([machine] { return !machine->isSpinning(); }, 30.0);
        } else if (profile().spins > 0) {
            const engine2d::CCPoint start = centreOf(machine->getStartButton());
            down(start);
            std::srand(spinSeed(engine2d::getUserDefaultInteger("playGamblingTimes") + 1));
            up(start);
        } else {
            tap(static_cast<engine2d::CCNode*>(machine->getMenu()->getChildren()->objectAtIndex(0)));
            run(0.3);
        }
    }

    static unsigned int spinSeed(int draw) {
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
    void onTheShop(Brivel::ShopUI* shop) {
        if (shop->guideActive && shop->guideRow == nullptr) {
            tapAnywhere();
        } else if (shop->guideRow != nullptr) {
            tapWidget(shop->guideRow);
        } else {
            tapWidget(shop->closeButton);
            run(0.4);
        }
    }

    void inTheRound(Road road, GameWorld* world) {
        if (world->loadingLayer != nullptr && world->loadingLayer->isAcceptingTaps()) {
            tapAnywhere();
        } else if (talkShown(world)) {
            tapAnywhere();
        } else if (world->roundState == Brivel::kRoundPlaying &&
                   (road != Road::kEndlessRound || world->objectsFound < kEndlessFinds)) {
            tapVisibleTarget(world);
        }
        run(0.2);
    }

    // Where a player sees the object: its picture's centre, else the point nearest it of a grid
    // over the picture, that no other object lies over, on the screen; none when no point is.
    static std::optional<engine2d::CCPoint> visiblePoint(GameWorld* world, Brivel::PlacedObject* object) {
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

    // A target the board asks for, tapped where it shows: the first on the screen, else the
    // nearest, the strip drawn towards it first.
    void tapVisibleTarget(GameWorld* world) {
        Brivel::PlacedObject* target = nullptr;
        float distance = 0.0f;
        for (Brivel::PlacedObject* object : world->placedObjects) {
            if (!world->isTargetObject(object)) continue;
            const std::optional<engine2d::CCPoint> at = visiblePoint(world, object);
            if (!at) continue;
            const float away = onScreen(*at) ? 0.0f : std::abs(at->x - centre().x);
            if (target == nullptr || away < distance) {
                target = object;
                distance = away;
            }
        }
        if (target == nullptr) return;
        for (int guard = 0; guard < 8; ++guard) {
            const std::optional<engine2d::CCPoint> at = visiblePoint(world, target);
            if (!at) return;
            if (onScreen(*at)) {
                tap(*at);
                return;
            }
            const float dx = std::clamp(centre().x - at->x, -300.0f, 300.0f);
            drag(centre(), centre() + engine2d::CCPoint(dx, 0));
            run(0.3);
            if (GameWorld::currentWorld() != world || !world->holdsObject(target)) return;
        }
    }

    // The screen point where a point of the portrait round is drawn.
    engine2d::CCPoint bubbleOnScreen(const engine2d::CCPoint& portrait) const {
        return engine2d::CCPoint(designSize().width - portrait.y, portrait.x);
    }

    // Two target bubbles tapped as they rise into sight, then the clock runs out.
    void inTheBubbleRound(Brivel::BubblePlayState* state) {
        if (state->running && state->score < kBubbleScore) {
            for (Brivel::RisingBubble* bubble : state->activeBubbles) {
                if (bubble->sprite == nullptr) continue;
                const engine2d::CCPoint at = bubble->sprite->getPosition();
                const bool target = std::any_of(state->targets.begin(), state->targets.end(), [bubble](auto* wanted) {
                    return wanted != nullptr && Brivel::sameObjectName(wanted, bubble->object);
                });
                if (target && at.y > 60 && at.y < state->portraitSize.height - 60) {
                    tap(bubbleOnScreen(at));
                    break;
                }
            }
        }
        run(0.2);
    }

    testsupport::TempDirectory start_{std::filesystem::path(), "brivel-road-start"};
    std::optional<testsupport::TempDirectory> closedDisk_;
    int startLevel_ = 1;
    std::vector<std::string> kinds_;
    Watched last_;
};

const char* nameOf(Road road) {
    static const char* const kNames[] = {"story to the stage clear", "slot spins", "shop guide",
                                         "bubble round",             "reborn retry", "endless round"};
    return kNames[static_cast<int>(road)];
}

TEST_P(CloseAtEveryMomentTest, AClosedRoadEndsWithTheProgressOfTheRoadWithoutAClose) {
    const Road road = GetParam();
    ASSERT_NO_FATAL_FAILURE(prepare(road));

    // The road without a close, counting its moments.
    startFromTheRoadsStart();
    watchMoments(0);
    ASSERT_TRUE(playUntil(road, [this, road] { return arrived(road); })) << "the road never ends: " << shown();
    afterEachFrame = nullptr;
    const Progress expected = Progress::of(profile());
    const std::vector<std::string> kinds = kinds_;
    quit();
    ASSERT_GT(kinds.size(), 2u);
    int tried = 0;
    int lost = 0;
    int paidTwice = 0;
    for (const int moment : momentsToTry(kinds)) {
        SCOPED_TRACE("closed at moment " + std::to_string(moment) + " of " + std::to_string(kinds.size()) + " (" +
                     kinds[static_cast<std::size_t>(moment - 1)] + ")");
        startFromTheRoadsStart();
        watchMoments(moment);
        bool closed = false;
        try {
            playUntil(road, [this, road] { return arrived(road); });
        } catch (const Closed&) {
            closed = true;
        }
        afterEachFrame = nullptr;
        ASSERT_TRUE(closed) << "the run reached its end before the moment";
        startAgainOnTheClosedDisk();
        ASSERT_TRUE(playUntil(road, [this, road] { return arrived(road); })) << "the road never ends after the close: " << shown();
        const Progress restarted = Progress::of(profile());
        EXPECT_EQ(profile().levelUpsOwed(), 0);
        EXPECT_FALSE(Brivel::SavedRounds::keptResult(Brivel::kStoryResult)) << "a story result is still kept";
        EXPECT_FALSE(Brivel::SavedRounds::keptResult(Brivel::kEndlessResult)) << "an endless result is still kept";
        quit();
        ++tried;
        if (!restarted.sameAs(expected, expected.level - startLevel_)) {
            (restarted.beyond(expected) ? paidTwice : lost) += 1;
            ADD_FAILURE() << "closed: " << restarted << "\nwithout a close: " << expected;
        }
    }
    std::printf("the %s road: %zu moments, %d closes tried, %d lost progress, %d paid twice\n", nameOf(road),
                kinds.size(), tried, lost, paidTwice);
}

std::string roadName(const ::testing::TestParamInfo<Road>& road) {
    static const char* const kTestNames[] = {"AStoryRoundToItsStageClear", "TwoSlotMachineSpins", "TheShopGuide",
                                             "ABubbleRound",               "ALossRetriedWithReborn",
                                             "AnEndlessRound"};
    return kTestNames[static_cast<int>(road.param)];
}

INSTANTIATE_TEST_SUITE_P(Roads, CloseAtEveryMomentTest,
                         ::testing::Values(Road::kStoryToStageClear, Road::kSlotSpins, Road::kShopGuide,
                                           Road::kBubbleRound, Road::kRebornRetry, Road::kEndlessRound),
                         roadName);

}  // namespace
}  // namespace playthrough::closing
