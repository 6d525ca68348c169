/*
 * Runs the bosses of the magic, space and west themes and the character bosses 8 to 11 inside a
 * full world started by BossWorldStage, so the world's own tick drives each attack instead of the
 * test stepping effects by hand. Each test starts a world in a mode and level. It takes the boss
 * from world->themeBoss or from callBoss and waits with runUntil for a visible stage of the
 * attack. It then saves a picture with writePng and waits with runUntilReported for the attack to
 * report its end. The checks read the world's counters, scroll speed factor, clock and boss round,
 * so they test what an attack does to the world.
 */
#include "engine/extension/armature/CCArmature.h"
#include "engine/graphics/CCSprite.h"
#include "game/play/bosses/BossChiefEffect.h"
#include "game/play/bosses/BossFactory.h"
#include "game/play/bosses/CCChangEffect.h"
#include "game/play/bosses/CCHuluwaEffect.h"
#include "game/play/bosses/CCLollipop.h"
#include "game/play/bosses/CCMagicBossEffect.h"
#include "game/play/bosses/CCMaluEffect.h"
#include "game/play/bosses/CCSpaceBossEffect.h"
#include "game/play/bosses/CCSpaceLooser.h"
#include "game/play/bosses/CCWestCityBossEffect.h"
#include "game/play/world/GameWorld.h"
#include "game/play/world/PlacedObject.h"
#include "game/ui/CCScrollLayer.h"
#include "game/ui/SpriteWithTailHelper.h"
#include "tests/game/play/BossWorldStage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Brivel;
using engine2d::CCPoint;

namespace {

// The bosses of the magic, space and west levels and the character bosses 8 to 11, in a world
// set up on the content pack, the world's own frame tick driving them.
class MagicSpaceWestAndHeroBossesInWorldTest : public playtest::BossWorldStage {};

TEST_F(MagicSpaceWestAndHeroBossesInWorldTest, MagicLollipopsHideObjectsFromTaps) {
    ASSERT_NE(startWorld(kBossLevelMode, 1), nullptr);
    // The level passed to startWorld decides which theme boss the world builds; a null cast means
    // that level built another kind of boss.
    auto* magic = dynamic_cast<CCMagicBossEffect*>(world->themeBoss);
    ASSERT_NE(magic, nullptr);
    ASSERT_TRUE(runUntilAttack());
    CCLollipop* shown = nullptr;
    runUntil(
        [&] {
            // Each tick scans every lollipop and keeps the first one in state 3, the state in
            // which the effect-stage test sees its candy visible; the !shown guard ends the scan
            // once one is found.
            for (unsigned int i = 0; i < magic->lollipops.count() && !shown; ++i) {
                auto* lollipop = static_cast<CCLollipop*>(magic->lollipops.objectAtIndex(i));
                if (lollipop->state == 3) shown = lollipop;
            }
            return shown != nullptr;
        },
        10.0);
    ASSERT_NE(shown, nullptr);
    PlacedObject* covered = shown->object;
    ASSERT_NE(covered, nullptr);
    writePng("boss-magic-attack");
    // A tap on the covered object takes the lollipop away, not the object.
    const int found = world->correctFinds;
    const int wrong = world->wrongTaps;
    tap(screenPoint(shown->center));
    // Two frames let the world handle the tap before anything is compared.
    frames(2);
    EXPECT_TRUE(world->holdsObject(covered));
    EXPECT_EQ(world->correctFinds, found);
    EXPECT_EQ(world->wrongTaps, wrong);
    // State 0 is the state the lollipop winds back to once taken away, the same state the
    // effect-stage test waits for.
    EXPECT_TRUE(runUntil([&] { return shown->state == 0; }, 3.0));
    EXPECT_GT(runUntilReported(30.0), 0.0);
    EXPECT_EQ(world->bossRound, 1);
}

TEST_F(MagicSpaceWestAndHeroBossesInWorldTest, SpaceLasersShockAFingerHeldInTheirWay) {
    ASSERT_NE(startWorld(kBossLevelMode, 3), nullptr);
    auto* space = dynamic_cast<CCSpaceBossEffect*>(world->themeBoss);
    ASSERT_NE(space, nullptr);
    ASSERT_TRUE(runUntilAttack());
    auto* first = static_cast<CCSpaceLooser*>(space->lasers.objectAtIndex(0));
    // The finger is placed only after the first laser sweeps, so its x is read from a laser that
    // is already moving.
    ASSERT_TRUE(runUntil([&] { return first->sweeping; }, 10.0));
    // A finger held where the first beam will pass: each laser that crosses it takes 2 s once.
    const CCPoint finger(first->position.x + 40.0f, GameWorld::viewSize().height / 2.0f);
    // The finger is held by beginning a scroll touch on the world and not ending it until the
    // attack has reported.
    world->onScrollTouchBegan(static_cast<int>(finger.x), static_cast<int>(finger.y));
    bool pictured = false;
    int shocks = 0;
    float last = world->timeLeft;
    const double seconds = runUntilReported(60.0, [&] {
        // A drop of more than 1.9 s within one tick counts as a shock, because the clock by itself
        // moves only a frame's time per tick.
        if (last - world->timeLeft > 1.9f) ++shocks;
        last = world->timeLeft;
        if (!pictured && first->shock->isVisible()) {
            writePng("boss-space-attack");
            pictured = true;
        }
    });
    world->onScrollTouchEnded(static_cast<int>(finger.x), static_cast<int>(finger.y));
    EXPECT_TRUE(pictured);
    EXPECT_GE(shocks, 1);
    EXPECT_LE(shocks, space->laserCount);
    EXPECT_GT(seconds, 0.0);
    EXPECT_EQ(world->bossRound, 1);
}

TEST_F(MagicSpaceWestAndHeroBossesInWorldTest, WestCowboyCoversTheScreenWithHolesAndSlowsTheDrag) {
    ASSERT_NE(startWorld(kBossLevelMode, 7), nullptr);
    auto* west = dynamic_cast<CCWestCityBossEffect*>(world->themeBoss);
    ASSERT_NE(west, nullptr);
    ASSERT_TRUE(runUntilAttack());
    // Once the attack starts, the drag is slowed to 0.05 of its speed; the factor returns to 1.0
    // after the attack reports.
    EXPECT_FLOAT_EQ(world->getScrollSpeedFactor(), 0.05f);
    ASSERT_TRUE(runUntil([&] { return west->volleysFired == 1; }, 10.0));
    // A short wait after the first volley lets the holes appear before they are counted and
    // pictured.
    run(0.3);
    writePng("boss-west-attack");
    int shown = 0;
    // Holes are counted by visibility because the effect keeps more hole nodes than one volley
    // uses.
    for (auto* hole : west->holes) shown += hole->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 4);
    EXPECT_GT(runUntilReported(20.0), 9.5);  // the holes fade for 10 s
    EXPECT_FLOAT_EQ(world->getScrollSpeedFactor(), 1.0f);
    EXPECT_EQ(world->bossRound, 1);
}

TEST_F(MagicSpaceWestAndHeroBossesInWorldTest, HeartReversesTheDragOfAStoryRound) {
    ASSERT_NE(startWorld(kStoryMode, 5), nullptr);
    // The factory test maps character id 8 to CCMaluEffect, the heart that reverses the drag.
    auto* heart = dynamic_cast<CCMaluEffect*>(callBoss(8));
    ASSERT_NE(heart, nullptr);
    frames(1);
    EXPECT_FALSE(heart->attackIdle);
    // A factor of -0.1 is the negative of the 0.1 reversal for the lowest strength, so a drag
    // moves the field the other way.
    EXPECT_FLOAT_EQ(world->getScrollSpeedFactor(), -0.1f);
    ASSERT_TRUE(runUntil([&] { return heart->warnTop->isVisible(); }, 5.0));
    writePng("boss-heart-attack");
    // The attack reports after more than 9 s, in line with its 10 s warning length.
    EXPECT_GT(runUntilReported(15.0), 9.0);
    EXPECT_FLOAT_EQ(world->getScrollSpeedFactor(), 1.0f);
}

TEST_F(MagicSpaceWestAndHeroBossesInWorldTest, GourdTakesTimeFromTheClockOnce) {
    ASSERT_NE(startWorld(kStoryMode, 6), nullptr);
    auto* gourd = dynamic_cast<CCHuluwaEffect*>(callBoss(9));
    ASSERT_NE(gourd, nullptr);
    // The factory test puts only character ids 2 and 9 at z order 8.
    EXPECT_EQ(gourd->getZOrder(), 8);
    // The clock is set high enough that the time taken cannot run it out.
    world->timeLeft = 60.0f;
    ASSERT_TRUE(runUntil([&] { return gourd->glow->isVisible(); }, 5.0));
    writePng("boss-gourd-attack");
    const float before = world->timeLeft;
    ASSERT_TRUE(runUntil([&] { return !gourd->gourd->isVisible(); }, 5.0));
    // Eight seconds taken, beside the 3.5 s the clock ran while the gourd glowed and left.
    EXPECT_NEAR(before - world->timeLeft, 8.0f + 3.5f, 0.2f);
    EXPECT_FALSE(world->bossClockRunning);  // a boss gourd acts once
}

TEST_F(MagicSpaceWestAndHeroBossesInWorldTest, ButterfliesSettleOverTheScreen) {
    ASSERT_NE(startWorld(kStoryMode, 1), nullptr);
    auto* butterflies = dynamic_cast<CCChangEffect*>(callBoss(10));
    ASSERT_NE(butterflies, nullptr);
    // Eight seconds into the attack the butterflies are still flying, and that moment is pictured.
    run(8.0);
    writePng("boss-butterflies-attack");
    EXPECT_GT(runUntilReported(10.0), 0.0);
    // Eleven more seconds give the butterflies time to settle before their positions are checked,
    // as in the effect-stage test.
    run(11.0);
    int onScreen = 0;
    for (unsigned int i = 0; i < butterflies->butterflies.count(); ++i) {
        const CCPoint at = static_cast<engine2d::CCNode*>(butterflies->butterflies.objectAtIndex(i))->getPosition();
        onScreen += at.x > 0 && at.x < GameWorld::viewSize().width && at.y > 0 &&
                            at.y < GameWorld::viewSize().height
                        ? 1
                        : 0;
    }
    // All 20 butterflies must end strictly inside the view, none of them on an edge.
    EXPECT_EQ(onScreen, 20);
    writePng("boss-butterflies-settled");
}

TEST_F(MagicSpaceWestAndHeroBossesInWorldTest, ChiefShieldBouncesAcrossThePlayfield) {
    ASSERT_NE(startWorld(kStoryMode, 7), nullptr);
    auto* chief = dynamic_cast<BossChiefEffect*>(callBoss(11));
    ASSERT_NE(chief, nullptr);
    // The shield moves only once running is set; the extra 2 s lets it come in from its launch
    // point beyond the edge.
    ASSERT_TRUE(runUntil([&] { return chief->running; }, 5.0));
    run(2.0);
    // Pictured while the shield crosses the middle of the screen.
    const engine2d::CCSize view = GameWorld::viewSize();
    ASSERT_TRUE(runUntil(
        [&] {
            // copies[0] is the head of the shield, the copy whose position the checks follow.
            const CCPoint head = chief->shield->copies[0]->getPosition();
            return head.x > view.width * 0.3f && head.x < view.width * 0.7f && head.y > view.height * 0.3f &&
                   head.y < view.height * 0.7f;
        },
        5.0));
    writePng("boss-chief-attack");
    // The attack runs longer than 10 s, and the head is hidden once the shield has left.
    EXPECT_GT(runUntilReported(30.0), 10.0);
    EXPECT_FALSE(chief->shield->copies[0]->isVisible());
}

}  // namespace
