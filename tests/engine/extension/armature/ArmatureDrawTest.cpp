// Armatures drawn into the GL surface and read back: skins of bones at a frame of a movement,
// display changes, child armatures, particle displays, batching by sheet, and the order of
// skins among plain sprites that the engine batches by itself.

#include "engine/core/CCNode.h"
#include "engine/extension/armature/CCArmatureDisplayData.h"
#include "engine/extension/armature/CCBone.h"
#include "engine/extension/armature/CCDisplayManager.h"
#include "engine/extension/armature/CCParticleDisplayData.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "tests/engine/extension/armature/ArmatureSheetFixture.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;
using namespace armaturetest;

namespace {

using ArmatureDrawTest = ArmatureSheetFixture;

// A bone of relative-pose data that shows the frames, standing at (x, y) in the first movement.
CCBoneData* addShowingBone(ArmatureRecords& records, CCMovementData* movement, const std::string& name,
                           const std::vector<std::string>& frames, float x, float y, int zOrder = 0) {
    CCBoneData* bone = addBone(records.armature, name);
    bone->zOrder = zOrder;
    for (const std::string& frameName : frames) addSpriteDisplay(bone, frameName);
    addKey(addTrack(movement, name), 0, x, y);
    return bone;
}

void addChildArmatureDisplay(CCBoneData* bone, const std::string& armatureName) {
    auto* display = new CCArmatureDisplayData();
    display->displayName = armatureName;
    addDisplay(bone, display);
    display->release();
}

}  // namespace

TEST_F(ArmatureDrawTest, TwoBonesShowTheirImagesAtAFrameOfAMovement) {
    ArmatureRecords records("duo", 0.3f);
    CCMovementData* slide = addMovement(records.animation, "slide", 10, 0, false);
    addSpriteDisplay(addBone(records.armature, "left"), "red");
    addSpriteDisplay(addBone(records.armature, "right"), "green.png");
    CCMovementBoneData* left = addTrack(slide, "left");
    addKey(left, 0, 10.0f, 10.0f);
    addKey(left, 10, 30.0f, 10.0f);
    CCMovementBoneData* right = addTrack(slide, "right");
    addKey(right, 0, 40.0f, 40.0f);
    addKey(right, 10, 40.0f, 40.0f);
    records.install();

    CCArmature* armature = make("duo");
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(drawFrame(armature), 1u);  // one sheet, one call
    EXPECT_EQ(pixel(10, 10), kRed);  // 8 x 8 around each bone
    EXPECT_EQ(pixel(40, 40), kGreen);
    EXPECT_EQ(pixel(36, 36), kGreen);
    EXPECT_EQ(pixel(35, 40), kBlack);
    EXPECT_EQ(pixel(44, 40), kBlack);

    armature->getAnimation()->play("slide");
    step(armature, 6);  // the first update shows frame 0
    ASSERT_FLOAT_EQ(armature->getBone("left")->getTweenData()->x, 20.0f);
    drawFrame(armature);
    EXPECT_EQ(pixel(20, 10), kRed);
    EXPECT_EQ(pixel(16, 6), kRed);
    EXPECT_EQ(pixel(23, 13), kRed);
    EXPECT_EQ(pixel(10, 10), kBlack);
    EXPECT_EQ(pixel(25, 10), kBlack);
    EXPECT_EQ(pixel(40, 40), kGreen);

    // The armature's own node transform carries the skeleton.
    armature->setPosition(CCPoint(10.0f, 5.0f));
    drawFrame(armature);
    EXPECT_EQ(pixel(30, 15), kRed);
    EXPECT_EQ(pixel(50, 45), kGreen);
}

TEST_F(ArmatureDrawTest, ChangingTheDisplayByIndexSwapsTheImage) {
    ArmatureRecords records("lamp", 0.3f);
    CCMovementData* idle = addMovement(records.animation, "idle", 10, 0, true);
    addShowingBone(records, idle, "bulb", {"green", "blue"}, 20.0f, 20.0f);
    records.install();
    CCArmature* armature = make("lamp");
    CCBone* bulb = armature->getBone("bulb");

    drawFrame(armature);
    EXPECT_EQ(pixel(20, 20), kGreen);

    bulb->changeDisplayByIndex(1, true);
    drawFrame(armature);
    EXPECT_EQ(pixel(20, 20), kBlue);

    // Past the list: refused, the image stays.
    bulb->changeDisplayByIndex(2, true);
    drawFrame(armature);
    EXPECT_EQ(pixel(20, 20), kBlue);

    // None: nothing is drawn any more.
    bulb->changeDisplayByIndex(-1, true);
    EXPECT_EQ(bulb->getDisplayManager()->getDisplayRenderNode(), nullptr);
    EXPECT_EQ(drawFrame(armature), 0u);
    EXPECT_EQ(pixel(20, 20), kBlack);

    bulb->changeDisplayByIndex(0, true);
    bulb->getDisplayManager()->setVisible(false);
    drawFrame(armature);
    EXPECT_EQ(pixel(20, 20), kBlack);
}

TEST_F(ArmatureDrawTest, AChildArmatureDrawsUnderItsBoneInTheParentsBatches) {
    ArmatureRecords gem("gem", 0.3f);
    CCMovementData* shine = addMovement(gem.animation, "shine", 10, 0, true);
    addShowingBone(gem, shine, "facet", {"yellow"}, 0.0f, 0.0f);
    gem.install();

    ArmatureRecords ring("ring", 0.3f);
    CCMovementData* hold = addMovement(ring.animation, "hold", 10, 0, true);
    addShowingBone(ring, hold, "band", {"red"}, 14.0f, 20.0f, 0);
    CCBoneData* setting = addBone(ring.armature, "setting");
    setting->zOrder = 1;
    addChildArmatureDisplay(setting, "gem");
    addKey(addTrack(hold, "setting"), 0, 20.0f, 20.0f);
    addShowingBone(ring, hold, "cap", {"white"}, 26.0f, 20.0f, 2);
    ring.install();

    CCArmature* armature = make("ring");
    ASSERT_NE(armature->getBone("setting")->getChildArmature(), nullptr);
    // Red and the child's yellow share a sheet; white comes from another.
    EXPECT_EQ(drawFrame(armature), 2u);
    EXPECT_EQ(pixel(12, 20), kRed);
    EXPECT_EQ(pixel(17, 20), kYellow);  // over the red, which reaches 17
    EXPECT_EQ(pixel(20, 20), kYellow);
    EXPECT_EQ(pixel(23, 20), kWhite);  // the cap lies over the gem
    EXPECT_EQ(pixel(29, 20), kWhite);

    // Drawn again, nothing of the last draw is left over in the shared atlases.
    EXPECT_EQ(drawFrame(armature), 2u);
    EXPECT_EQ(pixel(17, 20), kYellow);
}

TEST_F(ArmatureDrawTest, AChildArmatureOfAnotherSheetIsDrawnBeforeTheBonesAfterIt) {
    ArmatureRecords gem("pearl", 0.3f);
    CCMovementData* shine = addMovement(gem.animation, "shine", 10, 0, true);
    addShowingBone(gem, shine, "facet", {"white"}, 0.0f, 0.0f);
    gem.install();

    ArmatureRecords ring("brooch", 0.3f);
    CCMovementData* hold = addMovement(ring.animation, "hold", 10, 0, true);
    addShowingBone(ring, hold, "band", {"red"}, 14.0f, 20.0f, 0);
    CCBoneData* setting = addBone(ring.armature, "setting");
    setting->zOrder = 1;
    addChildArmatureDisplay(setting, "pearl");
    addKey(addTrack(hold, "setting"), 0, 20.0f, 20.0f);
    addShowingBone(ring, hold, "cap", {"green"}, 26.0f, 20.0f, 2);
    ring.install();

    // Red, then the child's white from the other sheet, then green: each waits for nothing.
    CCArmature* armature = make("brooch");
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_EQ(drawFrame(armature), 3u);
        EXPECT_EQ(pixel(12, 20), kRed);
        EXPECT_EQ(pixel(17, 20), kWhite);
        EXPECT_EQ(pixel(20, 20), kWhite);
        EXPECT_EQ(pixel(23, 20), kGreen);
    }
}

TEST_F(ArmatureDrawTest, AParticleDisplayDrawsBetweenTheBatchesAtItsBone) {
    ArmatureRecords records("torch", 0.3f);
    CCMovementData* burn = addMovement(records.animation, "burn", 10, 0, true);
    addShowingBone(records, burn, "handle", {"blue"}, 32.0f, 26.0f, 0);
    CCBoneData* flame = addBone(records.armature, "flame");
    flame->zOrder = 1;
    auto* particles = new CCParticleDisplayData();
    particles->plist = "spark.plist";
    addDisplay(flame, particles);
    particles->release();
    addKey(addTrack(burn, "flame"), 0, 32.0f, 32.0f);
    addShowingBone(records, burn, "guard", {"green"}, 32.0f, 38.0f, 2);
    records.install();

    CCArmature* armature = make("torch");
    CCNode* emitter = armature->getBone("flame")->getDisplayManager()->getDisplayRenderNode();
    ASSERT_NE(emitter, nullptr);
    armature->getAnimation()->play("burn");
    step(armature, 10);  // the bone advances the emitter

    // The blue quad goes first, then the particles, then the green quad: three calls.
    EXPECT_EQ(drawFrame(armature), 3u);
    EXPECT_EQ(pixel(32, 23), kBlue);
    EXPECT_EQ(pixel(32, 29), kRed);  // the flame over the handle, which reaches 29
    EXPECT_EQ(pixel(32, 33), kRed);
    EXPECT_EQ(pixel(32, 35), kGreen);  // the guard over the flame, which reaches 35
    EXPECT_EQ(pixel(20, 32), kBlack);
}

TEST_F(ArmatureDrawTest, BonesOfOneSheetInARowShareACallAndEachChangeOfSheetStartsOne) {
    ArmatureRecords records("mosaic", 0.3f);
    CCMovementData* still = addMovement(records.animation, "still", 10, 0, true);
    addShowingBone(records, still, "a", {"red"}, 8.0f, 8.0f, 0);
    addShowingBone(records, still, "b", {"green"}, 16.0f, 8.0f, 1);
    addShowingBone(records, still, "c", {"white"}, 24.0f, 8.0f, 2);
    addShowingBone(records, still, "d", {"blue"}, 32.0f, 8.0f, 3);
    addShowingBone(records, still, "e", {"yellow"}, 40.0f, 8.0f, 4);
    records.install();
    CCArmature* armature = make("mosaic");

    EXPECT_EQ(drawFrame(armature), 3u);
    const Pixel expected[] = {kRed, kGreen, kWhite, kBlue, kYellow};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(pixel(8 + 8 * i, 8), expected[i]) << i;

    // A new z order of the bones is the new drawing order.
    armature->getBone("c")->setZOrder(5);
    armature->sortAllChildren();
    EXPECT_EQ(drawFrame(armature), 2u);
}

TEST_F(ArmatureDrawTest, SkinsKeepTheirPlaceAmongSpritesTheEngineBatches) {
    ArmatureRecords records("middle", 0.3f);
    CCMovementData* still = addMovement(records.animation, "still", 10, 0, true);
    addShowingBone(records, still, "plate", {"red"}, 20.0f, 20.0f);
    records.install();

    CCNode* layer = CCNode::create();
    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    CCSprite* below = CCSprite::createWithSpriteFrame(frames->getSpriteFrameByName("blue.png"));
    below->setPosition(CCPoint(16.0f, 16.0f));
    layer->addChild(below, 0);
    layer->addChild(make("middle"), 1);
    CCSprite* above = CCSprite::createWithSpriteFrame(frames->getSpriteFrameByName("green.png"));
    above->setPosition(CCPoint(24.0f, 24.0f));
    layer->addChild(above, 2);

    EXPECT_EQ(drawFrame(layer), 3u);
    EXPECT_EQ(pixel(13, 13), kBlue);
    EXPECT_EQ(pixel(18, 18), kRed);  // over the blue sprite
    EXPECT_EQ(pixel(22, 22), kGreen);  // the green sprite over the armature
    EXPECT_EQ(pixel(17, 22), kRed);
}
