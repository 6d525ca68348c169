// The round each save of the profile keeps, as it stands, on the whole game: a find still
// vanishing and a chest still opening are kept spent with what they paid (they go as the round
// resumes), the eye and a stage bonus still due come back with the round, a save plays nothing
// (it removes nothing and ends nothing), and no note a crafted profile pads keeps it from saving.

#include "engine/base/CCRetained.h"
#include "engine/core/CCCallFunc.h"
#include "engine/core/CCDelayTime.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSequence.h"
#include "engine/graphics/CCSprite.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "engine/platform/sdl/UserDefaults.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/ObjectInfo.h"
#include "game/foundation/PlayModes.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordFile.h"
#include "game/play/entry/CreateGameFrame.h"
#include "game/play/items/EyePicObjUpEffect.h"
#include "game/play/loading/GameLoadingLayer.h"
#include "game/play/round/SavedRounds.h"
#include "game/play/world/GameWorld.h"
#include "game/play/world/PlacedObject.h"
#include "tests/game/play/WorldStage.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using Brivel::GameWorld;
using Brivel::PlacedObject;
using Brivel::PlayerRecord;
using Brivel::SavedRound;
using Brivel::SavedRounds;

namespace {

class GameWorldKeptRoundTest : public playtest::WorldStage {
protected:
    void SetUp() override {
        WorldStage::SetUp();
        PlayerRecord& record = profile();
        record.bigLevel = 7;
        record.levelIndex = 60;
    }

    static PlayerRecord& profile() { return *PlayerRecord::sharedPlayerRecord(); }

    // The round the profile keeps, as its last save wrote it.
    static SavedRound keptRound() {
        const SavedRounds::Waiting waiting = SavedRounds::waitingFor(Brivel::kStoryMode);
        EXPECT_EQ(waiting.kind, SavedRounds::Waiting::Kind::Round);
        return waiting.round;
    }
    // Whether the round keeps the object of that cell spent: paid for and going as it resumes.
    static bool keepsSpent(const SavedRound& round, int cell) {
        return std::any_of(round.objects.begin(), round.objects.end(), [cell](const Brivel::SavedObject& object) {
            return object.cell == cell && object.spent;
        });
    }

    // An ordinary object carrying the tag of the first target slot, on the screen.
    PlacedObject* firstTarget() const {
        const std::string tag = world->targetSlots[0].tag;
        return findTappable([&](PlacedObject* object) {
            return object->record->kind == Brivel::ObjectInfo::kOrdinary && object->record->firstTags.count(tag) != 0;
        });
    }
    void tapObject(PlacedObject* object) { tap(screenPoint(object->sprite->getPosition())); }

    // The kept round of the mode (the story's by default) on big level 7 set up in a world the
    // test holds (its scene may leave for the result as it resumes), and resumed through the
    // loading layer's count (a resume that wins the round has none: the tap goes to its end).
    engine2d::CCRetained<GameWorld> setUpHeld(int mode = Brivel::kStoryMode) {
        engine2d::CCRetained<GameWorld> resumed(GameWorld::create(
            Brivel::gPlayfieldSize.width, Brivel::gPlayfieldSize.height,
            static_cast<float>(Brivel::gLayoutMetrics.cellSize), mode, 7, Brivel::createGameFrame));
        if (resumed.get() == nullptr) return resumed;
        engine2d::CCScene* scene = engine2d::CCScene::create();
        scene->addChild(resumed.get());
        engine2d::CCDirector::sharedDirector()->replaceScene(scene);
        run(2.1);
        return resumed;
    }
    engine2d::CCRetained<GameWorld> resumeHeld() {
        engine2d::CCRetained<GameWorld> resumed = setUpHeld();
        tapAnywhere();
        return resumed;
    }

    // The process killed now: a new one starts on the data directory as it stands, with nothing
    // of the old one's memory (its round, its user defaults).
    void killAndStartAgain() {
        const testsupport::TempDirectory disk(std::filesystem::path(), "brivel-killed");
        std::filesystem::copy(dataDirectory(), disk.path(), std::filesystem::copy_options::recursive);
        world = nullptr;
        quit();
        emptyProgramDataDirectory();
        std::filesystem::copy(disk.path(), dataDirectory(), std::filesystem::copy_options::recursive);
        auto& defaults = engine2d::platform::UserDefaults::standardUserDefaults();
        defaults = engine2d::platform::UserDefaults(defaults.path());
        launch();
        Brivel::applyDevicePlayfieldProfile();
    }
};

}  // namespace

// The last find pays as it is tapped; a save while it vanishes keeps it found, apart, without
// removing it or ending the round; the round resumed from that save counts it, and ends won,
// paying nothing twice.
TEST_F(GameWorldKeptRoundTest, AFindStillVanishingIsKeptFoundAndTheResumedRoundCountsItOnce) {
    ASSERT_NE(startWorld(Brivel::kStoryMode, 7), nullptr);
    PlacedObject* target = firstTarget();
    ASSERT_NE(target, nullptr);
    world->setTargetSlot(0, world->targetSlots[0].tag, 1);
    world->targetGoal = world->targetsFound + 1;
    const int found = world->targetsFound;
    const int cell = target->cell;
    const int coinsBefore = profile().coins;
    tapObject(target);
    ASSERT_EQ(target->phase, Brivel::ObjectPhase::kVanishing);
    const int coinsPaid = profile().coins;
    EXPECT_EQ(coinsPaid, coinsBefore + static_cast<int>(profile().tuning.findCoins));

    ASSERT_TRUE(profile().save());
    EXPECT_TRUE(world->holdsObject(target)) << "a save removes nothing";
    EXPECT_EQ(world->roundState, Brivel::kRoundPlaying) << "a save ends nothing";
    const SavedRound kept = keptRound();
    EXPECT_EQ(kept.targetsFound, found);
    EXPECT_EQ(kept.targetsCompleting, 1);
    EXPECT_TRUE(keepsSpent(kept, cell)) << "kept as going";

    killAndStartAgain();
    const int finds = profile().correctFinds;
    const int wins = profile().roundsWon;
    // The round ends as it resumes, and its world leaves for the result: held here meanwhile.
    const engine2d::CCRetained<GameWorld> resumed = resumeHeld();
    ASSERT_NE(resumed.get(), nullptr);
    EXPECT_TRUE(runUntil([&resumed] { return resumed->roundState == Brivel::kRoundEnded; }, 8.0)) << "won as it resumes";
    EXPECT_EQ(profile().roundsWon, wins + 1);
    EXPECT_EQ(profile().correctFinds, finds) << "the find is not made again";
    const SavedRounds::Waiting waiting = SavedRounds::waitingFor(Brivel::kStoryMode);
    ASSERT_EQ(waiting.kind, SavedRounds::Waiting::Kind::Result) << "the round's result in its place";
    EXPECT_TRUE(waiting.result.won);
    EXPECT_EQ(profile().coins, coinsPaid) << "the result's coins wait for its screen";
}

// Only a resume that completes the round's goal goes straight to its win: a story round whose
// kept find completes a target short of its goal, and an endless round (whose goal no find
// reaches), resume through the loading layer's count and play on with the target counted.
TEST_F(GameWorldKeptRoundTest, AKeptFindThatLeavesTheGoalUnreachedResumesThroughTheCount) {
    for (const int mode : {Brivel::kStoryMode, Brivel::kEndlessMode}) {
        SCOPED_TRACE(Brivel::playModeName(mode));
        ASSERT_NE(startWorld(mode, 7), nullptr);
        PlacedObject* target = firstTarget();
        ASSERT_NE(target, nullptr);
        world->setTargetSlot(0, world->targetSlots[0].tag, 1);
        if (mode == Brivel::kStoryMode) world->targetGoal = world->targetsFound + 2;
        const int found = world->targetsFound;
        tapObject(target);
        ASSERT_EQ(target->phase, Brivel::ObjectPhase::kVanishing);
        ASSERT_TRUE(world->quitKeepingRound());
        ASSERT_EQ(SavedRounds::waitingFor(mode).round.targetsCompleting, 1);

        const engine2d::CCRetained<GameWorld> resumed = setUpHeld(mode);
        ASSERT_NE(resumed.get(), nullptr);
        EXPECT_EQ(resumed->roundState, Brivel::kRoundSettingUp);
        ASSERT_NE(resumed->loadingLayer, nullptr);
        EXPECT_TRUE(resumed->loadingLayer->isAcceptingTaps()) << "the count waits for a tap";
        tapAnywhere();
        ASSERT_TRUE(runUntil([&resumed] { return resumed->roundState == Brivel::kRoundPlaying; }, 8.0));
        EXPECT_EQ(resumed->targetsFound, found + 1);
        world = resumed.get();
        ASSERT_TRUE(world->quitForRestart());
    }
}

// A chest pays as it is tapped and leaves the board when it has opened: kept meanwhile, it is
// spent, its time given.
TEST_F(GameWorldKeptRoundTest, AChestStillOpeningIsKeptGoneWithWhatItGave) {
    ASSERT_NE(startWorld(Brivel::kStoryMode, 7), nullptr);
    PlacedObject* chest = firstTarget();
    ASSERT_NE(chest, nullptr);
    const int cell = chest->cell;
    const float clock = world->timeLeft;
    world->openBox(chest, 1);
    ASSERT_TRUE(profile().save());
    EXPECT_TRUE(world->holdsObject(chest)) << "still opening";
    const SavedRound kept = keptRound();
    EXPECT_TRUE(keepsSpent(kept, cell));
    EXPECT_FLOAT_EQ(kept.timeLeft, clock + profile().tuning.timeObjectSeconds);
}

// The eye shows its target again in the resumed round; a stage bonus due a moment after its clear
// is paid once, as the round resumes.
TEST_F(GameWorldKeptRoundTest, TheEyeAndAStageBonusStillDueComeBackWithTheRound) {
    ASSERT_NE(startWorld(Brivel::kStoryMode, 7), nullptr);
    ASSERT_TRUE(world->useEyeItem());
    ASSERT_NE(world->eyeHighlight, nullptr);
    const int eyeCell = world->eyeHighlight->getTarget()->cell;
    world->targetsFound = 1;  // a stage cleared a moment ago
    world->stageBonusesOwed = 1;
    ASSERT_TRUE(profile().save());
    const int coins = profile().coins;

    killAndStartAgain();
    ASSERT_NE(startWorld(Brivel::kStoryMode, 7), nullptr);
    ASSERT_NE(world->eyeHighlight, nullptr);
    EXPECT_EQ(world->eyeHighlight->getTarget()->cell, eyeCell);
    EXPECT_EQ(world->stageBonusesOwed, 0);
    EXPECT_EQ(profile().coins, coins + profile().tuning.stageCoins);
}

// A kept round whose target no object on the board carries any more (a name an older version
// gave) asks for another in its place as it resumes, so the round can still be won.
TEST_F(GameWorldKeptRoundTest, AKeptTargetNoObjectCarriesGivesWayToOneTheBoardHolds) {
    ASSERT_NE(startWorld(Brivel::kStoryMode, 7), nullptr);
    ASSERT_TRUE(world->quitKeepingRound());  // no later save keeps it as it stands
    SavedRound kept = keptRound();
    kept.slots[0] = {"target", 2};
    ASSERT_TRUE(SavedRounds::keepRound(Brivel::kStoryMode, kept));
    ASSERT_TRUE(profile().save());

    killAndStartAgain();
    ASSERT_NE(startWorld(Brivel::kStoryMode, 7), nullptr);
    const GameWorld::TargetSlot& slot = world->targetSlots[0];
    EXPECT_NE(slot.tag, "target");
    EXPECT_GT(slot.count, 0);
    EXPECT_EQ(world->tagCounts.count(slot.tag), 1u) << slot.tag;
}

// A bomb and an obstacle tapped are spent under their drops, each counted once as it was tapped:
// kept so, they are gone from the resumed round and count nothing again.
TEST_F(GameWorldKeptRoundTest, ABombAndAnObstacleUnderTheirDropsAreKeptSpentAndGoneOnceResumed) {
    ASSERT_NE(startWorld(Brivel::kStoryMode, 7), nullptr);
    profile().tuning.obstacleImmune = false;
    const int tapped = profile().obstaclesTapped;
    std::vector<int> cells;
    for (const int kind : {Brivel::ObjectInfo::kBomb, Brivel::ObjectInfo::kObstacle}) {
        PlacedObject* special = findTappable([kind](PlacedObject* object) { return object->record->kind == kind; });
        ASSERT_NE(special, nullptr) << "no object of kind " << kind << " to tap";
        cells.push_back(special->cell);
        tapObject(special);
        EXPECT_EQ(special->phase, Brivel::ObjectPhase::kCovered);
        EXPECT_TRUE(world->holdsObject(special)) << "under its drop";
    }
    EXPECT_EQ(world->bombsTapped, 1);
    EXPECT_EQ(profile().obstaclesTapped, tapped + 2);
    ASSERT_TRUE(profile().save());
    for (const int cell : cells) EXPECT_TRUE(keepsSpent(keptRound(), cell));

    killAndStartAgain();
    ASSERT_NE(startWorld(Brivel::kStoryMode, 7), nullptr);
    EXPECT_EQ(world->bombsTapped, 1);
    EXPECT_EQ(profile().obstaclesTapped, tapped + 2);
    for (const int cell : cells) {
        const PlacedObject* lying = world->cellGrid[static_cast<std::size_t>(cell)];
        EXPECT_TRUE(lying == nullptr || !lying->isSpent()) << "the covered object went as the round resumed";
    }
    ASSERT_TRUE(profile().save());
    for (const int cell : cells) EXPECT_FALSE(keepsSpent(keptRound(), cell));
}

// A round kept in the second after its clock reached zero resumes run out: it takes no tap, plays
// on to nothing and is lost, the bonus of a clear it still owed paid once, with its end.
TEST_F(GameWorldKeptRoundTest, ARoundKeptAtZeroResumesRunOutAndIsLostPayingWhatItOwedOnce) {
    ASSERT_NE(startWorld(Brivel::kStoryMode, 7), nullptr);
    world->targetsFound = 1;  // a stage cleared a moment before zero
    world->stageBonusesOwed = 1;
    world->timeLeft = 0.05f;
    ASSERT_TRUE(runUntil([this] { return world->roundState == Brivel::kRoundRunOut; }, 1.0));
    ASSERT_TRUE(profile().save());
    EXPECT_EQ(keptRound().timeLeft, 0.0f);
    const int coins = profile().coins;
    const int losses = profile().roundsPlayed - profile().roundsWon;

    killAndStartAgain();
    const engine2d::CCRetained<GameWorld> resumed = resumeHeld();
    ASSERT_NE(resumed.get(), nullptr);
    ASSERT_TRUE(runUntil([&resumed] { return resumed->roundState != Brivel::kRoundSettingUp; }, 8.0));
    EXPECT_EQ(resumed->roundState, Brivel::kRoundRunOut);
    EXPECT_FALSE(resumed->useEyeItem());
    EXPECT_TRUE(runUntil([&resumed] { return resumed->roundState == Brivel::kRoundEnded; }, 1.5)) << "lost a second later";
    const SavedRounds::Waiting waiting = SavedRounds::waitingFor(Brivel::kStoryMode);
    ASSERT_EQ(waiting.kind, SavedRounds::Waiting::Kind::Result);
    EXPECT_FALSE(waiting.result.won);
    EXPECT_EQ(profile().coins, coins + profile().tuning.stageCoins);
    EXPECT_EQ(profile().roundsPlayed - profile().roundsWon, losses + 1);
}

// Save & Quit settles a stage bonus still due, its seconds kept with the round, and stops the
// world: the bonus's own moment pays nothing more, no later save keeps the round again, and the
// resumed round owes nothing. A restart settles it too, its round dropped.
TEST_F(GameWorldKeptRoundTest, SaveAndQuitAndARestartSettleABonusStillDueOnce) {
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "save & quit" : "restart");
        ASSERT_NE(startWorld(Brivel::kStoryMode, 7), nullptr);
        const int coins = profile().coins;
        const float clock = world->timeLeft;
        world->stageBonusesOwed = 1;
        world->runAction(engine2d::CCSequence::createWithTwoActions(
            engine2d::CCDelayTime::create(0.1f),
            engine2d::CCCallFunc::create(world, engine2d::callFuncSelector(&GameWorld::onStageBonusDue))));
        world->pauseRound();
        if (keep) {
            world->quitKeepingRound();
        } else {
            world->quitForRestart();
        }
        ASSERT_TRUE(profile().save());
        EXPECT_EQ(world->roundState, Brivel::kRoundLeft);
        EXPECT_EQ(profile().coins, coins + profile().tuning.stageCoins);
        run(0.5);
        EXPECT_EQ(profile().coins, coins + profile().tuning.stageCoins) << "its moment pays nothing more";
        ASSERT_TRUE(profile().save());
        if (!keep) {
            EXPECT_EQ(SavedRounds::waitingFor(Brivel::kStoryMode).kind, SavedRounds::Waiting::Kind::None);
            continue;
        }
        const SavedRound kept = keptRound();
        EXPECT_EQ(kept.stageBonusesOwed, 0);
        EXPECT_FLOAT_EQ(kept.timeLeft, clock + profile().tuning.stageSeconds);

        killAndStartAgain();
        ASSERT_NE(startWorld(Brivel::kStoryMode, 7), nullptr);
        EXPECT_EQ(profile().coins, coins + profile().tuning.stageCoins) << "the resume owes nothing";
        ASSERT_TRUE(world->quitForRestart());
    }
}

// A round kept in the second after its clock ran out resumes run out: no count to tap through,
// its missed target shown, and lost a second later, once.
TEST_F(GameWorldKeptRoundTest, ARoundKeptRunOutGoesToItsLossWithoutACount) {
    ASSERT_NE(startWorld(Brivel::kStoryMode, 7), nullptr);
    world->timeLeft = 0.01f;
    frames(2);
    ASSERT_EQ(world->roundState, Brivel::kRoundRunOut);
    ASSERT_TRUE(profile().save());
    EXPECT_FLOAT_EQ(keptRound().timeLeft, 0.0f);

    killAndStartAgain();
    const int losses = profile().roundsPlayed - profile().roundsWon;
    const engine2d::CCRetained<GameWorld> resumed = setUpHeld();
    ASSERT_NE(resumed.get(), nullptr);
    EXPECT_EQ(resumed->loadingLayer, nullptr) << "no count waits for a tap";
    EXPECT_EQ(resumed->roundState, Brivel::kRoundRunOut);
    EXPECT_NE(resumed->eyeHighlight, nullptr) << "the missed target shows";
    run(1.2);
    EXPECT_EQ(resumed->roundState, Brivel::kRoundEnded);
    EXPECT_FALSE(resumed->roundWon);
    EXPECT_EQ(profile().roundsPlayed - profile().roundsWon, losses + 1);
}

// Clock items fill a story round's clock up to the hour and no further (the last gives what is
// left, the next is refused): the round is kept with the hour and resumed from it at the next
// start, and a stage bonus still due as it was kept is paid without passing the hour.
TEST_F(GameWorldKeptRoundTest, AClockGivenMoreThanAnHourHoldsTheHourAndTheRoundResumes) {
    profile().tuning.timeObjectSeconds = 58.0f;  // the skill's highest level and the character's own
    ASSERT_NE(startWorld(Brivel::kStoryMode, 7), nullptr);
    world->timeLeft = 100.0f;
    int uses = 0;
    while (uses < 80 && world->useClockItem()) ++uses;
    EXPECT_EQ(uses, 61) << "60 whole ones, and the 20 s left of the hour";
    EXPECT_FLOAT_EQ(world->timeLeft, GameWorld::kMostClockSeconds);
    world->targetsFound = 1;  // a stage cleared a moment ago
    world->stageBonusesOwed = 1;
    ASSERT_TRUE(profile().save());
    EXPECT_FLOAT_EQ(keptRound().timeLeft, GameWorld::kMostClockSeconds);
    const int coins = profile().coins;

    killAndStartAgain();
    logLines.clear();
    ASSERT_NE(startWorld(Brivel::kStoryMode, 7), nullptr);
    EXPECT_EQ(world->targetsFound, 1) << "the kept round resumes";
    EXPECT_TRUE(std::none_of(logLines.begin(), logLines.end(),
                             [](const std::string& line) { return line.find("is refused") != std::string::npos; }));
    EXPECT_EQ(profile().coins, coins + profile().tuning.stageCoins);
    EXPECT_LE(world->timeLeft, GameWorld::kMostClockSeconds);
    EXPECT_GT(world->timeLeft, GameWorld::kMostClockSeconds - 60.0f);
}

// A stage bonus settled as the round ends counts the boss countdown as its clear would have: the
// level is counted once, in the same write as the countdown.
TEST_F(GameWorldKeptRoundTest, AStageBonusSettledAtTheEndCountsTheBossCountdownOnce) {
    // A level the countdown has not counted yet (an earlier test may have counted one).
    if (engine2d::getUserDefaultInteger("bossCountedLevel") == profile().levelIndex) ++profile().levelIndex;
    ASSERT_NE(startWorld(Brivel::kStoryMode, 7), nullptr);
    const int countdown = engine2d::getUserDefaultInteger("bossAppearedLevel");
    ASSERT_GT(countdown, 0);
    world->stageBonusesOwed = 1;
    world->endRound(true);
    EXPECT_EQ(engine2d::getUserDefaultInteger("bossCountedLevel"), profile().levelIndex);
    EXPECT_EQ(engine2d::getUserDefaultInteger("bossAppearedLevel"), countdown - 1);
    EXPECT_EQ(world->themeBoss, nullptr) << "no boss comes to a round that ends";
}

// A crafted profile holding 520 KB of junk under the endless file's kept round or kept result,
// in the name or in a note read as a number: the note goes as the profile loads, or the record is
// refused whole, named in the load's one line, so a story round played after it is saved with its
// finds and coins and resumes with them after a restart.
TEST_F(GameWorldKeptRoundTest, JunkUnderAKeptNoteGoesAsTheProfileLoadsAndTheStoryRoundIsSavedAfterIt) {
    constexpr std::size_t kJunk = 520 * 1000;
    struct Case {
        const char* what;
        void (*pad)(Brivel::PlayerRecord&);
        const char* said;  // in the load's line
    };
    const Case cases[] = {
        {"round edlv", [](Brivel::PlayerRecord& r) { r.stringMap["round edlv"] = std::string(kJunk, 'x'); }, "(round edlv)"},
        {"result edlv", [](Brivel::PlayerRecord& r) { r.stringMap["result edlv"] = std::string(kJunk, 'x'); }, "(result edlv)"},
        {"name", [](Brivel::PlayerRecord& r) { r.name.append(kJunk, 'n'); }, "beside its kept rounds"},
        {"endless results counted",
         [](Brivel::PlayerRecord& r) { r.stringMap["endless results counted"] = std::string(kJunk, '0') + "7"; },
         "beside its kept rounds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = profile().name;
        c.pad(profile());
        const std::string crafted = Brivel::PlayerRecordFile::encode(profile().buildSaveBuffer());
        profile().stringMap.erase(c.what);
        profile().name = name;
        world = nullptr;
        quit();
        testsupport::writeFile(dataDirectory() / Brivel::PlayerRecordFile::kSaveFileName, crafted);
        logLines.clear();
        launch();
        Brivel::applyDevicePlayfieldProfile();
        const auto said = [this](const std::string& text) {
            return std::count_if(logLines.begin(), logLines.end(), [&text](const std::string& line) {
                return line.rfind("profile:", 0) == 0 && line.find(text) != std::string::npos;
            });
        };
        EXPECT_EQ(said(""), 1) << "one line for the load";
        EXPECT_EQ(said(c.said), 1) << "naming the note or the refusal";
        EXPECT_EQ(profile().stringMap.count(c.what), 0u);
        EXPECT_LE(profile().name.size(), 40u);

        ASSERT_NE(startWorld(Brivel::kStoryMode, 7), nullptr);
        PlacedObject* target = firstTarget();
        ASSERT_NE(target, nullptr);
        tapObject(target);
        run(1.0);  // the find has vanished and counts
        const int finds = world->correctFinds;
        const int coins = profile().coins;
        ASSERT_GT(finds, 0);
        EXPECT_TRUE(profile().save());

        killAndStartAgain();
        EXPECT_EQ(profile().coins, coins) << "the find's coins were saved";
        EXPECT_EQ(keptRound().correctFinds, finds);
        const engine2d::CCRetained<GameWorld> resumed = resumeHeld();
        ASSERT_NE(resumed.get(), nullptr);
        EXPECT_EQ(resumed->correctFinds, finds) << "the round resumes with its find";
        EXPECT_EQ(profile().coins, coins) << "and pays it no second time";
        SavedRounds::dropRound(Brivel::kStoryMode);
    }
}
