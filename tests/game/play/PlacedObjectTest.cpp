/*
 * Tests placed objects on their own and on the real pack: how a record's natural size is fitted
 * into a box, the rotated hit test, the damped shake, press and release scaling, the box-prize
 * odds, sheet paths per variant, type names and random visible cells. The PlayStage fixture builds
 * objects from bare records with no world, at a fixed 40 x 20 fitted size. The WorldStage fixture
 * starts a story-mode world, so sprites come from the real image sets and the object library.
 */
#include "engine/graphics/CCSprite.h"
#include "game/foundation/ObjectInfo.h"
#include "game/foundation/ObjectLibrary.h"
#include "game/foundation/PlayerRecord.h"
#include "game/play/world/GameWorld.h"
#include "game/play/world/ObjectSprite.h"
#include "game/play/world/PlacedObject.h"
#include "game/play/world/PlayfieldHelpers.h"
#include "tests/game/play/PlayStage.h"
#include "tests/game/play/WorldStage.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>

using namespace engine2d;
using Brivel::kStoryMode;
using Brivel::ObjectInfo;
using Brivel::PlacedObject;

namespace {

// A record of the given natural size, without a picture.
std::unique_ptr<ObjectInfo> record(float width, float height) {
    // Only the natural size matters to these tests, so no picture is attached.
    auto info = std::make_unique<ObjectInfo>("P2_thing thing 0", ObjectInfo::kOrdinary);
    info->naturalWidth = width;
    info->naturalHeight = height;
    return info;
}

// Every object from object() shares the fixture's 64 x 32 record and owns no node, so the test
// keeps the sprite in sprite_ and reads its position and scale.
class PlacedObjectTest : public playtest::PlayStage {
protected:
    // An object of a 40 x 20 fitted size with a bare sprite at (100, 100), turned by `rotation`.
    std::unique_ptr<PlacedObject> object(float rotation) {
        // The record's 2:1 shape matches the 40 x 20 box, so the fitted size stays 40 x 20 and the
        // hit area reaches 20 points either side of x = 100 and 10 points either side of y = 100.
        auto placed = std::make_unique<PlacedObject>(nullptr, wide_.get(), CCPoint(100, 100), CCSize(40, 20),
                                                     rotation, false);
        sprite_ = CCSprite::create();
        placed->sprite = sprite_;
        sprite_->setPosition(CCPoint(100, 100));
        return placed;
    }
    std::unique_ptr<ObjectInfo> wide_ = record(64, 32);
    CCSprite* sprite_ = nullptr;  // autoreleased
};

TEST_F(PlacedObjectTest, TheFittedSizeTakesTheBoxsLargerSideAlongTheLongerSide) {
    // The 40 x 60 box has 60 as its larger side. For the 64 x 48 record, width is the longer side,
    // so width = 60 and height = 60 * 48 / 64 = 45. The 48 x 64 record gets the mirror of this.
    const auto wide = record(64, 48);
    const auto tall = record(48, 64);
    const PlacedObject a(nullptr, wide.get(), CCPoint(), CCSize(40, 60), 0, false);
    const PlacedObject b(nullptr, tall.get(), CCPoint(), CCSize(40, 60), 0, false);
    EXPECT_FLOAT_EQ(a.fittedSize.width, 60.0f);
    EXPECT_FLOAT_EQ(a.fittedSize.height, 45.0f);
    EXPECT_FLOAT_EQ(b.fittedSize.width, 45.0f);
    EXPECT_FLOAT_EQ(b.fittedSize.height, 60.0f);
    // A new object starts still, and its shake direction starts along +x.
    EXPECT_FALSE(a.shaking);
    EXPECT_EQ(a.shakeDirection.x, 1.0f);
}

TEST_F(PlacedObjectTest, TheHitTestTurnsThePointByTheObjectsRotation) {
    const auto flat = object(0);
    // The point is 15 points right of the centre: inside the half-width of 20.
    EXPECT_TRUE(Brivel::hitTestPlacedObject(flat.get(), CCPoint(115, 100)));
    // The point is 15 points above the centre, which is beyond the half-height of 10.
    EXPECT_FALSE(Brivel::hitTestPlacedObject(flat.get(), CCPoint(100, 115)));
    EXPECT_TRUE(Brivel::hitTestPlacedObject(flat.get(), CCPoint(120, 110)));  // the corner: edges count

    const auto turned = object(90);
    // With a 90 degree turn the 40 point side runs vertically, so the offsets that hit and miss
    // swap.
    EXPECT_TRUE(Brivel::hitTestPlacedObject(turned.get(), CCPoint(100, 115)));
    EXPECT_FALSE(Brivel::hitTestPlacedObject(turned.get(), CCPoint(115, 100)));

    // With no sprite, even the centre misses, and so does a null object.
    turned->sprite = nullptr;
    EXPECT_FALSE(Brivel::hitTestPlacedObject(turned.get(), CCPoint(100, 100)));
    EXPECT_FALSE(Brivel::hitTestPlacedObject(nullptr, CCPoint(100, 100)));
}

TEST_F(PlacedObjectTest, AWobbleOfSpeedTenReversesFourTimesAndEndsAtHome) {
    const auto placed = object(0);
    // Speed 10 gives a first limit of 2 after a 0.5 s delay.
    placed->shake(CCPoint(1, 0), 10.0f, 0.5f);
    EXPECT_FLOAT_EQ(placed->shakeLimit, 2.0f);
    // A second shake while one runs changes neither the speed nor the direction.
    placed->shake(CCPoint(0, 1), 50.0f, 0.0f);  // ignored while one runs
    EXPECT_FLOAT_EQ(placed->shakeSpeed, 10.0f);

    // The first update only uses up the delay, so the sprite has not moved yet.
    placed->update(0.5f);  // the delay
    EXPECT_EQ(sprite_->getPosition().x, 100.0f);
    std::vector<float> limits;
    float limit = placed->shakeLimit;
    // Each change of shakeLimit marks a reversal and records the limit that was just left. The
    // 1000-step cap (10 s) stops a shake that never ends.
    for (int step = 0; step < 1000 && placed->shaking; ++step) {
        placed->update(0.01f);
        if (placed->shakeLimit != limit) {
            limits.push_back(limit);
            limit = placed->shakeLimit;
        }
    }
    EXPECT_FALSE(placed->shaking);
    ASSERT_EQ(limits.size(), 4u);
    // Each limit is 0.8 times the one before: 2, 1.6, 1.28, 1.024. After the fourth reversal the
    // shake stops and the sprite is back at (100, 100).
    EXPECT_FLOAT_EQ(limits[0], 2.0f);
    EXPECT_FLOAT_EQ(limits[1], 1.6f);
    EXPECT_FLOAT_EQ(limits[2], 1.28f);
    EXPECT_FLOAT_EQ(limits[3], 1.024f);
    EXPECT_TRUE(sprite_->getPosition().equals(CCPoint(100, 100)));
}

TEST_F(PlacedObjectTest, PressAndReleaseScaleTheSpriteToTheFittedSize) {
    const auto placed = object(0);
    // The sprite is twice the fitted size, so at rest the scale is 40 / 80 = 0.5 on both axes.
    // Pressing multiplies the scale by 1.1 (0.55), and releasing returns it to 0.5.
    placed->spriteSize = CCSize(80, 40);
    placed->press();
    EXPECT_FLOAT_EQ(sprite_->getScaleX(), 40.0f * 1.1f / 80.0f);
    EXPECT_FLOAT_EQ(sprite_->getScaleY(), 20.0f * 1.1f / 40.0f);
    placed->release();
    EXPECT_FLOAT_EQ(sprite_->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(sprite_->getScaleY(), 0.5f);
}

TEST_F(PlacedObjectTest, BoxPrizesFollowTheOdds) {
    const auto placed = object(0);
    // A fixed seed makes the 4000 draws repeat from run to run. Each of the four prizes must land
    // within 150 of an even 1000.
    std::srand(2);
    std::array<int, 4> counts{};
    for (int i = 0; i < 4000; ++i) {
        const int prize = placed->rollBoxPrize();
        ASSERT_GE(prize, 0);
        ASSERT_LE(prize, 3);
        counts[static_cast<std::size_t>(prize)] += 1;
    }
    for (int count : counts) EXPECT_NEAR(count, 1000, 150);
}

TEST_F(PlacedObjectTest, ObjectSheetsFollowTheVariantUnlessTheirPackIsAThemes) {
    EXPECT_EQ(Brivel::objectTexturePath("tex/4_1.png", 3), "tex/4_1.png");
    // The number after the underscore follows the variant: variant 1 gives _2 and variant 2 gives
    // _3, while variant 3 leaves _1 here. A pack name that isn't a number ("s") follows the same
    // rule, and a name without that pattern comes back unchanged.
    EXPECT_EQ(Brivel::objectTexturePath("tex/4_1.png", 1), "tex/4_2.png");
    EXPECT_EQ(Brivel::objectTexturePath("tex/s_1.png", 1), "tex/s_2.png");
    EXPECT_EQ(Brivel::objectTexturePath("tex/12_1.png", 2), "tex/12_3.png");
    EXPECT_EQ(Brivel::objectTexturePath("odd.png", 2), "odd.png");
}

TEST_F(PlacedObjectTest, TypeNamesGiveTheKinds) {
    EXPECT_EQ(Brivel::objectTypeIndex("normal"), 0);
    EXPECT_EQ(Brivel::objectTypeIndex("coin"), ObjectInfo::kCoin);
    EXPECT_EQ(Brivel::objectTypeIndex("bean"), ObjectInfo::kBean);
    // Matching is case sensitive: an unknown name gives -1.
    EXPECT_EQ(Brivel::objectTypeIndex("Bean"), -1);
}

TEST_F(PlacedObjectTest, ARandomVisibleCellStaysInsideTheGrid) {
    for (int i = 0; i < 200; ++i) {
        // Scrolled to the right end of a 168-column strip: the last column is the highest drawn.
        const int cell = Brivel::randomVisibleCell(-(3360.0f - 480.0f), 20, 480.0f, 168, 12);
        ASSERT_GE(cell % 168, 144);
        ASSERT_LT(cell, 168 * 12);
    }
    // A grid with no columns has no cell to give, so the result is -1.
    EXPECT_EQ(Brivel::randomVisibleCell(0, 20, 480, 0, 12), -1);
}

class PlacedObjectOnPackTest : public playtest::WorldStage {};

TEST_F(PlacedObjectOnPackTest, EveryRecordsSpriteIsFittedFromItsImageSet) {
    ASSERT_TRUE(startWorld(kStoryMode) != nullptr);
    const Brivel::ObjectLibrary* library = Brivel::ObjectLibrary::sharedLibrary();
    int made = 0;
    for (int position = 0; position < library->objectCount(); ++position) {
        const ObjectInfo* info = library->getObjectInfo(position);
        // Records without a picture have no image set to fit a sprite from.
        if (!info->hasPicture()) continue;
        float width = 0.0f;
        float height = 0.0f;
        CCSprite* sprite = Brivel::createObjectSprite(*info, width, height, 1);
        ASSERT_NE(sprite, nullptr) << info->packName << "_" << info->imageName;
        EXPECT_GT(width, 0.0f);
        EXPECT_GT(height, 0.0f);
        ++made;
    }
    // A small floor on the count, so that an empty or broken library can't pass by making no
    // sprites at all.
    EXPECT_GT(made, 6);
    // A theme pack keeps its own sheet whatever the variant.
    ASSERT_FALSE(library->themePacks().empty());
    // The sheet name is built as "tex/<pack>_1.png" from the first theme pack. Variant 1 would
    // move other packs to _2, but this one keeps its own sheet.
    const std::string own = "tex/" + std::to_string(library->themePacks()[0]) + "_1.png";
    EXPECT_EQ(Brivel::objectTexturePath(own, 1), own);

    // A placed object's sprite is scaled to its fitted size, at home, turned and mirrored.
    PlacedObject* placed = *world->placedObjects.begin();
    ASSERT_NE(placed->sprite, nullptr);
    EXPECT_TRUE(placed->sprite->getPosition().equals(placed->home));
    EXPECT_FLOAT_EQ(placed->sprite->getRotation(), placed->rotation);
    EXPECT_EQ(placed->sprite->isFlipX(), placed->mirrored);
    // The scale is uniform: the smaller of the two ratios, so the sprite fits inside its fitted
    // size on both axes.
    const float scale = std::min(placed->fittedSize.width / placed->spriteSize.width,
                                 placed->fittedSize.height / placed->spriteSize.height);
    EXPECT_FLOAT_EQ(placed->sprite->getScale(), scale);
}

}  // namespace
