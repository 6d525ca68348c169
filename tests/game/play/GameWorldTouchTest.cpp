/*
 * Tests taps, drags and the target board in a running GameWorld, driven in screen coordinates
 * through WorldStage's down, move, up, tap and run helpers. The fixture starts a story round with
 * a goal of 20 and three targets. It picks objects by how their tags relate to the three target
 * slots, so a tap can be aimed at a known right or wrong object. Tests cover a correct find and
 * its leaving animation, the wrong-tap penalty, ripples on empty ground, drag scrolling and its
 * damping past the strip's ends, locked objects, taps while paused, completed targets and refills,
 * and a pixel check of the drawn field.
 */
#include "engine/graphics/CCSprite.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/ObjectInfo.h"
#include "game/foundation/PlayerRecord.h"
#include "game/play/world/GameWorld.h"
#include "game/play/world/PlacedObject.h"
#include "game/ui/CCScrollLayer.h"
#include "tests/game/play/WorldStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

using namespace engine2d;
using Brivel::GameWorld;
using Brivel::kEndlessMode;
using Brivel::kRoundPaused;
using Brivel::kStoryMode;
using Brivel::PlacedObject;
using Brivel::PlayerRecord;

namespace {

class GameWorldTouchTest : public playtest::WorldStage {
protected:
    // A story round with a goal of 20 and three targets on its board.
    void startStory() {
        PlayerRecord* profile = PlayerRecord::sharedPlayerRecord();
        profile->bigLevel = 7;
        profile->levelIndex = 60;
        ASSERT_TRUE(startWorld(kStoryMode, 7) != nullptr);
    }
    // Searches all three slots when except is -1; otherwise it skips the slot at that index.
    bool onSlot(const std::string& tag, int except = -1) const {
        for (int i = 0; i < 3; ++i) {
            if (i != except && world->targetSlots[static_cast<std::size_t>(i)].tag == tag) return true;
        }
        return false;
    }
    // An ordinary object none of whose tags is on the board outside the slot.
    PlacedObject* offBoardObject(int except = -1) const {
        // The object must be ordinary and have at least one first tag, and none of its first or
        // second tags may sit on a counted slot. The slot passed as except is ignored, so a test
        // can later place the object's tag there.
        return findTappable([&](PlacedObject* object) {
            if (object->record->kind != Brivel::ObjectInfo::kOrdinary || object->record->firstTags.empty()) return false;
            for (const std::string& tag : object->record->firstTags) {
                if (onSlot(tag, except)) return false;
            }
            for (const std::string& tag : object->record->secondTags) {
                if (onSlot(tag, except)) return false;
            }
            return true;
        });
    }
    // Converts the sprite's board position to a screen point, so a tap still lands on the object
    // after the board has scrolled.
    CCPoint tapPointOf(PlacedObject* object) const { return screenPoint(object->sprite->getPosition()); }
    bool removed(PlacedObject* object) const { return !world->holdsObject(object); }
    int openCounts() const {
        int sum = 0;
        // Negative counts are counted as zero, so only what is still open adds to the sum.
        for (const auto& slot : world->targetSlots) sum += std::max(slot.count, 0);
        return sum;
    }
};

TEST_F(GameWorldTouchTest, ATapOnATargetFindsItAndTheObjectGoes) {
    startStory();
    const std::string tag = world->targetSlots[0].tag;
    PlacedObject* object = findTappable([&](PlacedObject* candidate) {
        // An ordinary object (kind 0) carrying slot 0's tag among its first tags.
        return candidate->record->kind == 0 && candidate->record->firstTags.count(tag) != 0;
    });
    ASSERT_NE(object, nullptr) << tag;
    const int before = openCounts();
    const int coins = PlayerRecord::sharedPlayerRecord()->coins;
    CCSprite* picture = object->sprite;
    // Retained so the picture can still be checked after the object leaves; a refill may reuse the
    // object's address.
    picture->retain();

    tap(tapPointOf(object));
    EXPECT_LT(openCounts(), before);
    EXPECT_EQ(world->correctFinds, 1);
    EXPECT_EQ(world->wrongTaps, 0);
    EXPECT_EQ(world->lockedObjects.count(object), 1u);  // on its way out
    // Coins may stay the same or rise, but a find never lowers them.
    EXPECT_GE(PlayerRecord::sharedPlayerRecord()->coins, coins);
    // It turns, shrinks and fades for 0.3 s, then leaves the board (a refill may take its
    // place, even its address: the picture tells).
    run(0.2);
    EXPECT_LT(picture->getOpacity(), 255);
    EXPECT_NE(picture->getParent(), nullptr);
    // At 0.4 s the 0.3 s animation is over and the picture has left the board.
    run(0.2);
    EXPECT_EQ(picture->getParent(), nullptr);
    run(0.4);  // the refill's appearing
    EXPECT_TRUE(world->lockedObjects.empty());
    picture->release();
}

TEST_F(GameWorldTouchTest, AWrongObjectCostsThePenaltyAndStays) {
    startStory();
    PlacedObject* object = offBoardObject();
    ASSERT_NE(object, nullptr);
    const float penalty = PlayerRecord::sharedPlayerRecord()->tuning.wrongTapPenalty;
    const float before = world->timeLeft;
    tap(tapPointOf(object));
    EXPECT_EQ(world->wrongTaps, 1);
    EXPECT_EQ(world->wrongTapCount, 1);
    EXPECT_EQ(world->correctFinds, 0);
    // The clock keeps running during the tap, hence the 0.1 s tolerance around the penalty.
    EXPECT_NEAR(world->timeLeft, before - penalty, 0.1f);
    EXPECT_FALSE(removed(object));
    EXPECT_EQ(world->pressedObject, nullptr);
}

TEST_F(GameWorldTouchTest, EmptyGroundRipplesAndCostsNothing) {
    startStory();
    const CCPoint ground = emptyGround();
    // A negative x means the fixture found no empty ground.
    ASSERT_GE(ground.x, 0.0f);
    const float before = world->timeLeft;
    tap(ground);
    EXPECT_EQ(world->wrongTaps, 0);
    EXPECT_NEAR(world->timeLeft, before, 0.1f);
    // Objects around the tap wobble; beyond a quarter of the strip nothing moves.
    CCPoint board = ground;
    // Subtracting the scroll offset turns the screen point into board coordinates, which is the
    // space objects' home positions use.
    board.x -= world->boardScroll->getPosition().x;
    int near = 0;
    for (PlacedObject* object : world->placedObjects) {
        const CCPoint offset = object->home - board;
        const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y);
        // Anything farther than a quarter of the playfield width from the tap must not shake.
        if (distance > Brivel::gPlayfieldSize.width * 0.25f) {
            EXPECT_FALSE(object->shaking);
        }
        if (object->shaking) ++near;
    }
    EXPECT_GT(near, 0);
    ASSERT_NE(world->findSprite, nullptr);
    EXPECT_TRUE(world->rippleRunning);
    EXPECT_TRUE(world->findSprite->isVisible());
    run(1.0);  // two pulses of 0.4 s
    EXPECT_FALSE(world->rippleRunning);
    EXPECT_FALSE(world->findSprite->isVisible());
}

TEST_F(GameWorldTouchTest, ADragScrollsTheBoardAndIsNoTap) {
    startStory();
    PlacedObject* object = offBoardObject();
    ASSERT_NE(object, nullptr);
    const CCPoint start = tapPointOf(object);
    down(start);
    // The press alone records the object as pressed.
    EXPECT_EQ(world->pressedObject, object);
    move(CCPoint(start.x - 30.0f, start.y));
    move(CCPoint(start.x - 60.0f, start.y));
    // The release comes after 60 points of movement, so it scrolls the board left instead of
    // counting as a tap.
    up(CCPoint(start.x - 60.0f, start.y));
    EXPECT_LT(world->boardScroll->getPosition().x, 0.0f);
    EXPECT_EQ(world->wrongTaps, 0);
    EXPECT_EQ(world->correctFinds, 0);
    EXPECT_EQ(world->pressedObject, nullptr);
    EXPECT_FALSE(removed(object));
    EXPECT_TRUE(std::any_of(world->placedObjects.begin(), world->placedObjects.end(),
                            [](PlacedObject* placed) { return placed->shaking; }));
}

TEST_F(GameWorldTouchTest, ScrollStepsPastTheEndsAreHalved) {
    startStory();
    const float view = GameWorld::viewSize().width;
    world->boardScroll->setPosition(CCPoint(10, 0));  // pulled past the left end
    // At x 10 a step of -8 comes back as -4, while +8 passes whole.
    EXPECT_EQ(world->dampScrollDelta(-8), -4);
    EXPECT_EQ(world->dampScrollDelta(8), 8);
    world->boardScroll->setPosition(CCPoint(view - world->fieldSize.width - 10, 0));  // past the right end
    // Past the right end the reverse holds: +8 halves to 4, and -8 passes whole.
    EXPECT_EQ(world->dampScrollDelta(8), 4);
    EXPECT_EQ(world->dampScrollDelta(-8), -8);
    world->boardScroll->setPosition(CCPoint(-100, 0));
    // Inside the range at -100, the step of 7 is unchanged.
    EXPECT_EQ(world->dampScrollDelta(7), 7);
}

TEST_F(GameWorldTouchTest, ALockedObjectTakesNoTap) {
    startStory();
    PlacedObject* object = offBoardObject();
    ASSERT_NE(object, nullptr);
    world->lockObject(object);
    // A locked object gives neither a wrong tap nor a ripple.
    tap(tapPointOf(object));
    EXPECT_EQ(world->wrongTaps, 0);
    EXPECT_FALSE(world->rippleRunning);
    world->unlockObject(object);
    tap(tapPointOf(object));
    EXPECT_EQ(world->wrongTaps, 1);
}

TEST_F(GameWorldTouchTest, NoTapCountsBeforeTheRoundStarts) {
    // A fixed seed, so that anything the layout draws from rand repeats from run to run.
    std::srand(3);
    PlayerRecord::sharedPlayerRecord()->bigLevel = 1;
    ASSERT_TRUE(startWorld(kStoryMode) != nullptr);
    world->pauseRound();
    ASSERT_EQ(world->roundState, kRoundPaused);
    PlacedObject* object = offBoardObject();
    ASSERT_NE(object, nullptr);
    // The round is paused here, so the wrong object costs nothing.
    tap(tapPointOf(object));
    EXPECT_EQ(world->wrongTaps, 0);
}

TEST_F(GameWorldTouchTest, ACompletedTargetBringsANewOneByItsFlight) {
    ASSERT_TRUE(startWorld(kEndlessMode) != nullptr);
    // Slot 0 is ignored in the search, because the object's tag is put there with a count of 1
    // just below.
    PlacedObject* object = offBoardObject(0);
    ASSERT_NE(object, nullptr);
    const std::string tag = *object->record->firstTags.begin();
    world->setTargetSlot(0, tag, 1);
    ASSERT_EQ(world->slotCountTexts[0], "1");

    CCSprite* picture = object->sprite;
    picture->retain();
    tap(tapPointOf(object));
    EXPECT_EQ(world->targetSlots[0].count, 0);
    EXPECT_EQ(world->targetsCompletedNow, 1);
    // The find completes the slot at once; targetsFound only rises once the picture has left the
    // board.
    EXPECT_TRUE(runUntil([&] { return picture->getParent() == nullptr; }, 1.0));
    picture->release();
    EXPECT_EQ(world->targetsFound, 1);
    EXPECT_GT(world->targetSlots[0].count, 0);
    // The refilled slot gets a fresh count and a different tag.
    EXPECT_NE(world->targetSlots[0].tag, tag);
    ASSERT_EQ(world->pendingFlights.count(), 1u);
    // The flight crosses the screen and reports "ObjBoardFlyEffectEnd": the queue empties.
    EXPECT_TRUE(runUntil([&] { return world->pendingFlights.count() == 0; }, 10.0));
}

TEST_F(GameWorldTouchTest, ATwoSlotFindCountsBothAndTheBoardNeverRepeatsATag) {
    startStory();
    PlacedObject* object = offBoardObject();
    ASSERT_NE(object, nullptr);
    const std::string tag = *object->record->firstTags.begin();
    world->setTargetSlot(0, tag, 1);
    world->setTargetSlot(1, tag, 1);
    // The same tag with a count of 1 on two slots: a single match completes both.
    world->matchTarget(object);
    EXPECT_EQ(world->targetsCompletedNow, 2);
    world->targetsCompletedNow = 0;

    for (int round = 0; round < 20; ++round) {
        // Each pass empties one slot in turn and refills it; all three tags must stay distinct and
        // have complete captions.
        world->targetSlots[static_cast<std::size_t>(round % 3)].count = 0;
        world->refillTargetBoard(0, 1);
        const auto& slots = world->targetSlots;
        EXPECT_NE(slots[0].tag, slots[1].tag);
        EXPECT_NE(slots[1].tag, slots[2].tag);
        EXPECT_NE(slots[0].tag, slots[2].tag);
        for (const auto& slot : slots) EXPECT_TRUE(world->hasCompleteCaptions(slot.tag)) << slot.tag;
    }
}

TEST_F(GameWorldTouchTest, ARefillWithNoUsableTagLeavesTheSlotEmpty) {
    startStory();
    // The only tag on the field is on another slot already: the walk ends without a pick.
    world->tagCounts = {{world->targetSlots[1].tag, 4}};
    world->targetSlots[0].count = 0;
    world->refillTargetBoard(0, 1);
    EXPECT_EQ(world->targetSlots[0].count, 0);
    world->tagCounts.clear();
    world->refillTargetBoard(0, 2);  // "Empty tags!"
    EXPECT_EQ(world->targetSlots[0].count, 0);
}

TEST_F(GameWorldTouchTest, TheFieldIsDrawn) {
    startStory();
    frames(1);
    writePng("world-story-phone");
    // Objects lie across the middle of the strip: not every pixel there is background-black.
    int coloured = 0;
    // 22 samples along y 160, from x 20 to 440; a pixel counts as coloured when its red, green and
    // blue add up to more than 60, and more than 10 must be coloured.
    for (float x = 20.0f; x < 460.0f; x += 20.0f) {
        const std::array<std::uint8_t, 4> pixel = pixelAt(CCPoint(x, 160.0f));
        if (pixel[0] + pixel[1] + pixel[2] > 60) ++coloured;
    }
    EXPECT_GT(coloured, 10);
}

}  // namespace
