/*
 * Tests how a camera applies its look-at view to the model-view matrix and how a node uses its
 * camera when it transforms. A camera that is not dirty must leave the matrix untouched. A dirty
 * one multiplies in a freshly built look-at and then clears its flag. A node creates its camera on
 * first request and wraps the camera's view between translations to and from its anchor. The
 * fixture pushes an autorelease pool and starts the model-view at a translation of (5, 7), so any
 * multiply shows up against `start`.
 */
#include "engine/base/CCAffineTransform.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCMat4.h"
#include "engine/base/CCMatrixStack.h"
#include "engine/core/CCCamera.h"
#include "engine/core/CCNode.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

using namespace engine2d;

namespace {

// Copies the top of the model-view stack into a fresh matrix, so each check sees the stack as the
// last call left it.
CCMat4 currentModelView() {
    CCMat4 matrix{};
    ccGLGetMatrix(CC_GL_MODELVIEW, &matrix);
    return matrix;
}

// Checks all 16 elements, and the streamed index names the one that failed.
void expectMatrixNear(const CCMat4& actual, const CCMat4& expected, float tolerance) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.mat[i], expected.mat[i], tolerance) << "element " << i;
}

// Returns a times b in ccMat4Multiply's order, so product(start, view) is what multiplying a view
// into the current matrix should give.
CCMat4 product(const CCMat4& a, const CCMat4& b) {
    CCMat4 out{};
    ccMat4Multiply(&out, &a, &b);
    return out;
}

// Returns a translation in the x-y plane, with z fixed at 0.
CCMat4 translation(float x, float y) {
    CCMat4 out{};
    ccMat4Translation(&out, x, y, 0.0f);
    return out;
}

// The default camera view (eye just above the origin, looking down, y up), built apart from the camera.
CCMat4 defaultLookAt() {
    // The eye sits FLT_EPSILON above the centre rather than on it, because a look-at from a point
    // to itself has no direction.
    const CCVec3 eye{0.0f, 0.0f, FLT_EPSILON};
    const CCVec3 centre{0.0f, 0.0f, 0.0f};
    const CCVec3 up{0.0f, 1.0f, 0.0f};
    CCMat4 out{};
    ccMat4LookAt(&out, &eye, &centre, &up);
    return out;
}

// Each test starts from a known non-identity model-view and its own pool, which TearDown pops.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        CCPoolManager::sharedPoolManager()->push();
        ccGLMatrixMode(CC_GL_MODELVIEW);
        ccGLLoadIdentity();
        ccGLTranslatef(5.0f, 7.0f, 0.0f);  // something other than the identity to multiply into
        // Taken after the translation, so `start` is the expected matrix whenever the camera must
        // not change anything.
        start = currentModelView();
    }
    void TearDown() override {
        // Resets the stack first, so the next test's SetUp starts from the identity. Popping the
        // pool then releases anything the test autoreleased.
        ccGLLoadIdentity();
        CCPoolManager::sharedPoolManager()->pop();
    }

    CCMat4 start{};
};

}  // namespace

TEST_F(CameraTest, StartsCleanLookingDownAtTheOriginAndLocatesAsTheIdentity) {
    CCCamera* camera = new CCCamera();
    EXPECT_FALSE(camera->isDirty());
    EXPECT_EQ(camera->getEye().z, FLT_EPSILON);
    EXPECT_EQ(camera->getEye().x, 0.0f);
    EXPECT_EQ(camera->getCenter().z, 0.0f);
    EXPECT_EQ(camera->getUp().y, 1.0f);

    camera->locate();
    // A tolerance of zero: a clean camera must not multiply anything in, not even a near-identity
    // matrix.
    expectMatrixNear(currentModelView(), start, 0.0f);
    // The camera was made with new, so the test owns its only reference.
    camera->release();
}

TEST_F(CameraTest, ADirtyCameraRebuildsItsLookAtOnceAndMultipliesIt) {
    CCCamera* camera = new CCCamera();
    camera->setDirty(true);
    camera->locate();
    EXPECT_FALSE(camera->isDirty());
    // The view is rebuilt from the same eye, centre and up as defaultLookAt, so the two must agree
    // to float precision.
    expectMatrixNear(currentModelView(), product(start, defaultLookAt()), 1e-6f);
    // The defaults give (within the epsilon of the eye) the identity.
    expectMatrixNear(currentModelView(), start, 1e-5f);
    camera->release();
}

TEST_F(CameraTest, ANodeMakesItsCameraOnFirstRequestAndKeepsIt) {
    CCNode* node = CCNode::create();
    CCCamera* camera = node->getCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(node->getCamera(), camera);
    // One reference, the node's: the camera is not also left in the pool.
    EXPECT_EQ(camera->retainCount(), 1u);
}

TEST_F(CameraTest, TheTransformLocatesTheCameraAroundTheAnchor) {
    const struct {
        const char* name;
        CCPoint anchor;
    } cases[] = {{"zero anchor", CCPoint(0, 0)}, {"centre anchor", CCPoint(0.5f, 0.5f)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from the identity keeps `start` out of the expected product.
        ccGLLoadIdentity();
        CCNode* node = CCNode::create();
        node->setContentSize(CCSize(8, 6));
        node->setAnchorPoint(c.anchor);
        node->setPosition(CCPoint(10, 20));
        node->getCamera()->setDirty(true);

        node->transform();

        EXPECT_FALSE(node->getCamera()->isDirty());
        CCMat4 nodeMatrix{};
        ccMat4FromAffineTransform(node->nodeToParentTransform(), &nodeMatrix);
        const CCPoint anchor = node->getAnchorPointInPoints();
        // The expected matrix is node × T(anchor) × lookAt × T(−anchor), so the view turns about
        // the anchor. With an 8×6 size and a centre anchor, the anchor in points is (4, 3). With
        // the zero anchor both translations are the identity.
        const CCMat4 expected = product(product(product(nodeMatrix, translation(anchor.x, anchor.y)), defaultLookAt()),
                                        translation(-anchor.x, -anchor.y));
        expectMatrixNear(currentModelView(), expected, 1e-5f);
    }
}
