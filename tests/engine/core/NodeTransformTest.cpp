/*
 * Checks the transform CCNode builds from position, anchor, size, scale, rotation and skew, along
 * with its inverse, the world-space conversions, the bounding box, the modelview matrix that visit
 * leaves for drawing, and the opacity and colour cascade of CCNodeRGBA. One table-driven test
 * feeds each Placement through the setters and compares nodeToParentTransform with a matrix worked
 * out by hand. The other tests build small trees and compare the results of related calls. Nodes
 * come from create(), and the pool the fixture pops after each test takes care of them.
 */
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCMatrixStack.h"
#include "engine/core/CCNode.h"
#include "engine/core/CCNodeRGBA.h"
#include "tests/engine/core/NodeProbe.h"
#include "tests/support/TransformExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine2d;

namespace {

// Absolute slack for each float in a matrix or point. The world-space round trips use a looser
// 1e-3, because three transforms and an inverse add up more error.
constexpr float kTransformTolerance = 1e-4f;

class NodeTransformTest : public ::testing::Test {
protected:
    // Pops the autorelease pool, so the nodes a test made with create() are let go before the next
    // test.
    void TearDown() override { CCPoolManager::sharedPoolManager()->pop(); }
};

// One row of the table: the setter inputs for a fresh node and the matrix expected back, written
// as {a, b, c, d, tx, ty}.
struct Placement {
    const char* name;
    CCPoint position;
    CCPoint anchor;
    CCSize size;
    float scale;
    float rotationX;
    float rotationY;
    float skewX;
    // When true, the expected tx, ty include the anchor offset added back unscaled.
    bool ignoreAnchor;
    CCAffineTransform expected;
};

// Compares each of the six components within kTransformTolerance.
void expectTransform(const CCAffineTransform& actual, const CCAffineTransform& expected) {
    testsupport::expectTransformNear(actual, expected, kTransformTolerance);
}

// Seen from the parent: positive rotation turns clockwise, rotation x turns the vertical axis,
// rotation y the horizontal one; the anchor offset is added unscaled and taken away scaled.
const Placement kPlacements[] = {
    {"anchored, scale 2", {100, 50}, {0.5f, 0.5f}, {20, 10}, 2, 0, 0, 0, false, {2, 0, 0, 2, 80, 40}},
    {"anchored, scale 1", {100, 50}, {0.5f, 0.5f}, {20, 10}, 1, 0, 0, 0, false, {1, 0, 0, 1, 90, 45}},
    {"anchor ignored, scale 1", {100, 50}, {0.5f, 0.5f}, {20, 10}, 1, 0, 0, 0, true, {1, 0, 0, 1, 100, 50}},
    {"anchor ignored, scale 2", {100, 50}, {0.5f, 0.5f}, {20, 10}, 2, 0, 0, 0, true, {2, 0, 0, 2, 90, 45}},
    {"rotation 90", {10, 20}, {0, 0}, {20, 10}, 1, 90, 90, 0, false, {0, -1, 1, 0, 10, 20}},
    {"rotation x 30 only", {0, 0}, {0, 0}, {20, 10}, 1, 30, 0, 0, false, {1, 0, 0.5f, 0.8660254f, 0, 0}},
    {"skew x 45", {5, 6}, {0, 0}, {20, 10}, 1, 0, 0, 45, false, {1, 0, 1, 1, 5, 6}},
    {"skew x 45, anchored", {0, 0}, {0.5f, 0.5f}, {20, 10}, 1, 0, 0, 45, false, {1, 0, 1, 1, -15, -5}},
};

}  // namespace

TEST_F(NodeTransformTest, NodeToParentTransformFollowsThePlacement) {
    // Each row gets its own node, so no setting from an earlier row carries into the next one.
    // SCOPED_TRACE names the row that fails.
    for (const Placement& p : kPlacements) {
        SCOPED_TRACE(p.name);
        CCNode* node = CCNode::create();
        node->setPosition(p.position);
        node->setContentSize(p.size);
        node->setAnchorPoint(p.anchor);
        node->setScale(p.scale);
        node->setRotationX(p.rotationX);
        node->setRotationY(p.rotationY);
        node->setSkewX(p.skewX);
        node->setIgnoreAnchorPointForPosition(p.ignoreAnchor);
        expectTransform(node->nodeToParentTransform(), p.expected);
    }
}

// Whatever the scale and rotation, the anchor in the node's own points, (10, 5) for a 20 x 10 node
// at anchor 0.5, must land exactly on the position (100, 50). The 37 degree angle keeps every
// rotation term non-zero.
TEST_F(NodeTransformTest, AnchorLandsOnThePosition) {
    CCNode* node = CCNode::create();
    node->setPosition(CCPoint(100, 50));
    node->setContentSize(CCSize(20, 10));
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    node->setScale(2);
    node->setRotation(37);
    const CCPoint anchor =
        CCPointApplyAffineTransform(node->getAnchorPointInPoints(), node->nodeToParentTransform());
    EXPECT_NEAR(anchor.x, 100, kTransformTolerance);
    EXPECT_NEAR(anchor.y, 50, kTransformTolerance);
}

// Each level has a different transform: translate and scale at the root, rotation with an
// off-centre anchor in the middle, skew and uneven scale at the leaf. An error at any one level,
// or in the order they are applied, shows up here.
TEST_F(NodeTransformTest, ConversionsToAndFromWorldSpaceAreInverse) {
    CCNode* root = CCNode::create();
    CCNode* middle = CCNode::create();
    CCNode* leaf = CCNode::create();
    root->addChild(middle);
    middle->addChild(leaf);
    root->setPosition(CCPoint(30, -12));
    root->setScale(1.5f);
    middle->setRotation(33);
    middle->setContentSize(CCSize(40, 20));
    middle->setAnchorPoint(CCPoint(0.25f, 0.75f));
    leaf->setSkewY(12);
    leaf->setScaleX(0.5f);
    leaf->setPosition(CCPoint(7, 9));

    // The sample points are the origin, a point with a negative coordinate and one outside any
    // content size. Going to world space and back must return each one within 1e-3.
    for (const CCPoint p : {CCPoint(0, 0), CCPoint(3, -4), CCPoint(120, 80)}) {
        const CCPoint world = leaf->convertToWorldSpace(p);
        const CCPoint back = leaf->convertToNodeSpace(world);
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
    // The leaf's own transform applies first, the root's last.
    const CCPoint viaParents = CCPointApplyAffineTransform(
        CCPointApplyAffineTransform(CCPointApplyAffineTransform(CCPointZero, leaf->nodeToParentTransform()),
                                    middle->nodeToParentTransform()),
        root->nodeToParentTransform());
    // Must match the hand-chained product of the three nodeToParentTransform results above.
    const CCPoint origin = leaf->convertToWorldSpace(CCPointZero);
    EXPECT_NEAR(origin.x, viaParents.x, 1e-3f);
    EXPECT_NEAR(origin.y, viaParents.y, 1e-3f);
}

// With no anchor set, the expected box follows a -90 degree turn that maps (x, y) to (10 - y, 10 +
// x). The corners (0,0), (2,0), (0,1), (2,1) land on (10,10), (10,12), (9,10), (9,12), so the box
// spans x 9-10 and y 10-12.
TEST_F(NodeTransformTest, BoundingBoxIsTheTransformedContentInTheParent) {
    CCNode* node = CCNode::create();
    node->setContentSize(CCSize(2, 1));
    node->setPosition(CCPoint(10, 10));
    node->setRotation(-90);  // counter-clockwise
    const CCRect box = node->boundingBox();
    EXPECT_NEAR(box.origin.x, 9, kTransformTolerance);
    EXPECT_NEAR(box.origin.y, 10, kTransformTolerance);
    EXPECT_NEAR(box.size.width, 1, kTransformTolerance);
    EXPECT_NEAR(box.size.height, 2, kTransformTolerance);
}

// The first nodeToParentTransform folds the extra translation in, giving tx = 1 + 100, and caches
// the result. setPositionY then forces a fresh computation that no longer includes it, so tx drops
// back to 1.
TEST_F(NodeTransformTest, AdditionalTransformAppliesUntilTheNextRecomputation) {
    CCNode* node = CCNode::create();
    node->setPosition(CCPoint(1, 2));
    node->setAdditionalTransform(CCAffineTransformMake(1, 0, 0, 1, 100, 0));
    expectTransform(node->nodeToParentTransform(), {1, 0, 0, 1, 101, 2});
    expectTransform(node->nodeToParentTransform(), {1, 0, 0, 1, 101, 2});  // cached
    node->setPositionY(3);
    expectTransform(node->nodeToParentTransform(), {1, 0, 0, 1, 1, 3});
}

// After the extra scale, the forward transform is x' = 2(x + 4) = 2x + 8. parentToNodeTransform
// still returns the inverse cached before that. worldToNodeTransform inverts the current forward
// chain, giving x = 0.5x' - 4.
TEST_F(NodeTransformTest, InverseIsCachedSeparately) {
    CCNode* node = CCNode::create();
    node->setPosition(CCPoint(4, 0));
    expectTransform(node->parentToNodeTransform(), {1, 0, 0, 1, -4, 0});
    // The additional transform leaves the inverse cache as it was.
    node->setAdditionalTransform(CCAffineTransformMake(2, 0, 0, 2, 0, 0));
    expectTransform(node->parentToNodeTransform(), {1, 0, 0, 1, -4, 0});
    expectTransform(node->worldToNodeTransform(), {0.5f, 0, 0, 0.5f, -4, 0});
}

// Saves the caller's modelview and starts from identity, so the matrix seen while the child draws
// holds only the two nodes' contributions. The final pop restores the caller's matrix.
TEST_F(NodeTransformTest, VisitMultipliesTheTransformAndVertexZIntoTheModelView) {
    ccGLMatrixMode(CC_GL_MODELVIEW);
    ccGLPushMatrix();
    ccGLLoadIdentity();
    testsupport::NodeProbe* parent = testsupport::NodeProbe::create(nullptr, "parent");
    testsupport::NodeProbe* child = testsupport::NodeProbe::create(nullptr, "child");
    parent->addChild(child);
    parent->setPosition(CCPoint(10, 20));
    child->setPosition(CCPoint(1, 2));
    child->setScale(3);
    child->setVertexZ(-5);
    CCMat4 seen{};
    // Captures the modelview at the moment the child draws, after visit has applied both the
    // parent's and the child's transforms.
    child->onDraw = [&seen](testsupport::NodeProbe*) { ccGLGetMatrix(CC_GL_MODELVIEW, &seen); };
    parent->visit();
    // Column-major layout: mat[0] is the x scale 3, mat[12] and mat[13] are the summed
    // translations 10 + 1 and 20 + 2, and mat[14] is the child's vertexZ.
    EXPECT_FLOAT_EQ(seen.mat[0], 3);
    EXPECT_FLOAT_EQ(seen.mat[12], 11);
    EXPECT_FLOAT_EQ(seen.mat[13], 22);
    EXPECT_FLOAT_EQ(seen.mat[14], -5);

    CCMat4 after{};
    ccGLGetMatrix(CC_GL_MODELVIEW, &after);
    EXPECT_FLOAT_EQ(after.mat[12], 0);  // every push was popped
    ccGLPopMatrix();
}

// While the parent cascades, the displayed opacity is the child's own opacity scaled by the
// parent's: 200 * 128 / 255 = 100.39, kept as 100. Once the parent stops cascading, the child's
// next setOpacity shows 200 unchanged, so the parent's flag decides whether its value is passed
// down.
TEST_F(NodeTransformTest, OpacityCascadesOnlyThroughCascadingNodes) {
    CCNodeRGBA* parent = CCNodeRGBA::create();
    CCNodeRGBA* child = CCNodeRGBA::create();
    parent->addChild(child);
    parent->setCascadeOpacityEnabled(true);
    child->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);  // switching the flag recomputes nothing

    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    // The parent changes only what is displayed; the child's own opacity stays at 255.
    EXPECT_EQ(child->getOpacity(), 255);
    child->setOpacity(200);
    EXPECT_EQ(child->getDisplayedOpacity(), 100);  // 200 * 128 / 255, truncated

    parent->setCascadeOpacityEnabled(false);
    child->setOpacity(200);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
}

// Each channel multiplies separately: with the parent at (128, 255, 10), the child's (255, 100, 0)
// shows as (128, 100, 0). The grandchild is scaled by the child's displayed colour, not the
// parent's, which is why its green is 200 * 100 / 255 = 78.4, kept as 78. A plain CCNode sits
// among the parent's children, and the cascade must still reach the RGBA child beside it.
TEST_F(NodeTransformTest, ColourCascadesPerChannelThroughPlainNodesToo) {
    CCNodeRGBA* parent = CCNodeRGBA::create();
    CCNode* plain = CCNode::create();
    CCNodeRGBA* child = CCNodeRGBA::create();
    CCNodeRGBA* grandchild = CCNodeRGBA::create();
    parent->addChild(plain);
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setCascadeColorEnabled(true);
    child->setCascadeColorEnabled(true);
    child->setColor(CCColor3B{255, 100, 0});
    grandchild->setColor(CCColor3B{200, 200, 200});  // its own flag is off: no parent factor

    parent->setColor(CCColor3B{128, 255, 10});
    EXPECT_EQ(child->getDisplayedColor().r, 128);
    EXPECT_EQ(child->getDisplayedColor().g, 100);
    EXPECT_EQ(child->getDisplayedColor().b, 0);
    EXPECT_EQ(child->getColor().r, 255);
    // The cascade reaches the grandchild's displayed colour even though its own flag is off.
    EXPECT_EQ(grandchild->getDisplayedColor().r, 100);  // 200 * 128 / 255
    EXPECT_EQ(grandchild->getDisplayedColor().g, 78);   // 200 * 100 / 255
    EXPECT_EQ(grandchild->getDisplayedColor().b, 0);
}

// Asking a CCNodeRGBA to premultiply opacity into its colour is expected to do nothing: the flag
// reads back false.
TEST_F(NodeTransformTest, RGBANodeIgnoresOpacityModifiesRGB) {
    CCNodeRGBA* node = CCNodeRGBA::create();
    node->setOpacityModifyRGB(true);
    EXPECT_FALSE(node->isOpacityModifyRGB());
}
