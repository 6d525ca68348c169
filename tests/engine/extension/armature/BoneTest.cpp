/*
 * Tests of bones inside an armature, built from ArmatureRecords by the armature fixture and read
 * back through each bone's transforms, tween, display manager and child list. The transform cases
 * show how key and record values combine into armature space and how the armature's position then
 * reaches world space. A bone with no track must keep exactly its record's place under a moving
 * parent, and a bone at rest must keep a bit-identical transform. Other cases cover how colour and
 * opacity reach the node shown on a bone, how repeated adds and recursive removal treat the
 * child-bone list, and how key z orders add to the record's.
 */
#include "engine/core/CCNodeRGBA.h"
#include "engine/extension/armature/CCBone.h"
#include "engine/extension/armature/CCDecorativeDisplay.h"
#include "engine/extension/armature/CCDisplayManager.h"
#include "engine/extension/armature/CCTransformHelper.h"
#include "engine/extension/armature/CCTween.h"
#include "tests/engine/extension/armature/ArmatureAngles.h"
#include "tests/engine/extension/armature/ArmatureFixture.h"
#include "tests/support/TransformExpectations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine2d;
using namespace engine2d::extension;
using namespace armaturetest;

namespace {

// Compares within a tolerance, 1e-5 by default, for transforms that come out of floating-point
// arithmetic.
void expectTransform(const CCAffineTransform& actual, const CCAffineTransform& expected, float tolerance = 1e-5f) {
    testsupport::expectTransformNear(actual, expected, tolerance);
}

// Exact comparison of all six fields, for checks where no drift at all is allowed.
void expectSameTransform(const CCAffineTransform& actual, const CCAffineTransform& expected) {
    EXPECT_EQ(actual.a, expected.a);
    EXPECT_EQ(actual.b, expected.b);
    EXPECT_EQ(actual.c, expected.c);
    EXPECT_EQ(actual.d, expected.d);
    EXPECT_EQ(actual.tx, expected.tx);
    EXPECT_EQ(actual.ty, expected.ty);
}

using BoneTest = ArmatureFixture;

}  // namespace

// At version 0.1 only the keys place the bones, so the records' large values change nothing; from
// 0.3 the records add to the keys. Worked numbers for 0.3: the root's x is 10 + 5 = 15, and its
// scale 2 makes the turned x axis (0, 2). The child's x is 5 + 1 = 6 along that axis, which is 12
// upward, so its ty is 20 + 12 = 32.
TEST_F(BoneTest, BonesComposeTheirTransformsInArmatureSpace) {
    struct Case {
        const char* label;
        float dataVersion;
        float rootRecordX, rootRecordScale, childRecordX;  // used from version 0.3 on
        CCAffineTransform expectedRoot;
        CCAffineTransform expectedChild;
    };
    // The root turns a quarter (its x axis onto y) at (10, 20); the child's key puts it 5 along
    // the root's x axis. From 0.3 on the bone records add to the keys.
    const std::vector<Case> cases = {
        {"keys alone", 0.1f, 100.0f, 3.0f, 100.0f, {0, 1, -1, 0, 10, 20}, {0, 1, -1, 0, 10, 25}},
        {"keys on bone records", 0.3f, 5.0f, 2.0f, 1.0f, {0, 2, -1, 0, 15, 20}, {0, 2, -1, 0, 15, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ArmatureRecords records("body", c.dataVersion);
        CCBoneData* root = addBone(records.armature, "root");
        root->x = c.rootRecordX;
        root->scaleX = c.rootRecordScale;
        addBone(records.armature, "child", "root")->x = c.childRecordX;
        CCMovementData* pose = addMovement(records.animation, "pose", 10, 0, true);
        CCFrameData* rootKey = addKey(addTrack(pose, "root"), 0, 10.0f, 20.0f);
        // Together these skews give the quarter turn: a = 0, b = 1, c = -1, d = 0.
        rootKey->skewX = -kHalfPi;
        rootKey->skewY = kHalfPi;
        addKey(addTrack(pose, "child"), 0, 5.0f);
        records.install();

        CCArmature* armature = make("body");
        expectTransform(armature->getBone("root")->nodeToArmatureTransform(), c.expectedRoot);
        expectTransform(armature->getBone("child")->nodeToArmatureTransform(), c.expectedChild);

        // Moving the armature's node changes only the translation of the world transform.
        armature->setPosition(100.0f, 50.0f);
        CCAffineTransform world = c.expectedChild;
        world.tx += 100.0f;
        world.ty += 50.0f;
        expectTransform(armature->getBone("child")->nodeToWorldTransform(), world);
        forget(armature);
    }
}

// The boom's keys move and turn it, while the hook has no track. On every frame, the hook's
// armature transform must equal its record's local matrix concatenated with the boom's transform.
TEST_F(BoneTest, ABoneWhosePoseIsNotRewrittenDoesNotDriftWhileItsParentMoves) {
    ArmatureRecords records("crane", 0.3f);
    addBone(records.armature, "boom");
    CCBoneData* hook = addBone(records.armature, "hook", "boom");
    hook->x = 30.0f;
    hook->scaleX = 1.5f;
    hook->skewX = hook->skewY = 0.2f;
    CCMovementData* swing = addMovement(records.animation, "swing", 20, 0, true);
    CCMovementBoneData* boom = addTrack(swing, "boom");
    addKey(boom, 0, 0.0f)->skewX = 0.0f;
    CCFrameData* turned = addKey(boom, 20, 10.0f);
    turned->skewX = 1.0f;
    turned->skewY = -1.0f;
    records.install();
    CCArmature* armature = make("crane");
    CCBone* boomBone = armature->getBone("boom");
    CCBone* hookBone = armature->getBone("hook");

    // The hook's place in the boom's frame is its bone record, frame after frame.
    CCAffineTransform local{};
    // The hook's record, copied into a plain CCBaseData and turned into a matrix by
    // CCTransformHelper, is the expected local transform.
    CCBaseData rest;
    rest.copy(hook);
    CCTransformHelper::nodeToMatrix(rest, local);
    armature->getAnimation()->play("swing");
    // 45 updates run well beyond the key at frame 20, so the check keeps going after the boom's
    // last key.
    for (int frame = 1; frame <= 45; ++frame) {
        step(armature);
        // The hook has no track, so its tween counts as complete on every frame.
        ASSERT_TRUE(hookBone->getTween()->getIsComplete());
        const CCAffineTransform expected = CCAffineTransformConcat(local, boomBone->nodeToArmatureTransform());
        expectTransform(hookBone->nodeToArmatureTransform(), expected, 1e-4f);
    }
    // The tween data stays at x 0 and scale 1, so the hook is placed by its record alone.
    EXPECT_FLOAT_EQ(hookBone->getTweenData()->x, 0.0f);
    EXPECT_FLOAT_EQ(hookBone->getTweenData()->scaleX, 1.0f);
}

// There are no movements at all. The head is marked dirty and stepped 100 times, and the nose must
// end bit-for-bit equal to its first transform, so repeated recomputation builds up no error.
TEST_F(BoneTest, ABoneAtRestStaysExactlyAtRest) {
    ArmatureRecords records("statue", 0.3f);
    CCBoneData* head = addBone(records.armature, "head");
    head->x = 7.25f;
    head->y = -3.5f;
    head->scaleX = 1.5f;
    head->skewX = 0.3f;
    head->skewY = 0.1f;
    addBone(records.armature, "nose", "head")->y = 2.0f;
    records.install();
    CCArmature* armature = make("statue");
    CCBone* nose = armature->getBone("nose");
    const CCAffineTransform first = nose->nodeToArmatureTransform();

    for (int frame = 0; frame < 100; ++frame) {
        // Marking the head dirty on every frame sends its transform back through recomputation.
        armature->getBone("head")->setTransformDirty(true);
        step(armature);
    }
    expectSameTransform(nose->nodeToArmatureTransform(), first);
}

// The node shown on the bone takes the bone's colour multiplied by the pose colour. Here the pose
// alpha of 128 gives opacity 128, and the armature's opacity of 128 then makes it 128 * 128 / 255,
// which reads as 64.
TEST_F(BoneTest, TheRenderNodeTakesTheBonesColourTimesThePoseColour) {
    ArmatureRecords records("lamp");
    addDisplay(addBone(records.armature, "glow"));
    records.install();
    CCArmature* armature = make("lamp");
    CCBone* glow = armature->getBone("glow");
    CCNodeRGBA* node = CCNodeRGBA::create();
    showOnBone(glow, node);

    glow->getTweenData()->a = 128;
    glow->setColor(CCColor3B{255, 128, 0});
    EXPECT_EQ(node->getColor().r, 255);
    EXPECT_EQ(node->getColor().g, 128);
    EXPECT_EQ(node->getColor().b, 0);
    EXPECT_EQ(node->getOpacity(), 128);

    // The armature's opacity cascades through the bone, and the bone's own opacity counts too.
    armature->setOpacity(128);
    EXPECT_EQ(node->getOpacity(), 64);
    // A bone opacity of 0 makes the product 0, whatever the other factors are.
    glow->setOpacity(0);
    EXPECT_EQ(node->getOpacity(), 0);
}

// A second addChildBone with the same bone leaves the list at one entry; removeFromParent(false)
// takes the bone out and clears its parent.
TEST_F(BoneTest, AChildBoneIsAddedOnce) {
    CCBone* parent = CCBone::create("parent");
    CCBone* child = CCBone::create("child");
    parent->addChildBone(child);
    parent->addChildBone(child);
    ASSERT_NE(parent->getChildBones(), nullptr);
    EXPECT_EQ(parent->getChildBones()->count(), 1u);
    EXPECT_EQ(child->getParentBone(), parent);

    child->removeFromParent(false);
    EXPECT_EQ(parent->getChildBones()->count(), 0u);
    EXPECT_EQ(child->getParentBone(), nullptr);
}

// Removing with true also detaches the grandchild from its parent and empties the removed bone's
// own child list.
TEST_F(BoneTest, RemovingABoneRecursivelyDetachesItsDescendants) {
    CCBone* root = CCBone::create("root");
    CCBone* arm = CCBone::create("arm");
    CCBone* hand = CCBone::create("hand");
    root->addChildBone(arm);
    arm->addChildBone(hand);
    root->removeChildBone(arm, true);
    EXPECT_EQ(arm->getParentBone(), nullptr);
    EXPECT_EQ(hand->getParentBone(), nullptr);
    EXPECT_EQ(arm->getChildBones()->count(), 0u);
}

// A key's zOrder adds to the record's: back is 2 + 3 = 5 and front is 1 + 0 = 1. Before the
// movement plays, back shows only its record's 2.
TEST_F(BoneTest, KeyFramesSetTheZOrderOnTopOfTheBoneRecord) {
    ArmatureRecords records("stack", 0.3f);
    addBone(records.armature, "back")->zOrder = 2;
    addBone(records.armature, "front")->zOrder = 1;
    CCMovementData* swap = addMovement(records.animation, "swap", 10, 0, false);
    addKey(addTrack(swap, "back"), 0, 0.0f)->zOrder = 3;
    addKey(addTrack(swap, "front"), 0, 0.0f)->zOrder = 0;
    records.install();
    CCArmature* armature = make("stack");
    EXPECT_EQ(armature->getBone("back")->getZOrder(), 2);

    armature->getAnimation()->play("swap");
    step(armature);
    EXPECT_EQ(armature->getBone("back")->getZOrder(), 5);
    EXPECT_EQ(armature->getBone("front")->getZOrder(), 1);
    armature->sortAllChildren();
    // After sorting, back, which has the highest z order, is the armature's last child.
    EXPECT_EQ(armature->getChildren()->lastObject(), armature->getBone("back"));
}
