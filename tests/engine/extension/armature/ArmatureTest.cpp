/*
 * Checks how a CCArmature is built from records installed in the shared data manager and how it
 * behaves afterwards. Each test builds ArmatureRecords, adds bones, displays, movements, tracks
 * and keys with the fixture helpers, installs them, and then makes the armature by name. The cases
 * cover the default armature, unknown names, parents made before children, broken parent chains,
 * the starting pose, removing and reparenting bones, the offset point, child armatures and their
 * speed, self-nesting, and drawing a bone's display.
 */
#include "engine/base/CCConfiguration.h"
#include "engine/base/CCLog.h"
#include "engine/core/CCLayerColor.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/armature/CCArmatureDisplayData.h"
#include "engine/extension/armature/CCBone.h"
#include "engine/extension/armature/CCDecorativeDisplay.h"
#include "engine/extension/armature/CCDisplayManager.h"
#include "engine/extension/armature/CCTween.h"
#include "engine/graphics/ccGLStateCache.h"
#include "tests/engine/extension/armature/ArmatureFixture.h"
#include "tests/support/GLTestContext.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using namespace engine2d;
using namespace engine2d::extension;
using namespace armaturetest;

namespace {

using Pixel = std::array<std::uint8_t, 4>;

// Bone names in the order the bone dictionary yields them, which the tests compare with the order
// of creation.
std::vector<std::string> boneNames(CCArmature* armature) {
    std::vector<std::string> names;
    for (CCDictElement* element : *armature->getBoneDic()) names.emplace_back(element->getStrKey());
    return names;
}

using ArmatureTest = ArmatureFixture;

}  // namespace

TEST_F(ArmatureTest, AnEmptyNameGivesAnEmptyArmatureWithRecordsInTheManager) {
    CCArmature* armature = make("");
    ASSERT_NE(armature, nullptr);
    // An empty name yields the armature named "new_armature", whose data records are also
    // registered in the manager under that name.
    EXPECT_EQ(armature->getName(), "new_armature");
    EXPECT_EQ(armature->getBoneDic()->count(), 0u);
    CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
    EXPECT_EQ(manager->getArmatureData("new_armature"), armature->getArmatureData());
    ASSERT_NE(manager->getAnimationData("new_armature"), nullptr);
    EXPECT_EQ(manager->getAnimationData("new_armature"), armature->getAnimation()->getAnimationData());
    const CCBlendFunc blend = armature->getBlendFunc();
    EXPECT_EQ(blend.src, static_cast<std::uint32_t>(GL_ONE));
    EXPECT_EQ(blend.dst, static_cast<std::uint32_t>(GL_ONE_MINUS_SRC_ALPHA));
}

TEST_F(ArmatureTest, AnUnknownNameGivesNoArmature) {
    // Refusal writes exactly one log line, and that line names the unknown armature in quotes.
    LogCapture log;
    EXPECT_EQ(CCArmature::create("nobody"), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("'nobody'"), std::string::npos);
}

TEST_F(ArmatureTest, ParentsAreCreatedBeforeTheirChildrenWhateverTheDataOrder) {
    ArmatureRecords records("hero");
    // Children are added before their parents here, so the expected order body, arm, hand shows
    // that parents are created first, while hat keeps its place after them.
    addBone(records.armature, "hand", "arm");
    addBone(records.armature, "arm", "body");
    addBone(records.armature, "body");
    addBone(records.armature, "hat");
    records.install();
    CCArmature* armature = make("hero");

    EXPECT_EQ(boneNames(armature), (std::vector<std::string>{"body", "arm", "hand", "hat"}));
    EXPECT_EQ(armature->getBone("hand")->getParentBone(), armature->getBone("arm"));
    EXPECT_EQ(armature->getBone("arm")->getParentBone(), armature->getBone("body"));
    // Only body and hat lack a parent bone, so they alone make up the top list, in creation order.
    ASSERT_EQ(armature->getTopBoneList()->count(), 2u);
    EXPECT_EQ(armature->getTopBoneList()->objectAtIndex(0), armature->getBone("body"));
    EXPECT_EQ(armature->getTopBoneList()->objectAtIndex(1), armature->getBone("hat"));
    for (const std::string& name : boneNames(armature)) {
        EXPECT_EQ(armature->getBone(name)->getParent(), armature) << name;
        EXPECT_EQ(armature->getBone(name)->getArmature(), armature) << name;
    }
}

TEST_F(ArmatureTest, BrokenParentChainsLeaveBonesAtTheTop) {
    ArmatureRecords records("knot");
    // a and b name each other: b ends with no parent while a keeps b, so the loop is cut at one
    // bone; "self" and "orphan" also stay at the top, making three top bones (b, self, orphan).
    addBone(records.armature, "a", "b");
    addBone(records.armature, "b", "a");
    addBone(records.armature, "self", "self");
    addBone(records.armature, "orphan", "ghost");
    records.install();
    LogCapture log;
    CCArmature* armature = make("knot");
    ASSERT_NE(armature, nullptr);

    EXPECT_EQ(armature->getBoneDic()->count(), 4u);
    EXPECT_EQ(armature->getBone("b")->getParentBone(), nullptr);
    EXPECT_EQ(armature->getBone("a")->getParentBone(), armature->getBone("b"));
    EXPECT_EQ(armature->getBone("self")->getParentBone(), nullptr);
    EXPECT_EQ(armature->getBone("orphan")->getParentBone(), nullptr);
    EXPECT_EQ(armature->getTopBoneList()->count(), 3u);
    EXPECT_EQ(log.lines.size(), 3u);  // the loop, the bone that is its own parent, the missing parent
}

TEST_F(ArmatureTest, BonesStartAtTheFirstMovementsFirstKey) {
    ArmatureRecords records("hero");
    addDisplay(addBone(records.armature, "arm"));
    CCBoneData* hat = addBone(records.armature, "hat");
    addDisplay(hat);
    CCMovementData* idle = addMovement(records.animation, "idle", 10, 0, true);
    // Arm's first key in the first movement, "idle", places it at (12, 34); the key at 5 that
    // hides the display does not apply at the start.
    CCMovementBoneData* armTrack = addTrack(idle, "arm");
    addKey(armTrack, 0, 12.0f, 34.0f);
    addKey(armTrack, 5, 0.0f)->displayIndex = -1;
    CCMovementData* later = addMovement(records.animation, "later", 10, 0, true);
    addKey(addTrack(later, "hat"), 0, 99.0f);
    records.install();
    CCArmature* armature = make("hero");

    CCBone* arm = armature->getBone("arm");
    EXPECT_FLOAT_EQ(arm->getTweenData()->x, 12.0f);
    EXPECT_FLOAT_EQ(arm->getTweenData()->y, 34.0f);
    // The bone's transform already carries the tween's x right after creation, with no step taken.
    EXPECT_FLOAT_EQ(arm->nodeToArmatureTransform().tx, 12.0f);
    EXPECT_EQ(arm->getDisplayManager()->getCurrentDisplayIndex(), 0);
    // Hat has no track in "idle", so it starts hidden and at x 0, even though "later" holds a key
    // for it: only the first movement sets the starting pose.
    EXPECT_EQ(armature->getBone("hat")->getDisplayManager()->getCurrentDisplayIndex(), -1);
    EXPECT_FLOAT_EQ(armature->getBone("hat")->getTweenData()->x, 0.0f);
}

TEST_F(ArmatureTest, RemovingABoneTakesItOutOfEveryList) {
    ArmatureRecords records("hero");
    addBone(records.armature, "body");
    addBone(records.armature, "arm", "body");
    addBone(records.armature, "hand", "arm");
    records.install();
    CCArmature* armature = make("hero");
    CCBone* arm = armature->getBone("arm");
    CCBone* hand = armature->getBone("hand");
    // An extra reference keeps arm alive after removeBone; it is dropped at the end.
    arm->retain();

    // After the removal, hand stays under the armature but loses its parent bone, and body loses
    // its only child bone, so body and hand are the two children left.
    armature->removeBone(arm, true);
    EXPECT_EQ(armature->getBone("arm"), nullptr);
    EXPECT_EQ(arm->getParent(), nullptr);
    EXPECT_EQ(arm->getArmature(), nullptr);
    EXPECT_EQ(arm->getParentBone(), nullptr);
    EXPECT_EQ(hand->getParentBone(), nullptr);
    EXPECT_EQ(armature->getBone("body")->getChildBones()->count(), 0u);
    EXPECT_EQ(armature->getChildren()->count(), 2u);
    arm->release();
}

TEST_F(ArmatureTest, ChangingABonesParentMovesItBetweenBonesAndTheTopList) {
    ArmatureRecords records("hero");
    addBone(records.armature, "body");
    addBone(records.armature, "hat", "body");
    addBone(records.armature, "stand");
    records.install();
    CCArmature* armature = make("hero");
    CCBone* hat = armature->getBone("hat");

    armature->changeBoneParent(hat, "stand");
    EXPECT_EQ(hat->getParentBone(), armature->getBone("stand"));
    EXPECT_EQ(armature->getBone("body")->getChildBones()->count(), 0u);

    // An unknown parent name puts the bone at the top with no parent bone.
    armature->changeBoneParent(hat, "nowhere");
    EXPECT_EQ(hat->getParentBone(), nullptr);
    EXPECT_TRUE(armature->getTopBoneList()->containsObject(hat));
    // Asking again for the same unknown parent leaves one entry for hat: body, stand and hat make
    // the three top bones.
    armature->changeBoneParent(hat, "nowhere");
    EXPECT_EQ(armature->getTopBoneList()->count(), 3u);

    // Giving the bone a parent again takes it off the top list.
    armature->changeBoneParent(hat, "body");
    EXPECT_EQ(hat->getParentBone(), armature->getBone("body"));
    EXPECT_FALSE(armature->getTopBoneList()->containsObject(hat));
}

TEST_F(ArmatureTest, TheOffsetPointKeepsTheSkeletonsOriginAtTheNodesPosition) {
    ArmatureRecords records("frame");
    addDisplay(addBone(records.armature, "low"));
    addDisplay(addBone(records.armature, "high"));
    records.install();
    CCArmature* armature = make("frame");
    CCNode* low = CCNode::create();
    low->setContentSize(CCSize(10, 10));
    low->setPosition(-50.0f, -20.0f);
    CCNode* high = CCNode::create();
    high->setContentSize(CCSize(10, 10));
    high->setPosition(40.0f, 70.0f);
    showOnBone(armature->getBone("low"), low);
    // The two 10 x 10 nodes span x from -50 to 50 and y from -20 to 80 in the armature's space.
    showOnBone(armature->getBone("high"), high);

    // That box gives a 100 x 100 size; the offset point (50, 20) is the negated lower-left corner,
    // and the anchor (50/100, 20/100) = (0.5, 0.2) puts the skeleton's origin at the node's
    // position.
    armature->updateOffsetPoint();
    EXPECT_FLOAT_EQ(armature->getContentSize().width, 100.0f);
    EXPECT_FLOAT_EQ(armature->getContentSize().height, 100.0f);
    EXPECT_FLOAT_EQ(armature->getOffsetPoint().x, 50.0f);
    EXPECT_FLOAT_EQ(armature->getOffsetPoint().y, 20.0f);
    EXPECT_FLOAT_EQ(armature->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(armature->getAnchorPoint().y, 0.2f);

    armature->setPosition(200.0f, 100.0f);
    armature->setScale(2.0f);
    const CCAffineTransform t = armature->nodeToParentTransform();
    // With the anchor at the origin, the translation equals the set position (200, 100) even at
    // scale 2.
    EXPECT_FLOAT_EQ(t.tx, 200.0f);
    EXPECT_FLOAT_EQ(t.ty, 100.0f);
    EXPECT_FLOAT_EQ(t.a, 2.0f);
    // Setting the position and scale marks the transform dirty; a step clears the mark.
    EXPECT_TRUE(armature->isTransformDirty());
    step(armature);
    EXPECT_FALSE(armature->isTransformDirty());
}

TEST_F(ArmatureTest, AChildArmatureHangsUnderTheBoneThatShowsItAndFollowsItsSpeed) {
    ArmatureRecords gem("gem");
    addBone(gem.armature, "facet");
    CCMovementData* shine = addMovement(gem.animation, "shine", 10, 0, true);
    CCMovementBoneData* facetTrack = addTrack(shine, "facet");
    addKey(facetTrack, 0, 0.0f);
    addKey(facetTrack, 10, 10.0f);
    gem.install();

    ArmatureRecords ring("ring");
    auto* display = new CCArmatureDisplayData();
    display->displayName = "gem";
    addDisplay(addBone(ring.armature, "setting"), display);
    display->release();
    // Ring's "setting" bone shows the "gem" armature and holds it at (100, 50) during "hold".
    CCMovementData* hold = addMovement(ring.animation, "hold", 10, 0, true);
    addKey(addTrack(hold, "setting"), 0, 100.0f, 50.0f);
    ring.install();

    CCArmature* armature = make("ring");
    CCBone* setting = armature->getBone("setting");
    CCArmature* child = setting->getChildArmature();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->getParentBone(), setting);
    // Facet's parent bone is the ring's setting, so the child armature has no top bones of its
    // own.
    EXPECT_EQ(child->getTopBoneList()->count(), 0u);
    CCBone* facet = child->getBone("facet");
    EXPECT_EQ(facet->getParentBone(), setting);
    EXPECT_EQ(facet->getArmature(), child);

    armature->getAnimation()->setSpeedScale(2.0f);
    // The parent's speed scale reaches the child as its process scale, while the child's own speed
    // scale stays at 1.
    EXPECT_FLOAT_EQ(child->getAnimation()->getProcessScale(), 2.0f);
    EXPECT_FLOAT_EQ(child->getAnimation()->getSpeedScale(), 1.0f);

    // The child moves in the armature's space, under its bone.
    child->getAnimation()->play("shine");
    armature->getAnimation()->play("hold");
    step(armature, 3);
    // The child's tweens keep the speed of the child's own play.
    EXPECT_FLOAT_EQ(facet->getTweenData()->x, 2.0f);
    const CCAffineTransform t = facet->nodeToArmatureTransform();
    // The facet's place in the ring's space is the setting's (100, 50) plus the facet's own x of
    // 2: (102, 50).
    EXPECT_FLOAT_EQ(t.tx, 102.0f);
    EXPECT_FLOAT_EQ(t.ty, 50.0f);
}

TEST_F(ArmatureTest, AnArmatureCannotShowItselfInsideItself) {
    ArmatureRecords records("mirror");
    auto* display = new CCArmatureDisplayData();
    display->displayName = "mirror";
    addDisplay(addBone(records.armature, "glass"), display);
    display->release();
    records.install();
    LogCapture log;
    CCArmature* armature = make("mirror");
    ASSERT_NE(armature, nullptr);
    // A display naming the armature itself is refused with one log line, and the bone gets no
    // child armature.
    EXPECT_EQ(armature->getBone("glass")->getChildArmature(), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(ArmatureTest, TheDrawShowsABoneDisplayThatDrawsItself) {
    const auto& gl = testsupport::GLTestContext::shared();
    gl.resetToPixelProjection();
    CCConfiguration::sharedConfiguration()->gatherGPUInfo();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    ArmatureRecords records("sign");
    addDisplay(addBone(records.armature, "board"));
    CCMovementData* hang = addMovement(records.animation, "hang", 10, 0, true);
    addKey(addTrack(hang, "board"), 0, 0.0f);
    records.install();
    CCArmature* armature = make("sign");
    CCLayerColor* red = CCLayerColor::create(CCColor4B{255, 0, 0, 255}, 8, 8);
    // With the armature at (20, 10), the 8 x 8 layer covers pixels 24 to 31 across and 14 to 21 up
    // on the surface.
    red->setPosition(4.0f, 4.0f);  // in the armature's space
    armature->setColor(CCColor3B{255, 0, 0});  // a display shown takes the bone's colour
    showOnBone(armature->getBone("board"), red);
    armature->setPosition(20.0f, 10.0f);

    armature->visit();
    // (27, 17) lies inside the red square; (22, 17) lies left of it and (33, 17) right of it, so
    // both stay black.
    EXPECT_EQ(gl.readPixel(27, 17), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(gl.readPixel(22, 17), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(gl.readPixel(33, 17), (Pixel{0, 0, 0, 255}));

    // An invisible armature draws nothing at all.
    glClear(GL_COLOR_BUFFER_BIT);
    armature->setVisible(false);
    armature->visit();
    EXPECT_EQ(gl.readPixel(27, 17), (Pixel{0, 0, 0, 255}));
}
