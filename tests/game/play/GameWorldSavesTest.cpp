/*
 * Tests that a game world's round is saved into the shared profile and brought back by
 * loadSavedRound. The tests cover which modes share a kept slot, which modes and states keep
 * nothing, how a kept result reopens the result screen, and how damaged or out-of-range records
 * are refused whole. Each test builds worlds with the RoundWorldStage fixture's makeWorld and sets
 * fields directly, or writes an encoded SavedRound into the profile's stringMap under "round "
 * plus the mode's file name. It then makes a fresh world in the set-up state and loads. Worlds are
 * compared through shownObjects, and the table-driven tests drop the kept round after each case so
 * the next case starts with nothing waiting.
 */
#include "game/foundation/GuideStepManager.h"
#include "game/foundation/ObjectInfo.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/ProfileNotes.h"
#include "game/play/world/GameWorld.h"
#include "game/play/world/PlacedObject.h"
#include "game/play/round/OlderRoundFile.h"
#include "game/play/round/RoundRecord.h"
#include "game/play/round/SavedRounds.h"
#include "tests/game/play/RoundWorldStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

using namespace Brivel;

namespace {

// What a placed object shows, comparable across worlds.
using Shown = std::tuple<int, int, int, float, float, float, float, float, bool, int>;

// Flattens every placed object into a tuple in the same order as Shown: cell, width and height in
// cells, home x and y, fitted width and height, rotation, mirroring and record position.
std::vector<Shown> shownObjects(const GameWorld& world) {
    std::vector<Shown> shown;
    for (const PlacedObject* object : world.placedObjects) {
        shown.emplace_back(object->cell, object->widthCells, object->heightCells, object->home.x, object->home.y,
                           object->fittedSize.width, object->fittedSize.height, object->rotation, object->mirrored,
                           object->record->position);
    }
    // Sorting lets two worlds compare equal whatever order their placedObjects lists hold.
    std::sort(shown.begin(), shown.end());
    return shown;
}

// Adds nothing of its own; makeWorld, giveHud, hooks, logLines and roundIsKept all come from
// RoundWorldStage.
class GameWorldSavesTest : public playtest::RoundWorldStage {};

// Sets only kind and won; callers fill in coins, exp or extra when a case needs them.
PendingResult finished(int kind, bool won) {
    PendingResult result;
    result.kind = kind;
    result.won = won;
    return result;
}

}  // namespace

TEST_F(GameWorldSavesTest, ARestoredRoundEqualsTheRoundKeptWhichStaysKeptWhileItGoesOn) {
    makeWorld(kStoryMode);
    // The arguments follow the Shown order: cell, width and height in cells, home point, fitted
    // size, rotation, mirroring and record position.
    world->restoreObject(0, 2, 2, engine2d::CCPoint(20, 20), engine2d::CCSize(40, 40), 15.0f, true, 0);
    world->restoreObject(50, 3, 3, engine2d::CCPoint(90, 50), engine2d::CCSize(60, 60), -30.0f, false, 4);
    world->restoreObject(300, 2, 2, engine2d::CCPoint(250, 150), engine2d::CCSize(40, 40), 0.0f, false, 5);
    // Three placed objects must exist, or the comparison after loading would pass on empty lists.
    ASSERT_EQ(world->placedObjects.size(), 3u);
    world->targetsFound = 4;
    world->targetGoal = 9;
    world->timeLeft = 37.25f;
    world->startTime = 60.0f;
    world->elapsedSeconds = 22.75f;
    world->bossClock = 3.5f;
    world->coinsCollected = 2;
    world->correctFinds = 7;
    world->wrongTaps = 1;
    world->bombsTapped = 2;
    world->boxesOpened = 1;
    // The snapshot is taken before saving, so the check below compares against what was on the
    // field and not against whatever saveRound leaves.
    const std::vector<Shown> saved = shownObjects(*world);
    world->saveRound();
    EXPECT_TRUE(SavedRounds::isWaiting(kStoryMode));
    EXPECT_TRUE(SavedRounds::isWaiting(kBossLevelMode)) << "every mode but the endless one shares the file";
    EXPECT_FALSE(SavedRounds::isWaiting(kEndlessMode));
    EXPECT_FALSE(OlderRoundFile::exists("curlv")) << "kept in the profile, which the caller saves";

    // A fresh world in the set-up state, which is the state in which loadSavedRound is called in
    // every test here.
    makeWorld(kStoryMode, kRoundSettingUp);
    giveHud(1);
    ASSERT_TRUE(world->loadSavedRound());
    EXPECT_EQ(shownObjects(*world), saved);
    EXPECT_EQ(world->targetsFound, 4);
    EXPECT_EQ(world->targetGoal, 9);
    EXPECT_FLOAT_EQ(world->timeLeft, 37.25f);
    EXPECT_FLOAT_EQ(world->startTime, 60.0f) << "its stars count from the clock it started with";
    EXPECT_FLOAT_EQ(world->elapsedSeconds, 22.75f);
    EXPECT_FLOAT_EQ(world->bossClock, 3.5f);
    EXPECT_EQ(std::tie(world->coinsCollected, world->correctFinds, world->wrongTaps, world->bombsTapped,
                       world->boxesOpened),
              std::make_tuple(2, 7, 1, 2, 1));
    // With 48 cells to a row, the 2-by-2 object at cell 0 covers cells 0, 1, 48 and 49, so its far
    // corner must point at the same object as its first cell.
    EXPECT_EQ(world->cellGrid[0], world->cellGrid[49]) << "a block's cells point at its object";
    EXPECT_NE(world->cellGrid[0], nullptr);
    EXPECT_EQ(world->roundState, kRoundSettingUp);
    EXPECT_TRUE(SavedRounds::isWaiting(kStoryMode)) << "the round goes on from it: a kill resumes it again";

    // Loading twice in a row still works, which shows a load leaves the round waiting; only
    // dropRound clears it.
    makeWorld(kStoryMode, kRoundSettingUp);
    EXPECT_TRUE(world->loadSavedRound());
    SavedRounds::dropRound(kStoryMode);
    makeWorld(kStoryMode, kRoundSettingUp);
    EXPECT_FALSE(world->loadSavedRound()) << "dropped: nothing waits";
    EXPECT_EQ(world->roundState, kRoundSettingUp) << "the set-up goes on";
    EXPECT_TRUE(world->placedObjects.empty());
}

TEST_F(GameWorldSavesTest, EndlessRoundsUseTheirOwnFileAndComeBackUnderTheCap) {
    makeWorld(kEndlessMode);
    world->restoreObject(0, 2, 2, engine2d::CCPoint(20, 20), engine2d::CCSize(40, 40), 0.0f, false, 1);
    world->timeLeft = 500.0f;
    // 65535 is the goal an endless round is set up with, so the record stays within what its mode
    // holds.
    world->targetGoal = 65535;
    world->saveRound();
    EXPECT_TRUE(SavedRounds::isWaiting(kEndlessMode));
    EXPECT_FALSE(SavedRounds::isWaiting(kStoryMode));
    makeWorld(kEndlessMode, kRoundSettingUp);
    ASSERT_TRUE(world->loadSavedRound());
    // The 500 seconds that were saved come back cut to the profile's endlessCap.
    EXPECT_FLOAT_EQ(world->timeLeft, PlayerRecord::sharedPlayerRecord()->tuning.endlessCap);
}

TEST_F(GameWorldSavesTest, TwoPlayerAndTutorialRoundsKeepNothing) {
    // A two-player round writes neither a profile note nor the older round file.
    makeWorld(kVersusMode);
    world->saveRound();
    EXPECT_FALSE(SavedRounds::isWaiting(kVersusMode));
    EXPECT_FALSE(OlderRoundFile::exists("curlv"));
    makeWorld(kStoryMode);
    // An active guide marks a tutorial round: neither saveRound nor keepResult may keep anything
    // while it is on.
    GuideStepManager::sharedGuideStepManager()->setGuideActive(1);
    world->saveRound();
    PendingResult won = finished(kStoryResult, true);
    won.coins = 10;
    won.exp = 5;
    won.extra = 1;
    EXPECT_FALSE(SavedRounds::keepResult(won));
    // The guide manager is shared, so it is switched back off before the last check and before
    // later tests run.
    GuideStepManager::sharedGuideStepManager()->setGuideActive(0);
    EXPECT_FALSE(SavedRounds::isWaiting(kStoryMode));
}

// A kept result sends every set-up of its file's modes to the result screen with its numbers,
// restored, until it is settled; the experience it granted is not handed over again.
TEST_F(GameWorldSavesTest, AKeptResultReopensTheResultScreenWithItsValuesUntilSettled) {
    // An endless win with 37 coins and 37 extra; these are the numbers the result hook must report
    // back.
    PendingResult endless = finished(kEndlessResult, true);
    endless.coins = 37;
    endless.extra = 37;
    ASSERT_TRUE(SavedRounds::keepResult(endless));
    makeWorld(kStoryMode, kRoundSettingUp);
    EXPECT_FALSE(world->loadSavedRound()) << "a story set-up does not reopen the endless result";
    makeWorld(kEndlessMode, kRoundSettingUp);
    // The first endless load reports the result once (hook count 1), and the world goes straight
    // to the ended state.
    ASSERT_TRUE(world->loadSavedRound());
    EXPECT_EQ(world->roundState, kRoundEnded);
    EXPECT_TRUE(PlayerRecord::sharedPlayerRecord()->resultRestored);
    ASSERT_EQ(hooks.results.size(), 1u);
    EXPECT_EQ(std::tie(hooks.results[0].kind, hooks.results[0].won, hooks.results[0].coins, hooks.results[0].extra),
              std::make_tuple(kEndlessResult, true, 37, 37));
    makeWorld(kEndlessMode, kRoundSettingUp);
    // The second load reports again (count 2); after payOffResult the third load finds nothing,
    // and the count stays at 2.
    EXPECT_TRUE(world->loadSavedRound()) << "kept until it is settled";
    SavedRounds::payOffResult(kEndlessResult);
    makeWorld(kEndlessMode, kRoundSettingUp);
    EXPECT_FALSE(world->loadSavedRound());
    EXPECT_EQ(hooks.results.size(), 2u);

    PendingResult story = finished(kStoryResult, true);
    story.coins = 30;
    story.exp = 12;
    story.extra = 1;
    ASSERT_TRUE(SavedRounds::keepResult(story));
    // A story result is kept in the file shared by the other non-endless modes, so a boss-level
    // set-up reopens it as the third report.
    makeWorld(kBossLevelMode, kRoundSettingUp);
    ASSERT_TRUE(world->loadSavedRound()) << "every mode but the endless one shares the story's file";
    ASSERT_EQ(hooks.results.size(), 3u);
    EXPECT_EQ(std::tie(hooks.results[2].kind, hooks.results[2].won, hooks.results[2].coins, hooks.results[2].extra),
              std::make_tuple(kStoryResult, true, 30, 1));
}

TEST_F(GameWorldSavesTest, ADamagedKeptRoundFailsClearlyAndTheRoundStartsAfresh) {
    makeWorld(kStoryMode);
    world->restoreObject(0, 2, 2, engine2d::CCPoint(20, 20), engine2d::CCSize(40, 40), 0.0f, false, 1);
    world->targetGoal = 5;
    world->saveRound();
    // The story round's note in the profile, taken by reference so the test can damage it in
    // place.
    std::string& kept = PlayerRecord::sharedPlayerRecord()->stringMap["round curlv"];
    // The record must be longer than 8 bytes, so cutting 5 leaves a shortened record and not an
    // empty string.
    ASSERT_GT(kept.size(), 8u);
    kept.resize(kept.size() - 5);
    makeWorld(kStoryMode, kRoundSettingUp);
    // Cleared right before the load, so the count below sees only that load's lines.
    logLines.clear();
    EXPECT_FALSE(world->loadSavedRound());
    EXPECT_EQ(world->roundState, kRoundSettingUp) << "the set-up goes on";
    EXPECT_TRUE(world->placedObjects.empty());
    EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                            [](const std::string& line) { return line.rfind("saved round:", 0) == 0; }),
              1);
    // A record that fails to load is dropped as well as refused.
    EXPECT_FALSE(SavedRounds::isWaiting(kStoryMode));
}

// Restored whole or refused whole, with one line: an object that cannot lie where the file puts
// it, an unknown object or a round the game never writes leaves nothing placed and no result.
TEST_F(GameWorldSavesTest, ARoundIsRestoredWholeOrRefusedWholeWithOneLine) {
    // A 2-by-2 object at cell 0 that each case starts with; block builds a second 2-by-2 object at
    // any cell, with record 2 unless a case names another.
    const SavedObject first{0, 2, 2, 20.0f, 20.0f, 40.0f, 40.0f, 0.0f, false, 1};
    const auto block = [](int cell, int record = 2) {
        return SavedObject{cell, 2, 2, 40.0f, 20.0f, 40.0f, 40.0f, 0.0f, false, record};
    };
    struct Case {
        const char* name;
        std::vector<SavedObject> objects;
        int found;
        int goal;
    };
    // With 48-cell rows and 16 rows: block(1) covers 1, 2, 49 and 50, which collides with the
    // first object at 1 and 49. block(47) needs column 48, which does not exist. block(720) needs
    // row 16. Cell 773 lies past the 768 cells of the grid.
    const Case cases[] = {
        {"the objects fit", {first, block(10)}, 4, 9},
        {"unknown record", {first, block(10, 9999)}, 4, 9},
        {"negative record", {first, block(10, -3)}, 4, 9},
        {"no goal", {first, block(10)}, 0, 0},
        {"the goal reached", {first, block(10)}, 3, 3},
        {"no objects", {}, 4, 9},
        {"overlapping the first", {first, block(1)}, 4, 9},
        {"past the last column", {first, block(47)}, 4, 9},
        {"past the last row", {first, block(48 * 15)}, 4, 9},
        {"no such cell", {first, block(48 * 16 + 5)}, 4, 9},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Only the first case is expected to load; every other case must be refused.
        const bool whole = test.name == std::string("the objects fit");
        SavedRound round;
        round.state = kRoundPlaying;
        round.targetsFound = test.found;
        round.targetGoal = test.goal;
        round.timeLeft = 30.0f;
        round.objects = test.objects;
        // Three empty slots, so the record has the same shape the game writes.
        round.slots = {{"", 0}, {"", 0}, {"", 0}};
        // Written straight into the story key, bypassing saveRound, so the test can shape records
        // that the game itself would never produce.
        PlayerRecord::sharedPlayerRecord()->stringMap["round curlv"] = RoundRecord::encode(round);
        makeWorld(kStoryMode, kRoundSettingUp);
        logLines.clear();
        EXPECT_EQ(world->loadSavedRound(), whole);
        EXPECT_EQ(world->placedObjects.size(), whole ? 2u : 0u);
        // Two 2-by-2 objects fill 8 cells; a refused round must leave none filled.
        EXPECT_EQ(std::count_if(world->cellGrid.begin(), world->cellGrid.end(), [](auto* cell) { return cell != nullptr; }),
                  whole ? 8 : 0);
        EXPECT_EQ(world->roundState, kRoundSettingUp) << "the set-up goes on";
        // A kept round, unlike a kept result, reports no result either way.
        EXPECT_TRUE(hooks.results.empty());
        EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                                [](const std::string& line) { return line.rfind("saved round:", 0) == 0; }),
                  whole ? 0 : 1);
        EXPECT_EQ(SavedRounds::isWaiting(kStoryMode), whole) << "a round refused is dropped";
        // Dropped after every case, so a round kept by the accepted case does not carry into the
        // next case.
        SavedRounds::dropRound(kStoryMode);
    }
}

// A kept round is checked as a round of its mode: a goal, targets completing, stage bonuses owed,
// finds or coins beyond what such a round holds refuse it whole, with one line and nothing paid;
// the same round within them is restored.
TEST_F(GameWorldSavesTest, ARoundBeyondWhatItsModeHoldsIsRefusedWholeWithNothingPaid) {
    struct Case {
        const char* name;
        int mode;
        std::function<void(SavedRound&)> change;
    };
    // A no-op change for the rows that keep the defaults below.
    const auto keep = [](SavedRound&) {};
    const Case cases[] = {
        {"a story round within", kStoryMode, keep},
        {"an endless round within", kEndlessMode, keep},
        {"a coin level within", kCoinLevelMode, keep},
        {"a story goal of 65535", kStoryMode, [](SavedRound& r) { r.targetGoal = 65535; }},
        {"a coin level goal of 2", kCoinLevelMode, [](SavedRound& r) { r.targetGoal = 2; }},
        {"four targets completing", kStoryMode, [](SavedRound& r) { r.targetsCompleting = 4; }},
        {"100 stage bonuses owed", kStoryMode, [](SavedRound& r) { r.stageBonusesOwed = 100; }},
        {"65535 stage bonuses owed", kStoryMode, [](SavedRound& r) { r.stageBonusesOwed = 65535; }},
        {"a bonus owed in the endless round", kEndlessMode, [](SavedRound& r) { r.stageBonusesOwed = 1; }},
        {"a million finds", kStoryMode, [](SavedRound& r) { r.correctFinds = 1000000; }},
        {"more coins than the coin level held", kCoinLevelMode, [](SavedRound& r) { r.coinsCollected = 48 * 16 + 1; }},
        // An older version kept clocks of any length: they resume within the hour.
        {"a day on the clock, resumed within", kStoryMode, [](SavedRound& r) { r.timeLeft = 86400.0f; }},
        {"a round started with a day, resumed within", kStoryMode, [](SavedRound& r) { r.startTime = 86400.0f; }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Every row whose name says "within" loads. That includes both day-long clock rows, which
        // load with their clocks cut down.
        const bool whole = std::string(test.name).find("within") != std::string::npos;
        SavedRound round;
        round.state = kRoundPlaying;
        // Per-mode defaults that pass the check: an endless goal of 65535, a coin-level goal of 1,
        // and 9 elsewhere. Coin levels have no finds, and only story rounds owe stage bonuses.
        round.targetGoal = test.mode == kEndlessMode ? 65535 : test.mode == kCoinLevelMode ? 1 : 9;
        round.targetsFound = test.mode == kCoinLevelMode ? 0 : 4;
        round.stageBonusesOwed = test.mode == kStoryMode ? 2 : 0;
        round.correctFinds = test.mode == kCoinLevelMode ? 0 : 20;
        round.coinsCollected = 6;
        round.timeLeft = round.startTime = 30.0f;
        round.objects = {{0, 2, 2, 20.0f, 20.0f, 40.0f, 40.0f, 0.0f, false, 1}};
        round.slots = {{"", 0}, {"", 0}, {"", 0}};
        test.change(round);
        const char* file = RoundRecord::fileNameForMode(test.mode);
        // Each mode is written under its own file's key, so the endless case goes to its own slot.
        PlayerRecord::sharedPlayerRecord()->stringMap[std::string("round ") + file] = RoundRecord::encode(round);
        makeWorld(test.mode, kRoundSettingUp);
        // Read after the world is made, so any change to the balance could only come from the
        // load.
        const int coins = PlayerRecord::sharedPlayerRecord()->coins;
        logLines.clear();
        EXPECT_EQ(world->loadSavedRound(), whole);
        EXPECT_EQ(world->placedObjects.size(), whole ? 1u : 0u);
        EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                                [](const std::string& line) { return line.rfind("saved round:", 0) == 0; }),
                  whole ? 0 : 1);
        EXPECT_EQ(PlayerRecord::sharedPlayerRecord()->coins, coins);
        // Bonuses owed come back only with a whole round; for example, the story default of 2 when
        // accepted, and 0 after any refusal.
        EXPECT_EQ(world->stageBonusesOwed, whole ? round.stageBonusesOwed : 0);
        // This holds in every row. A clock of 86400 seconds loads, but comes back no higher than
        // kMostClockSeconds.
        EXPECT_LE(world->timeLeft, GameWorld::kMostClockSeconds);
        EXPECT_LE(world->startTime, GameWorld::kMostClockSeconds);
        EXPECT_EQ(SavedRounds::isWaiting(test.mode), whole);
        SavedRounds::dropRound(test.mode);
    }
}

// A clock that ran out ends the round at its next step; the profile keeps it at zero, which a
// restored round ends at in the same way.
TEST_F(GameWorldSavesTest, AClockRunOutIsSavedAtZero) {
    makeWorld(kStoryMode);
    world->restoreObject(0, 2, 2, engine2d::CCPoint(20, 20), engine2d::CCSize(40, 40), 0.0f, false, 1);
    // A clock already below zero, as it is once time runs out before the round steps again.
    world->timeLeft = -4.5f;
    world->targetGoal = 5;
    world->saveRound();
    const SavedRounds::Waiting saved = SavedRounds::waitingFor(kStoryMode);
    // What waits must be a round, not a kept result.
    ASSERT_EQ(saved.kind, RoundRecord::Contents::Kind::Round);
    EXPECT_EQ(saved.round.timeLeft, 0.0f);
}

TEST_F(GameWorldSavesTest, OnlyARoundThatIsSetUpAndNotOverIsWritten) {
    // Each state as a round gets there: set up so far, then by a move from play.
    struct Case {
        RoundState state;
        RoundState madeIn;
        std::function<void(GameWorld*)> move;
    };
    // Each state is reached the way play reaches it: the first three by making the world in that
    // state, the others by a move made during play.
    const std::vector<Case> cases = {
        {kRoundCreated, kRoundCreated, nullptr},
        {kRoundSettingUp, kRoundSettingUp, nullptr},
        {kRoundPlaying, kRoundPlaying, nullptr},
        {kRoundPaused, kRoundPlaying, [](GameWorld* round) { round->pauseRound(); }},
        {kRoundRunOut, kRoundPlaying, [](GameWorld* round) { round->runOutClock(); }},
        {kRoundEnded, kRoundPlaying, [](GameWorld* round) { round->endRound(false); }},
        {kRoundLeft, kRoundPlaying, [](GameWorld* round) { round->quitForRestart(); }},
    };
    for (const Case& test : cases) {
        makeWorld(kStoryMode, test.madeIn);
        world->restoreObject(0, 2, 2, engine2d::CCPoint(20, 20), engine2d::CCSize(40, 40), 0.0f, false, 1);
        world->targetGoal = 5;
        if (test.move) test.move(world);
        // Stops the case if its move did not reach the state it is named for.
        ASSERT_EQ(world->roundState, test.state);
        world->saveRound();
        // The note itself: a result an end kept would be what waits, and hide a round kept beside it.
        const auto& notes = PlayerRecord::sharedPlayerRecord()->stringMap;
        // Reads the profile note itself instead of isWaiting, and expects it to be present exactly
        // when roundIsKept says the state is kept.
        EXPECT_EQ(notes.count(profilenotes::keptRound(RoundRecord::fileNameForMode(kStoryMode))) == 1,
                  roundIsKept(test.state))
            << "state " << test.state;
        // Dropped so that the next state is judged against an empty profile.
        SavedRounds::dropRound(kStoryMode);
    }
}
