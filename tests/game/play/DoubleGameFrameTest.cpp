/*
 * Exercises the per-player HUD of a versus round through a fixture built on the versus stage. Each
 * test starts a round between two characters, then drives one player's item buttons, fast-buy
 * board or boss-skill button by taps or direct calls. It then checks the shared match data, the
 * shared profile and the counts the buttons show. Each player's item allowance lives in the match
 * data, while the profile keeps its own stock and the coins, and the tests pin down how a use or a
 * purchase moves each of them. A second, parameterised fixture reruns layout checks on three
 * devices, comparing on-screen boxes and font sizes and writing a screenshot per device.
 */
#include "engine/base/CCAffineTransform.h"
#include "engine/base/CCArray.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordDelegate.h"
#include "game/play/bosses/CCBossEffect.h"
#include "game/play/versus/DoubleGameFrame.h"
#include "game/play/versus/DoublePlayData.h"
#include "game/play/versus/DoublePlayWorld.h"
#include "game/play/hud/BVMenu.h"
#include "game/play/hud/HudSounds.h"
#include "game/play/hud/UIBossSkillButton.h"
#include "game/play/hud/UIBuyBoardItem.h"
#include "game/play/hud/UINormalSkillButton.h"
#include "game/ui/LabelTTF16Bit.h"
#include "tests/game/play/VersusStage.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <string>

using namespace Brivel;

namespace {

// Shortcuts that reach a player's HUD, one of its item buttons, the shared match data and the
// shared profile, by player index 0 or 1.
class DoubleGameFrameTest : public playtest::VersusStage {
protected:
    DoubleGameFrame* hud(int player) const { return world(player)->doubleHud(); }
    UINormalSkillButton* button(int player, Item kind) const { return hud(player)->getItemButton(kind); }
    static DoublePlayData& data() { return *DoublePlayData::sharedDoublePlayData(); }
    static PlayerRecord& profile() { return *PlayerRecord::sharedPlayerRecord(); }
};

}  // namespace

TEST_F(DoubleGameFrameTest, AnEyeUsedSpendsOneOfThePlayersAndOneOfTheProfiles) {
    ASSERT_TRUE(startVersus(4, 9));
    // Even with the profile's stock gone the player's own allowance pays: no eye is free.
    for (int stock : {5, 0}) {
        SCOPED_TRACE(stock);
        // Profile stock 5 on the first pass and 0 on the second: the expectation wants 5 to fall
        // to 4 and 0 to stay 0, while the player's own count still drops by one on each pass.
        profile().eyeItems = stock;
        const int before = data().eyeItems[0];
        ASSERT_GT(before, 0);
        world(0)->removeEyeHighlight();
        tap(button(0, kEyeItem));
        EXPECT_EQ(data().eyeItems[0], before - 1);
        EXPECT_EQ(profile().eyeItems, stock == 0 ? 0 : stock - 1);
        EXPECT_EQ(button(0, kEyeItem)->getCount(), before - 1);
        EXPECT_EQ(button(1, kEyeItem)->getCount(), 2);  // the other player's allowance
        // The button's cool-down over at once.
        button(0, kEyeItem)->update(button(0, kEyeItem)->getCoolDownLeft() + 1.0f);
        run(0.1);
    }
    // After two uses by player 0, player 1's eye allowance is still 2.
    EXPECT_EQ(data().eyeItems[1], 2);
}

TEST_F(DoubleGameFrameTest, AnItemBoughtInThePauseIsTheOneTheHudUses) {
    ASSERT_TRUE(startVersus(4, 9));
    // What the versus pause does when player 1 buys: the player's count grows, the profile tells.
    const std::array<int, 3> kinds = {kRecordEyeItemsChanged, kRecordBroomItemsChanged, kRecordBombItemsChanged};
    ++data().eyeItems[1];
    ++data().broomItems[1];
    ++data().bombItems[1];
    for (int kind : kinds) profile().notifyDelegates(kind);
    EXPECT_EQ(button(1, kEyeItem)->getCount(), 3);
    EXPECT_EQ(button(1, kBroomItem)->getCount(), 3);
    EXPECT_EQ(button(1, kBombItem)->getCount(), 3);
    EXPECT_EQ(button(0, kEyeItem)->getCount(), 2);
    EXPECT_EQ(button(0, kBombItem)->getCount(), 2);
    // And using it spends it.
    profile().bombItems = 0;
    tap(button(1, kBombItem));
    EXPECT_EQ(data().bombItems[1], 2);
    EXPECT_EQ(button(1, kBombItem)->getCount(), 2);
    EXPECT_EQ(world(0)->bombEffects.count(), 1u);
}

TEST_F(DoubleGameFrameTest, TheFastBuyBoardBuysForThePlayerOnlyWithEnoughCoins) {
    ASSERT_TRUE(startVersus(4, 9));
    // One buy attempt: the item, the coins given to the profile, and whether the buy should
    // succeed.
    struct Case {
        Item kind;
        int coins;
        bool bought;
    };
    // Counts the live handles of a sound. Each case compares the count before and after the buy,
    // so sounds still playing from an earlier case cancel out.
    const auto started = [](SoundId sound) { return SoundManager::sharedSoundManager()->playingHandles(sound).size(); };
    for (const Case& c : {Case{kEyeItem, 10000, true}, Case{kBroomItem, 10000, true}, Case{kBombItem, 10000, true},
                          Case{kBombItem, 0, false}}) {
        SCOPED_TRACE(c.kind);
        profile().coins = c.coins;
        const int own = button(0, c.kind)->getCount();
        const int other = button(1, c.kind)->getCount();
        const std::size_t bought = started(kSoundItemBought);
        const std::size_t refused = started(kSoundRefused);
        // Only player 0's count may grow. Player 1's button must keep its count either way.
        EXPECT_EQ(hud(0)->buyItem(c.kind), c.bought);
        EXPECT_EQ(button(0, c.kind)->getCount(), c.bought ? own + 1 : own);
        EXPECT_EQ(button(1, c.kind)->getCount(), other);
        // Success is judged by the coins dropping below the starting amount, so no exact price is
        // fixed here; with 0 coins a refusal must leave the coins unchanged.
        EXPECT_EQ(profile().coins < c.coins, c.bought);
        // The HUD answers with the purchase sound, or the refusal.
        EXPECT_EQ(started(kSoundItemBought) - bought, c.bought ? 1u : 0u);
        EXPECT_EQ(started(kSoundRefused) - refused, c.bought ? 0u : 1u);
    }
    EXPECT_FALSE(hud(0)->buyItem(kClockItem));  // no clock in this round
}

TEST_F(DoubleGameFrameTest, ABombButtonWithNoneLeftOpensItsBoardInsteadOfThrowing) {
    ASSERT_TRUE(startVersus(4, 9));
    // Player 0's allowance is emptied and the HUD refreshed so the button shows 0 before the tap.
    data().bombItems[0] = 0;
    hud(0)->refreshBombCount();
    tap(button(0, kBombItem));
    run(0.3);
    // No bomb reaches the opponent's world. After 0.3 s the button's buy board must exist and be
    // visible instead.
    EXPECT_EQ(world(1)->bombEffects.count(), 0u);
    ASSERT_NE(button(0, kBombItem)->getBuyBoard(), nullptr);
    EXPECT_TRUE(button(0, kBombItem)->getBuyBoard()->isVisible());
    writePng("versus-bomb-board");
}

// A round that has ended (or whose clock has run out) takes no bomb, skill or purchase: the board
// opened while it played charges nothing when tapped after, and nothing is spent.
TEST_F(DoubleGameFrameTest, AfterTheEndTheBoardChargesNothingAndNoBombOrSkillIsSpent) {
    ASSERT_TRUE(startVersus(4, 9));
    profile().coins = 10000;
    // The coins and profile bombs are generous, so any charge or spend after the end would show in
    // the checks below.
    profile().bombItems = 4;
    data().bombItems[0] = 0;
    hud(0)->refreshBombCount();
    tap(button(0, kBombItem));
    run(0.3);
    UIBuyBoardItem* board = button(0, kBombItem)->getBuyBoard();
    ASSERT_TRUE(board != nullptr && board->isVisible());
    // Running out player 1's clock must end the round for player 0 too; the assertion reads player
    // 0's world after 1.2 s.
    world(1)->runOutClock();
    run(1.2);
    ASSERT_EQ(world(0)->roundState, kRoundEnded);
    // Taps the board's origin, converted to world space, on the board that stayed open from before
    // the end.
    tap(board->convertToWorldSpace(engine2d::CCPoint(0, 0)));
    run(0.1);
    EXPECT_EQ(profile().coins, 10000) << "nothing bought after the end";
    EXPECT_EQ(data().bombItems[0], 0);
    EXPECT_FALSE(hud(0)->buyItem(kEyeItem));
    EXPECT_EQ(profile().coins, 10000);

    // The player gets bombs again, so a refused throw is told apart from an empty allowance. The
    // handler is called with no sender.
    data().bombItems[0] = 2;
    hud(0)->onBombButton(nullptr);
    EXPECT_EQ(data().bombItems[0], 2) << "no bomb thrown";
    EXPECT_EQ(profile().bombItems, 4);
    EXPECT_EQ(world(1)->bombEffects.count(), 0u);
    // A skill thrown into the ended round is refused with false.
    EXPECT_FALSE(world(0)->throwSkill(0.0f, engine2d::CCPoint(), 1.0f));
}

// The skill's fire reaching a round that takes no more play: no throw, and the skill stays ready
// rather than spent.
TEST_F(DoubleGameFrameTest, ASkillFiredAtARoundThatRefusesItStaysReady) {
    ASSERT_TRUE(startVersus(4, 9));
    world(1)->runOutClock();
    run(1.2);
    ASSERT_EQ(world(0)->roundState, kRoundEnded);
    UIBossSkillButton* skill = hud(0)->getBossSkillButton();
    ASSERT_NE(skill, nullptr);
    // The button is forced enabled and into its fire state by hand, as if the skill had just been
    // released into the ended round.
    skill->setEnabled(true);
    skill->setState(UIBossSkillButton::kFire);
    hud(0)->updateItemButtons(1.0f / 60);  // the ended round's clock steps it no more
    // It falls back to ready, no portrait shows, and player 1's boss stays idle, so no throw
    // reached the opponent.
    EXPECT_EQ(skill->getState(), UIBossSkillButton::kReady);
    EXPECT_FALSE(world(0)->getSkillPortrait()->isVisible());
    EXPECT_TRUE(world(1)->themeBoss->attackIdle);
}

TEST_F(DoubleGameFrameTest, EqualScoresShowEqualNumbersOnBothLabels) {
    ASSERT_TRUE(startVersus(4, 9));
    for (int player = 0; player < 2; ++player) {
        // Four finds for each player, then two frames so both labels refresh.
        for (int i = 0; i < 4; ++i) world(player)->onObjectFound();
    }
    frames(2);
    EXPECT_EQ(std::string(hud(0)->getProgressLabel()->getString()), "4-4");
    EXPECT_EQ(std::string(hud(1)->getProgressLabel()->getString()), "4-4");
    // Each label shows its own player's score first: after player 1 loses a point, player 0 reads
    // 4-3 and player 1 reads 3-4.
    world(1)->losePoint();
    frames(2);
    EXPECT_EQ(std::string(hud(0)->getProgressLabel()->getString()), "4-3");
    EXPECT_EQ(std::string(hud(1)->getProgressLabel()->getString()), "3-4");
}

namespace {

// Reruns the fixture once per device name. SetUp fills the device option before calling the base
// SetUp, so the option is already in place when the stage is built.
class DoubleGameFrameDeviceTest : public DoubleGameFrameTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        options = {"--device", GetParam()};
        DoubleGameFrameTest::SetUp();
    }
    // The pause button is taken as the first child of the player's pause menu.
    engine2d::CCNode* pauseButton(int player) const {
        return static_cast<engine2d::CCNode*>(hud(player)->getPauseMenu()->getChildren()->objectAtIndex(0));
    }
};

// The node's font size on the screen, in points: through every scale above it.
float fontSizeOnScreen(LabelTTF16Bit* label) {
    // The (c, d) column of the node-to-world transform is where a unit step up the node lands, so
    // its length is the vertical scale whatever the rotation. For example, font size 22 under a
    // total scale of 0.5 gives 11 points.
    const engine2d::CCAffineTransform toScreen = label->nodeToWorldTransform();
    return label->getFontSize() * std::hypot(toScreen.c, toScreen.d);
}

}  // namespace

TEST_P(DoubleGameFrameDeviceTest, EachPlayersPauseButtonStandsBesideTheClock) {
    ASSERT_TRUE(startVersus(10, 11));
    for (int player = 0; player < 2; ++player) {
        // The pause button's box and the clock plate's box must not overlap for either player. On
        // failure the message gives both y ranges.
        const engine2d::CCRect pause = boxOf(pauseButton(player));
        const engine2d::CCRect clock = boxOf(hud(player)->getTimePlate());
        EXPECT_FALSE(boxesOverlap(pause, clock))
            << GetParam() << ", player " << player << ": the pause button spans y " << pause.getMinY() << "-"
            << pause.getMaxY() << ", the clock y " << clock.getMinY() << "-" << clock.getMaxY();
    }
    writePng(std::string("versus-hud-") + GetParam());
}

// The longest names of the object table: each stays readable and keeps to its own room, short of
// the next slot's block and of the clock.
TEST_P(DoubleGameFrameDeviceTest, LongTargetNamesStayReadableInTheirRoom) {
    ASSERT_TRUE(startVersus(10, 11));
    for (int player = 0; player < 2; ++player) {
        DoubleGameFrame* frame = hud(player);
        // Three one-character counts, each paired with a long name. Each name label must render at
        // 11 points or more on screen, with 0.01 of slack for float error.
        frame->setTargetTexts({"1", "1", "1"}, {"trafficlight", "newspaper", "extinguisher"});
        for (int slot = 0; slot < 3; ++slot) {
            SCOPED_TRACE(std::string(GetParam()) + ", player " + std::to_string(player) + ", slot " +
                         std::to_string(slot));
            LabelTTF16Bit* name = frame->getNameLabel(slot);
            EXPECT_GE(fontSizeOnScreen(name), 11.0f - 0.01f);
            const engine2d::CCRect box = boxOf(name);
            // Slots 0 and 1 are checked against the child tagged with the next slot's index, and
            // the last slot against the clock plate.
            engine2d::CCNode* next = slot < 2 ? frame->getChildByTag(slot + 1) : frame->getTimePlate();
            ASSERT_NE(next, nullptr);
            EXPECT_FALSE(boxesOverlap(box, boxOf(next)));
        }
    }
    frames(2);
    writePng(std::string("versus-long-names-") + GetParam());
}

// Each test of the device fixture runs once for each of these three device names.
INSTANTIATE_TEST_SUITE_P(Devices, DoubleGameFrameDeviceTest, ::testing::Values("phone", "phone4", "tablet"));
