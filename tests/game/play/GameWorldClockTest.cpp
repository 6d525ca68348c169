/*
 * Tests for how GameWorld's clock runs down and how a round ends, each on a world built by the
 * RoundWorldStage fixture. makeWorld(mode) gives a fresh world, and the fixture's hooks collect
 * what the world hands to the screens: results, pauses and mission frames. The hooks are not
 * cleared by makeWorld. Tests drive the clock directly with tickClock or let scheduled actions
 * play with run(seconds). A clock that passes zero puts the round in kRoundRunOut, and about a
 * second later it reaches kRoundEnded. Coins, experience and streaks live on the shared
 * PlayerRecord, so tests read a value before the action and compare the difference afterwards.
 */
#include "engine/extension/armature/CCArmature.h"
#include "engine/graphics/CCLabelBMFont.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/NextGameBuffs.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/ProfileNotes.h"
#include "game/foundation/TalkInfo.h"
#include "game/foundation/TalkLibrary.h"
#include "game/foundation/UserDefaultCounters.h"
#include "game/ui/TalkFrame.h"
#include "game/play/effects/CoinOrTimeTextEffect.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/world/GameWorld.h"
#include "game/play/world/PlacedObject.h"
#include "game/play/effects/StageCompleteTimeCoinEffect.h"
#include "tests/game/play/RoundWorldStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace Brivel;

namespace {

// Fixture adding two helpers to the round stage: the shared record and the texts floating on the
// overlay.
class GameWorldClockTest : public playtest::RoundWorldStage {
protected:
    // The record is a process-wide singleton that outlives each world, so tests compare
    // before/after deltas rather than absolute values.
    static PlayerRecord& record() { return *PlayerRecord::sharedPlayerRecord(); }

    // The texts of the time and coin labels floating on the overlay.
    std::vector<std::string> overlayTexts() const {
        std::vector<std::string> texts;
        // Walks the text effects on the overlay layer, then the bitmap-font labels inside each
        // effect's armature, so an effect with several labels contributes several strings in child
        // order.
        for (BaseTextEffect* effect : childrenOf<BaseTextEffect>(world->overlayLayer)) {
            for (engine2d::CCLabelBMFont* label : childrenOf<engine2d::CCLabelBMFont>(effect->armature)) {
                texts.push_back(label->getString());
            }
        }
        return texts;
    }
};

// A result handed to the screens, by meaning.
struct HandedResult {
    // Every call site fills all five fields, so this default never takes part in a comparison.
    int kind = -1;
    bool won = false;
    int exp = 0;
    int coins = 0;
    int extra = 0;
};

// Uses EXPECT rather than ASSERT so that one call reports every mismatching field, not only the
// first.
void expectResult(const PendingResult& actual, const HandedResult& expected) {
    EXPECT_EQ(actual.kind, expected.kind);
    EXPECT_EQ(actual.won, expected.won);
    EXPECT_EQ(actual.exp, expected.exp);
    EXPECT_EQ(actual.coins, expected.coins);
    EXPECT_EQ(actual.extra, expected.extra);
}

}  // namespace

// Trace: 0.05 - 0.03 leaves 0.02 and the round keeps playing. A second 0.03 tick leaves -0.01,
// which is below zero, so the state becomes kRoundRunOut after 0.06 s of elapsed time. After
// run(0.9) no result exists yet. The next 0.2 s brings the total to 1.1 s, past the one-second
// grace period, and the loss is handed over with five coins.
TEST_F(GameWorldClockTest, TheClockRunsOutShowsOneNegativeStepAndEndsTheRoundLostOneSecondLater) {
    makeWorld(kStoryMode);
    world->timeLeft = 0.05f;
    world->tickClock(0.03f);
    EXPECT_NEAR(world->timeLeft, 0.02f, 1e-5);
    EXPECT_EQ(world->roundState, kRoundPlaying);
    world->tickClock(0.03f);
    EXPECT_LT(world->timeLeft, 0.0f);
    EXPECT_NEAR(world->elapsedSeconds, 0.06f, 1e-5);
    EXPECT_EQ(world->roundState, kRoundRunOut) << "the end comes a second later";
    run(0.9);
    EXPECT_TRUE(hooks.results.empty());
    run(0.2);
    EXPECT_EQ(world->roundState, kRoundEnded);
    ASSERT_EQ(hooks.results.size(), 1u);
    expectResult(hooks.results[0], {kStoryResult, false, 0, 5, 0});
}

// The time-out is final: the second after zero takes no tap, item or pause and pays nothing, not
// even a stage bonus falling due in it, whose coins the end settles once; the round is lost once.
TEST_F(GameWorldClockTest, TheLastSecondTakesAndPaysNothingAndTheRoundIsLostOnce) {
    makeWorld(kStoryMode);
    GameFrame* hud = giveHud(3);
    PlacedObject* coin = placeSpecial(0, 120);
    world->setTouchEnabled(true);
    // A single 0.03 s tick takes 0.01 s past zero, so the run-out begins at once.
    world->timeLeft = 0.01f;
    world->stageBonusesOwed = 1;  // a clear a moment before zero
    const int clocks = record().clockItems;
    world->tickClock(0.03f);
    ASSERT_EQ(world->roundState, kRoundRunOut);
    // Captured after the run-out starts, so the later checks measure only what happens inside the
    // last second.
    const int coins = record().coins;
    const float left = world->timeLeft;

    // The tap lands on the coin's own sprite position, a tap that would collect it during play.
    const engine2d::CCPoint at = coin->sprite->getPosition();
    world->onScrollTouchBegan(static_cast<int>(at.x), static_cast<int>(at.y));
    world->onScrollTouchEnded(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_TRUE(world->holdsObject(coin)) << "the tap is refused";
    EXPECT_FALSE(hud->useItemByKind(kClockItem)) << "the clock item is refused";
    EXPECT_FALSE(world->useEyeItem());
    EXPECT_EQ(record().clockItems, clocks) << "and costs nothing";
    world->pauseRound();
    EXPECT_EQ(world->roundState, kRoundRunOut) << "no pause";
    EXPECT_TRUE(hooks.pauses.empty());
    world->onStageBonusDue();
    world->addTime(10.0f);
    EXPECT_EQ(record().coins, coins) << "the bonus stays owed";
    EXPECT_FLOAT_EQ(world->timeLeft, left) << "the clock takes no seconds";

    run(1.2);
    ASSERT_EQ(hooks.results.size(), 1u);
    EXPECT_FALSE(hooks.results[0].won);
    // The owed bonus counts exactly once: it was refused inside the second and paid by the end.
    EXPECT_EQ(record().coins, coins + record().tuning.stageCoins) << "the end settles the bonus once";
    EXPECT_EQ(world->stageBonusesOwed, 0);
}

// A round ends once: whatever would end it again is dropped, one result, one grant. A round whose
// clock has run out is lost: nothing wins it in its last second, and the clock's end loses it.
TEST_F(GameWorldClockTest, ARoundEndsOnlyOnceAndARunOutRoundIsLost) {
    // Part one: a win requested during the run-out is dropped and the clock still loses the round.
    // Part two: a second world already ended by a win ignores a later loss and a negative clock.
    makeWorld(kStoryMode);
    giveHud(3);
    world->timeLeft = 0.01f;
    world->tickClock(0.03f);
    ASSERT_EQ(world->roundState, kRoundRunOut);
    world->endRound(true);
    EXPECT_EQ(world->roundState, kRoundRunOut) << "no win";
    EXPECT_TRUE(hooks.results.empty());
    const int exp = record().exp;
    run(1.2);
    ASSERT_EQ(hooks.results.size(), 1u);
    EXPECT_FALSE(hooks.results[0].won);
    EXPECT_EQ(record().exp, exp);

    makeWorld(kStoryMode);
    giveHud(3);
    world->endRound(true);
    world->endRound(false);
    world->timeLeft = -1.0f;
    world->tickClock(0.03f);
    run(1.2);
    // The hooks keep the first world's result, so index 1 holds the second world's result. A size
    // of 2 proves the later endings added nothing.
    ASSERT_EQ(hooks.results.size(), 2u) << "the win alone";
    EXPECT_TRUE(hooks.results[1].won);
}

// A stage cleared a moment before the winning find: its bonus is paid as the round ends, before
// the result is granted, and its timer pays nothing again.
TEST_F(GameWorldClockTest, ABonusStillOwedAsTheRoundIsWonIsPaidWithItsEndOnce) {
    // The owed bonus is paid inside endRound itself, so the coins are already up before any time
    // passes.
    makeWorld(kStoryMode);
    giveHud(3);
    const int coins = record().coins;
    world->stageBonusesOwed = 1;
    world->endRound(true);
    EXPECT_EQ(record().coins, coins + record().tuning.stageCoins);
    ASSERT_EQ(hooks.results.size(), 1u);
    // The bonus timer firing after the end must not pay a second time, as the unchanged total
    // after run(1.2) shows.
    world->onStageBonusDue();
    run(1.2);
    EXPECT_EQ(record().coins, coins + record().tuning.stageCoins);
}

// Endless clamps at the tuning cap: cap-3 plus 50 gives cap. Story mode does not use that cap:
// cap-3 plus 50 gives cap+47.
TEST_F(GameWorldClockTest, TheEndlessClockNeverPassesItsCap) {
    makeWorld(kEndlessMode);
    const float cap = record().tuning.endlessCap;
    world->timeLeft = cap - 3.0f;
    world->addTime(50.0f);
    EXPECT_FLOAT_EQ(world->timeLeft, cap);
    makeWorld(kStoryMode);
    world->timeLeft = cap - 3.0f;
    world->addTime(50.0f);
    EXPECT_FLOAT_EQ(world->timeLeft, cap + 47.0f);
}

// Each case sets the clock, steals, and checks both the new clock and the single overlay text.
TEST_F(GameWorldClockTest, ABossStealsDownToAboutTenSecondsAndShowsWhatItTookWhateverItsSize) {
    struct Case {
        float left;
        int steal;
        float after;
        const char* shown;
    };
    // Worked values: 12 s less 7 stops at 10, not 5. 30 less 7 gives 23, and 30 less 15 gives 15.
    // 90 less 42 gives 48. A clock already under ten, 5.5 s, ends at 9.5 s, higher than before.
    const Case cases[] = {
        {12.0f, 7, 10.0f, "-cs"},  {5.5f, 7, 9.5f, "+4S"},    {30.0f, 7, 23.0f, "-hs"},
        {30.0f, 15, 15.0f, "-bfs"}, {90.0f, 42, 48.0f, "-ecs"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.steal);
        makeWorld(kStoryMode);
        world->timeLeft = test.left;
        world->stealTime(test.steal);
        EXPECT_FLOAT_EQ(world->timeLeft, test.after);
        const std::vector<std::string> texts = overlayTexts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], test.shown);
    }
    // A clock that no longer counts loses nothing, and shows no loss.
    makeWorld(kStoryMode);
    // The round is ended before the steal, so the clock no longer counts down.
    world->timeLeft = 30.0f;
    world->endRound(false);
    world->stealTime(7);
    EXPECT_FLOAT_EQ(world->timeLeft, 30.0f);
    EXPECT_TRUE(overlayTexts().empty());
    // A steal that does nothing adds no sprite to the overlay either.
    EXPECT_TRUE(childrenOf<engine2d::CCSprite>(world->overlayLayer).empty()) << "no wrong-tap mark";
}

// The fixture's story world starts with 60 s on the clock, which the expected total adds to.
TEST_F(GameWorldClockTest, AClearedStageAddsItsTimeAndCoinsWithItsText) {
    makeWorld(kStoryMode);
    const int coins = record().coins;
    world->onStageCleared();
    EXPECT_FLOAT_EQ(world->timeLeft, 60.0f + record().tuning.stageSeconds);
    EXPECT_EQ(record().coins, coins + record().tuning.stageCoins);
    EXPECT_EQ(childrenOf<StageCompleteTimeCoinEffect>(world->effectLayer).size(), 1u);
}

// With expPerStar 5, three stars give 15 experience. The three-star bonus raises that to 27, and
// one star with the bonus gives only 5. The base is 200 coins: ×1.5 gives 300 and ×2 gives 400.
// When the doubled buff is added before the ×1.5 buff, the result is 300, so the later buff wins.
// Two stars give 10 experience, which becomes 15 at ×1.5 and 20 at ×2. The extra field is stars
// minus one.
TEST_F(GameWorldClockTest, AStoryWinHandsItsExperienceAndCoinsToTheResultScreenByMeaning) {
    struct Case {
        const char* name;
        int stars;
        bool bonus;
        std::vector<int> buffs;
        int exp;
        int coins;
    };
    const Case cases[] = {
        {"three stars", 3, false, {}, 15, 200},
        {"three-star bonus", 3, true, {}, 27, 200},
        {"one star", 1, true, {}, 5, 200},
        {"coins x1.5", 3, false, {kBuffCoinsHalfMore}, 15, 300},
        {"coins x2", 3, false, {kBuffCoinsDoubled}, 15, 400},
        {"the later coin buff replaces the earlier", 3, false, {kBuffCoinsDoubled, kBuffCoinsHalfMore}, 15, 300},
        {"experience x1.5", 2, false, {kBuffExpHalfMore}, 15, 200},
        {"experience x2", 2, false, {kBuffExpDoubled}, 20, 200},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        record().stringMap.erase(profilenotes::kNextRoundBuffs);  // the buffs come back from the profile
        // Purge, then set single mode and add this case's buffs, so no buff leaks from the
        // previous case.
        NextGameBuffs::purgeSharedBuffs();
        NextGameBuffs::sharedBuffs()->setMode(NextGameBuffs::kModeSingle);
        for (int buff : test.buffs) NextGameBuffs::sharedBuffs()->addBuff(buff);
        record().levelIndex = 12;
        record().tuning.expPerStar = 5.0f;
        record().tuning.threeStarBonus = test.bonus;
        record().winStreak = 2;
        const int wins = record().roundsWon;
        // Cleared so that results[0] is this case's result, since the hooks outlive makeWorld.
        hooks.results.clear();
        makeWorld(kStoryMode);
        // The clock of a minute's round that the level's band counts as that many stars.
        world->startTime = 60.0f;
        // Against a 60 s start, 50 s left counts as three stars, 30 s as two and 10 s as one.
        world->timeLeft = test.stars == 3 ? 50.0f : test.stars == 2 ? 30.0f : 10.0f;
        world->endRound(true);
        ASSERT_EQ(hooks.results.size(), 1u);
        expectResult(hooks.results[0], {kStoryResult, true, test.exp, test.coins, test.stars - 1});
        // The streak set to 2 above must rise to 3 on a win.
        EXPECT_EQ(record().winStreak, 3);
        EXPECT_EQ(record().roundsWon, wins + 1);
        // A win consumes the next-round buffs, putting the mode back to kModeNone.
        EXPECT_EQ(NextGameBuffs::sharedBuffs()->mode(), NextGameBuffs::kModeNone);
    }
}

// A loss in boss-level mode still hands a story-kind result worth five coins. The win-streak user
// default is incremented first so that its reset to 0 is observable.
TEST_F(GameWorldClockTest, ALossGivesFiveCoinsAndResetsTheStreaks) {
    record().winStreak = 4;
    incrementUserDefaultInt("winTimesInGame");
    makeWorld(kBossLevelMode);
    giveHud(3);
    world->endRound(false);
    ASSERT_EQ(hooks.results.size(), 1u);
    expectResult(hooks.results[0], {kStoryResult, false, 0, 5, 0});
    EXPECT_EQ(record().winStreak, 0);
    EXPECT_EQ(userDefaultInt("winTimesInGame"), 0);
}

// Endless reports as won even through endRound(false), with 23 found objects giving both 23 coins
// and 23 extra. In the coin level, 6 collected coins arrive as 24 in extra.
TEST_F(GameWorldClockTest, EndlessAndCoinLevelsReportTheirOwnResults) {
    makeWorld(kEndlessMode);
    world->objectsFound = 23;
    const int endless = record().endlessRounds;
    world->endRound(false);
    ASSERT_EQ(hooks.results.size(), 1u);
    expectResult(hooks.results[0], {kEndlessResult, true, 0, 23, 23});
    EXPECT_EQ(record().endlessRounds, endless + 1);

    makeWorld(kCoinLevelMode);
    world->coinsCollected = 6;
    world->endRound(false);
    ASSERT_EQ(hooks.results.size(), 2u);
    // Index 1, because the endless world's result is still in the hooks.
    expectResult(hooks.results[1], {kCoinLevelResult, true, 0, 0, 24});
}

TEST_F(GameWorldClockTest, TheWorldKeepsNoChildrenAfterHandingOverItsResult) {
    makeWorld(kStoryMode);
    world->endRound(true);
    // A null child array counts as zero children.
    EXPECT_EQ(world->getChildren() ? world->getChildren()->count() : 0u, 0u);
    EXPECT_EQ(world->overlayLayer, nullptr);
    EXPECT_EQ(world->boardScroll, nullptr);
    EXPECT_EQ(world->roundState, kRoundEnded);
}

TEST_F(GameWorldClockTest, EveryMissionFinishedInTheRoundShowsItsFrameBeforeTheResult) {
    MissionManager::createSharedManager();
    MissionManager& missions = *MissionManager::sharedManager();
    // Two missions are loaded and both made active, then one obstacle and one bombed tap are
    // counted to finish each.
    missions.loadMissionText("missionID 1 talkId a paramBase 1 ParamFlag 0 title Drops description D_%d\n"
                             "missionID 2 talkId b paramBase 1 ParamFlag 0 title Bombs description B_%d\nEnd\n");
    const int drops = missionIdOf(kObstaclesMission);
    const int bombs = missionIdOf(kBombsTappedMission);
    ASSERT_TRUE(missions.addActiveMission(*missions.findMissionInfo(drops)));
    ASSERT_TRUE(missions.addActiveMission(*missions.findMissionInfo(bombs)));
    makeWorld(kStoryMode);
    world->countObstacle();
    world->countBombTapped();
    world->endRound(true);
    // The first frame shows during endRound, and the result waits until every frame has been
    // closed.
    ASSERT_EQ(hooks.missionFrames.size(), 1u);
    EXPECT_EQ(world->roundState, kRoundEnded);
    EXPECT_TRUE(hooks.results.empty());
    world->onMissionFrameClosed();
    EXPECT_EQ(hooks.missionFrames.size(), 2u);
    EXPECT_TRUE(hooks.results.empty());
    world->onMissionFrameClosed();
    EXPECT_EQ(hooks.results.size(), 1u);
    std::vector<int> shown = hooks.missionFrames;
    // Sorted because only the set of shown missions is asserted, not their order.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<int>{drops, bombs}));
}

TEST_F(GameWorldClockTest, WithoutAMissionFrameToShowTheResultComesAtOnce) {
    MissionManager::createSharedManager();
    MissionManager& missions = *MissionManager::sharedManager();
    missions.loadMissionText("missionID 1 talkId a paramBase 1 ParamFlag 0 title Drops description D_%d\nEnd\n");
    ASSERT_TRUE(missions.addActiveMission(*missions.findMissionInfo(missionIdOf(kObstaclesMission))));
    // The hooks decline to show frames here, and the result must then come straight from endRound.
    hooks.missionFramesShown = false;
    makeWorld(kStoryMode);
    world->countObstacle();
    world->endRound(false);
    EXPECT_TRUE(hooks.missionFrames.empty());
    EXPECT_EQ(hooks.results.size(), 1u);
}

TEST_F(GameWorldClockTest, AClosingTalkComesBeforeTheResultWhichFollowsItsLastLine) {
    TalkLibrary::createSharedLibrary();
    TalkInfo talk;
    talk.speakers = {"girl"};
    talk.lines = {{1, 0, "Well done."}};
    // The result-talk key as this test builds it: for example, levelIndex 12 gives 1000000 +
    // 120000 = 1120000.
    const int key = 1 * 1000000 + record().levelIndex * 10000;
    TalkLibrary::sharedLibrary()->resultTalks[key] = talk;
    makeWorld(kStoryMode);
    world->bossCalled = true;
    world->endRound(true);
    ASSERT_NE(world->talkFrame, nullptr);
    EXPECT_TRUE(world->endTalkPending);
    EXPECT_TRUE(hooks.results.empty());
    TalkFrame* frame = world->talkFrame;
    // Advances the talk a line at a time while the same frame stays up, for at most 10 s, until a
    // result arrives.
    EXPECT_TRUE(runUntil(
        [&] {
            // The last line's end takes the frame away.
            if (world->talkFrame == frame) frame->showNextLine();
            return !hooks.results.empty();
        },
        10.0));
    ASSERT_EQ(hooks.results.size(), 1u);
    EXPECT_TRUE(hooks.results[0].won);
    // Lets the actions queued around the handover play out after the result.
    run(0.1);
}

// The time played grows by the round's starting clock through the engine's checked conversion:
// a clock no round reaches still counts as the largest number of seconds, never as an undefined
// one.
TEST_F(GameWorldClockTest, TheTimePlayedIsCountedThroughACheckedConversion) {
    // Adding a 1e30 s start to 100 must saturate at INT_MAX. The conversion must not overflow.
    record().playSeconds = 100;
    makeWorld(kStoryMode);
    giveHud(1);
    world->startTime = 1e30f;
    world->endRound(false);
    ASSERT_EQ(hooks.results.size(), 1u);
    EXPECT_EQ(record().playSeconds, std::numeric_limits<int>::max());
}
