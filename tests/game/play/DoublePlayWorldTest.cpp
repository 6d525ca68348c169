/*
 * Drives a full versus round between two characters, each player owning a world on one half of the
 * screen. The tests cover taps, scoring, round endings, thrown bombs and boss skills, and the
 * pause screen. Each test starts a round by character ids and moves time with run, frames or
 * runUntil. Results are read from the worlds' fields and from the result panels recorded in
 * hooks.versusResults. The shared match data holds each player's win tally and item allowance,
 * which tests check after a round ends or an item is thrown.
 */
#include "engine/base/CCArray.h"
#include "engine/core/CCLayer.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/PlayerRecord.h"
#include "game/play/items/BombEffect.h"
#include "game/play/bosses/CCHuluwaEffect.h"
#include "game/play/bosses/CCSpaceBossEffect.h"
#include "game/play/bosses/CCSpaceLooser.h"
#include "game/play/versus/DoubleGameFrame.h"
#include "game/play/versus/DoublePlayData.h"
#include "game/play/versus/DoublePlayWorld.h"
#include "game/play/world/PlacedObject.h"
#include "game/play/hud/UIBossSkillButton.h"
#include "game/play/hud/UINormalSkillButton.h"
#include "game/ui/CCScrollLayer.h"
#include "game/ui/LabelTTF16Bit.h"
#include "tests/game/play/VersusStage.h"

#include <gtest/gtest.h>

#include <string>

using namespace Brivel;
using engine2d::CCPoint;

namespace {

constexpr int kMagic = 4;   // the lollipops
constexpr int kSpace = 6;   // the lasers
constexpr int kGourd = 9;

class DoublePlayWorldTest : public playtest::VersusStage {
protected:
    // Sets an exact score: all current points are lost first, then one find is added per point, so
    // earlier play does not matter.
    void setScore(int player, int points) {
        DoublePlayWorld* w = world(player);
        w->losePoints(w->getScore());
        for (int i = 0; i < points; ++i) w->onObjectFound();
    }
    // The panel asked for by the player of the character; fails the test when there is none.
    testsupport::CallRecorder::VersusResult resultOf(int character) const {
        // Returns the first panel whose own character matches. When none does, a failure is
        // recorded and an empty result is returned so the test can go on.
        for (const testsupport::CallRecorder::VersusResult& result : hooks.versusResults) {
            if (result.ownCharacter == character) return result;
        }
        ADD_FAILURE() << "no result panel for character " << character;
        return {};
    }
    static std::array<int, 2> tallies() { return DoublePlayData::sharedDoublePlayData()->foundCounts; }
    // Whether the node's box lies on the screen, within the player's half.
    bool onOwnHalf(int player, engine2d::CCNode* node) const {
        const CCPoint at = centreOf(node);
        const float half = designSize().width / 2;
        // Player 0 owns x from 0 to half and player 1 from half to the full width. A centre
        // exactly on the middle line counts for both players.
        const float left = player == 0 ? 0.0f : half;
        return at.x >= left && at.x <= left + half && at.y >= 0 && at.y <= designSize().height;
    }
};

}  // namespace

TEST_F(DoublePlayWorldTest, TapsOnEachHalfOfTheScreenReachThatPlayersWorld) {
    ASSERT_TRUE(startVersus(kMagic, kGourd));
    for (int player = 0; player < 2; ++player) {
        PlacedObject* target = openTarget(player);
        ASSERT_NE(target, nullptr) << "player " << player;
        // The target is mapped to screen space for its player: player 0's target must fall left of
        // centre and player 1's right of it.
        const CCPoint at = screenPoint(player, target->sprite->getPosition());
        EXPECT_EQ(at.x < designSize().width / 2, player == 0);
        tap(at);
        // After player 0 scores, player 1 is still at 0. After player 1 scores, player 0 still
        // holds its 1.
        EXPECT_TRUE(runUntil([&] { return world(player)->getScore() == 1; }, 3.0)) << "player " << player;
        EXPECT_EQ(world(1 - player)->getScore(), player == 0 ? 0 : 1);
    }
    run(0.5);
    // Each progress label reads the own score first.
    for (int player = 0; player < 2; ++player) {
        DoubleGameFrame* hud = world(player)->doubleHud();
        ASSERT_NE(hud, nullptr);
        // Both scores are 1 by now, so both labels read 1-1.
        EXPECT_EQ(std::string(hud->getProgressLabel()->getString()), "1-1");
        for (const Item kind : {kEyeItem, kBroomItem, kBombItem}) {
            EXPECT_TRUE(onOwnHalf(player, hud->getItemButton(kind))) << kind;
        }
        EXPECT_TRUE(onOwnHalf(player, hud->getBossSkillButton()));
        EXPECT_TRUE(onOwnHalf(player, hud->getTimeLabel()));
        EXPECT_EQ(hud->getItemButton(kClockItem), nullptr);  // no clock in this round
    }
    writePng("versus-round");
}

TEST_F(DoublePlayWorldTest, AWrongTapCostsAPointButNeverGoesBelowNothing) {
    ASSERT_TRUE(startVersus(kMagic, kGourd));
    for (int start : {0, 3}) {
        // Starting at 0 tests the floor, where a wrong tap leaves 0. Starting at 3, the tap drops
        // the score to 2.
        setScore(0, start);
        const int wrongTaps = world(0)->wrongTapCount;
        PlacedObject* wrong = wrongObject(0);
        ASSERT_NE(wrong, nullptr);
        const float time = world(0)->timeLeft;
        tap(screenPoint(0, wrong->sprite->getPosition()));
        run(0.2);
        EXPECT_EQ(world(0)->wrongTapCount, wrongTaps + 1);
        EXPECT_EQ(world(0)->getScore(), start == 0 ? 0 : start - 1);
        // The expected time takes off the 0.2 s run and two frames, within 0.1 s, so any extra
        // deduction for the wrong tap would fail the check.
        EXPECT_NEAR(world(0)->timeLeft, time - 0.2f - 2 * kFrameSeconds, 0.1f);  // no time penalty
    }
}

// One way for player 0 to end the round. The outcomes are as the cases use them: 0 for the loser,
// 1 for the winner, 2 for a tie. The tallies are the win counts expected afterwards.
struct EndCase {
    const char* name;
    int score0;
    int score1;
    int ender;  // 0: player 0's clock, 1: player 0's goal, 2: player 0 gives up
    int outcome0;
    int outcome1;
    std::array<int, 2> tallies;
};

TEST_F(DoublePlayWorldTest, EachEndReportsBothOutcomesAndTheWinnersTally) {
    // A 12-12 tie on the clock gives no tally. Player 0 reaching the goal while behind 25-27 still
    // gives player 1 the win. Player 0 giving up at 10-2 loses.
    const EndCase cases[] = {
        {"tie on the clock", 12, 12, 0, 2, 2, {0, 0}},
        {"goal reached while behind", 25, 27, 1, 0, 1, {0, 1}},
        {"leader gives up", 10, 2, 2, 0, 1, {0, 1}},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Panels from the previous case are cleared and a fresh round is started for each case.
        hooks.versusResults.clear();
        ASSERT_TRUE(startVersus(kMagic, kGourd));
        setScore(0, c.score0);
        setScore(1, c.score1);
        DoublePlayWorld* first = world(0);
        if (c.ender == 0) {
            // With 0.3 s left, the clock runs out well inside the 3 s wait below.
            first->timeLeft = 0.3f;
        } else if (c.ender == 1) {
            first->targetsFound = first->targetGoal;
            first->checkRoundProgress();
        } else {
            first->pauseRound();
            first->resumeRound();  // as the pause's give-up does
            first->giveUpRound();
        }
        // Waits for both panels, then runs 2 s more, so a third, duplicate panel would fail the
        // size check.
        ASSERT_TRUE(runUntil([&] { return hooks.versusResults.size() >= 2; }, 3.0));
        run(2.0);
        ASSERT_EQ(hooks.versusResults.size(), 2u);
        const testsupport::CallRecorder::VersusResult r0 = resultOf(kMagic);
        const testsupport::CallRecorder::VersusResult r1 = resultOf(kGourd);
        EXPECT_EQ(r0.outcome, c.outcome0);
        EXPECT_EQ(r1.outcome, c.outcome1);
        EXPECT_EQ(tallies(), c.tallies);
        EXPECT_EQ(r0.opponentCharacter, kGourd);
        EXPECT_EQ(r0.ownCount, c.tallies[0]);
        EXPECT_EQ(r0.opponentCount, c.tallies[1]);
        EXPECT_EQ(r1.ownCount, c.tallies[1]);
        EXPECT_EQ(r1.opponentCount, c.tallies[0]);
        // The round is counted on one panel only.
        EXPECT_EQ(r0.countRound + r1.countRound, 1);
        // Each world must end with a result layer parented to it, no pause layer, and board
        // scrolling switched off.
        for (int player = 0; player < 2; ++player) {
            EXPECT_EQ(world(player)->roundState, kRoundEnded);
            ASSERT_NE(world(player)->getResultLayer(), nullptr);
            EXPECT_EQ(world(player)->getResultLayer()->getParent(), world(player));
            EXPECT_EQ(world(player)->getPauseLayer(), nullptr);
            EXPECT_FALSE(world(player)->boardScroll->touchEnabled);
        }
    }
}

// Both clocks expire in the same frame. Exactly two panels must appear, and the 3-1 lead gives
// player 0 the only tally.
TEST_F(DoublePlayWorldTest, BothClocksRunningOutInOneFrameEndTheRoundOnce) {
    ASSERT_TRUE(startVersus(kMagic, kGourd));
    setScore(0, 3);
    setScore(1, 1);
    world(0)->timeLeft = 0.3f;
    world(1)->timeLeft = 0.3f;
    run(4.0);
    ASSERT_EQ(hooks.versusResults.size(), 2u);
    EXPECT_EQ(resultOf(kMagic).outcome, 1);
    EXPECT_EQ(resultOf(kGourd).outcome, 0);
    EXPECT_EQ(tallies(), (std::array<int, 2>{1, 0}));
}

TEST_F(DoublePlayWorldTest, ABombThrownLandsInTheMiddleOfWhatTheOpponentSees) {
    ASSERT_TRUE(startVersus(kMagic, kGourd));
    PlayerRecord* profile = PlayerRecord::sharedPlayerRecord();
    profile->bombItems = 5;
    DoublePlayWorld* target = world(1);
    // Player 1's board is scrolled 300 to the left, so the middle of its view sits at x = width/2
    // + 300 in board coordinates, and the bomb must drop there.
    target->boardScroll->setPosition(CCPoint(-300.0f, 0.0f));
    tap(world(0)->doubleHud()->getItemButton(kBombItem));
    ASSERT_EQ(target->bombEffects.count(), 1u);
    EXPECT_EQ(world(0)->bombEffects.count(), 0u);
    auto* bomb = static_cast<BombEffect*>(target->bombEffects.objectAtIndex(0));
    EXPECT_FLOAT_EQ(bomb->getDropPoint().x, gPlayfieldDesignSize.width / 2 + 300.0f);
    EXPECT_FLOAT_EQ(bomb->getDropPoint().y, gPlayfieldDesignSize.height / 2);
    // Player 0 spent one of its 2 bombs and has 1 left, player 1 kept 2, and the profile's 5 went
    // to 4.
    EXPECT_EQ(DoublePlayData::sharedDoublePlayData()->bombItems[0], 1);
    EXPECT_EQ(DoublePlayData::sharedDoublePlayData()->bombItems[1], 2);
    EXPECT_EQ(profile->bombItems, 4);
    EXPECT_EQ(world(0)->doubleHud()->getItemButton(kBombItem)->getCount(), 1);
    run(1.0);
    writePng("versus-bomb");
}

TEST_F(DoublePlayWorldTest, ThrownPortraitsFlyTowardsTheOpponentsHalf) {
    ASSERT_TRUE(startVersus(kMagic, kGourd));
    for (int player = 0; player < 2; ++player) {
        engine2d::CCSprite* portrait = world(player)->getSkillPortrait();
        ASSERT_NE(portrait, nullptr);
        UIBossSkillButton* button = world(player)->doubleHud()->getBossSkillButton();
        // Fires the skill from the HUD handler directly. The portrait must show at once.
        world(player)->doubleHud()->onBossSkillButton(button);
        EXPECT_TRUE(portrait->isVisible());
        const float start = portrait->getPositionX();
        // The opponent's smog shows when the portrait has crossed.
        ASSERT_TRUE(runUntil([&] { return world(1 - player)->getSmogArmature()->isVisible(); }, 1.0));
        // It must have moved 360 to the right for player 0 and 360 to the left for player 1,
        // within 1.
        EXPECT_NEAR(portrait->getPositionX() - start, player == 0 ? 360.0f : -360.0f, 1.0f);
        if (player == 0) writePng("versus-skill-thrown");
        run(0.6);
        EXPECT_FALSE(portrait->isVisible());
        // 0.6 s later the portrait is hidden and the opponent's boss is no longer idle.
        EXPECT_FALSE(world(1 - player)->themeBoss->attackIdle);
    }
}

TEST_F(DoublePlayWorldTest, ThrownGourdCostsTheOpponentAPointAndRechargesTheThrower) {
    ASSERT_TRUE(startVersus(kGourd, kMagic));
    DoublePlayWorld* victim = world(1);
    auto* gourd = dynamic_cast<CCHuluwaEffect*>(victim->themeBoss);
    ASSERT_NE(gourd, nullptr);
    // The gourd boss in the victim's world is marked as thrown as a skill.
    EXPECT_EQ(gourd->thrownAsSkill, 1);
    setScore(1, 5);
    UIBossSkillButton* button = world(0)->doubleHud()->getBossSkillButton();
    world(0)->doubleHud()->onBossSkillButton(button);
    EXPECT_FLOAT_EQ(button->getChargeTime(), 20.0f);  // the gourd as a skill
    // The button is forced to spent, so the final check sees it move on to charging once the
    // attack has run.
    button->setState(UIBossSkillButton::kSpent);
    ASSERT_TRUE(runUntil([&] { return !gourd->attackIdle; }, 2.0));
    ASSERT_TRUE(runUntil([&] { return gourd->glow && gourd->glow->isVisible(); }, 6.0));
    writePng("versus-gourd");
    const float time = victim->timeLeft;
    // Waits for the victim's boss clock to run again, which marks the end of the attack. By then
    // the score has dropped from 5 to 4.
    ASSERT_TRUE(runUntil([&] { return victim->bossClockRunning; }, 8.0));
    EXPECT_EQ(victim->getScore(), 4);
    EXPECT_GT(victim->timeLeft, time - 8.0f);  // no seconds taken in this round
    EXPECT_EQ(victim->bossRound, 1);
    EXPECT_EQ(button->getState(), UIBossSkillButton::kCharging);
}

TEST_F(DoublePlayWorldTest, ThrownLasersCostAPointForEachShockOfAHeldFinger) {
    ASSERT_TRUE(startVersus(kSpace, kMagic));
    DoublePlayWorld* victim = world(1);
    auto* space = dynamic_cast<CCSpaceBossEffect*>(victim->themeBoss);
    ASSERT_NE(space, nullptr);
    setScore(1, 20);
    world(0)->doubleHud()->onBossSkillButton(world(0)->doubleHud()->getBossSkillButton());
    ASSERT_TRUE(runUntil([&] { return !space->attackIdle; }, 2.0));
    auto* first = static_cast<CCSpaceLooser*>(space->lasers.objectAtIndex(0));
    ASSERT_TRUE(runUntil([&] { return first->sweeping; }, 10.0));
    // A finger 40 to the right of the first sweeping laser, half-way up the view, held down until
    // the attack ends.
    const CCPoint finger(first->position.x + 40.0f, GameWorld::viewSize().height / 2.0f);
    victim->onScrollTouchBegan(static_cast<int>(finger.x), static_cast<int>(finger.y));
    const float time = victim->timeLeft;
    // Adds up the seconds waited, so the time check can take off exactly what was run.
    double seconds = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            seconds += kFrameSeconds;
            return victim->bossClockRunning;
        },
        40.0));
    victim->onScrollTouchEnded(static_cast<int>(finger.x), static_cast<int>(finger.y));
    const int lost = 20 - victim->getScore();
    EXPECT_GE(lost, 1);
    // The loss must be at least one point and at most three per laser.
    EXPECT_LE(lost, space->laserCount * 3);
    EXPECT_NEAR(victim->timeLeft, time - static_cast<float>(seconds), 0.5f);  // points, not seconds
}

TEST_F(DoublePlayWorldTest, PauseKeepsTheOtherPlayerAndContinuingForgetsThePauseScreen) {
    ASSERT_TRUE(startVersus(kMagic, kGourd));
    DoublePlayWorld* paused = world(0);
    // Pausing player 0 records one pause for that player and puts a pause layer on that world at
    // z-order 13, while player 1 keeps playing.
    paused->pauseRound();
    ASSERT_EQ(hooks.versusPauses, std::vector<int>{0});
    engine2d::CCNode* screen = paused->getPauseLayer();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getParent(), paused);
    EXPECT_EQ(screen->getZOrder(), 13);
    EXPECT_EQ(paused->roundState, kRoundPaused);
    EXPECT_EQ(world(1)->roundState, kRoundPlaying);
    const float time = paused->timeLeft;
    run(1.0);
    EXPECT_LT(paused->timeLeft, time - 0.9f);  // the shared clock runs on
    // Closing the pause resumes play, clears the pause-layer pointer and turns board scrolling
    // back on. Two frames later the old screen is no longer a child.
    paused->closePauseAndResume();
    EXPECT_EQ(paused->getPauseLayer(), nullptr);
    EXPECT_EQ(paused->roundState, kRoundPlaying);
    EXPECT_TRUE(paused->boardScroll->touchEnabled);
    frames(2);
    EXPECT_FALSE(paused->getChildren()->containsObject(screen));
}

TEST_F(DoublePlayWorldTest, APauseScreenThatLeftOnItsOwnIsNotTouchedWhenTheRoundEnds) {
    ASSERT_TRUE(startVersus(kMagic, kGourd));
    world(1)->pauseRound();
    ASSERT_NE(world(1)->getPauseLayer(), nullptr);
    // The pause layer is removed by hand, as if it had left on its own. When the round ends, the
    // world's pointer must still read null.
    world(1)->getPauseLayer()->removeFromParentAndCleanup(true);
    frames(2);
    world(0)->timeLeft = 0.2f;
    ASSERT_TRUE(runUntil([&] { return hooks.versusResults.size() == 2; }, 3.0));
    EXPECT_EQ(world(1)->getPauseLayer(), nullptr);
}
