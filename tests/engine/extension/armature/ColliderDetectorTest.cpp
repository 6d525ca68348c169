// Collider detectors over a Chipmunk space of the test's own: contours become sensor shapes
// only once the armature has a body, they are in the space exactly while their display is
// shown, they follow their bone, and they are freed with their detector.

#include "engine/base/CCAutoreleasePool.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/armature/CCBone.h"
#include "engine/extension/armature/CCColliderDetector.h"
#include "engine/extension/armature/CCContourData.h"
#include "engine/extension/armature/CCDecorativeDisplay.h"
#include "engine/extension/armature/CCDisplayManager.h"
#include "engine/extension/armature/CCTextureData.h"
#include "engine/extension/armature/ColliderBody.h"
#include "tests/engine/extension/armature/ArmatureSheetFixture.h"

#include <chipmunk/chipmunk.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine2d;
using namespace engine2d::extension;
using namespace armaturetest;

namespace {

// A triangle and a square around the image's pivot, as an export draws them (clockwise).
const std::vector<CCPoint> kTriangle = {{-4.0f, -4.0f}, {0.0f, 4.0f}, {4.0f, -4.0f}};
const std::vector<CCPoint> kSquare = {{-2.0f, -2.0f}, {-2.0f, 2.0f}, {2.0f, 2.0f}, {2.0f, -2.0f}};

void addContour(CCTextureData* texture, const std::vector<CCPoint>& vertices) {
    auto* contour = new CCContourData();
    for (const CCPoint& vertex : vertices) contour->addVertex(vertex);
    texture->addContourData(contour);
    contour->release();
}

// Every shape now in the space.
std::vector<cpShape*> shapesIn(cpSpace* space) {
    std::vector<cpShape*> shapes;
    cpSpaceEachShape(
        space, [](cpShape* shape, void* data) { static_cast<std::vector<cpShape*>*>(data)->push_back(shape); },
        &shapes);
    return shapes;
}

std::vector<cpShape*> shapesOf(CCColliderDetector* detector) {
    std::vector<cpShape*> shapes;
    for (CCObject* object : *detector->getColliderBodyList()) {
        if (cpShape* shape = static_cast<ColliderBody*>(object)->getShape()) shapes.push_back(shape);
    }
    return shapes;
}

class ColliderDetectorTest : public ArmatureSheetFixture {
protected:
    void SetUp() override {
        ArmatureSheetFixture::SetUp();
        space = cpSpaceNew();
        body = cpSpaceAddBody(space, cpBodyNewKinematic());

        auto* texture = new CCTextureData();
        texture->name = "red";
        addContour(texture, kTriangle);
        addContour(texture, kSquare);
        CCArmatureDataManager::sharedArmatureDataManager()->addTextureData("red", texture);
        texture->release();
    }

    void TearDown() override {
        // Armatures go first: their detectors take their shapes out of the space.
        ArmatureSheetFixture::TearDown();
        EXPECT_TRUE(shapesIn(space).empty());
        cpSpaceRemoveBody(space, body);
        cpBodyFree(body);
        cpSpaceFree(space);
    }

    // Bone "hit" shows "red" (with contours) then "green" (without); bone "other" shows "red"
    // too, and stands at (x, y).
    CCArmature* makeFighter(float x = 20.0f, float y = 10.0f) {
        ArmatureRecords records("fighter", 0.3f);
        CCBoneData* hit = addBone(records.armature, "hit");
        addSpriteDisplay(hit, "red.png");
        addSpriteDisplay(hit, "green.png");
        addSpriteDisplay(hit, "red");
        addSpriteDisplay(addBone(records.armature, "other"), "red");
        CCMovementData* still = addMovement(records.animation, "still", 10, 0, true);
        addKey(addTrack(still, "hit"), 0, x, y);
        addKey(addTrack(still, "other"), 0, 40.0f, 40.0f);
        records.install();
        return make("fighter");
    }

    static CCColliderDetector* detectorOf(CCArmature* armature, const char* bone, int index) {
        return armature->getBone(bone)->getDisplayManager()->getDecorativeDisplayByIndex(index)->getColliderDetector();
    }

    cpSpace* space = nullptr;
    cpBody* body = nullptr;
};

}  // namespace

TEST_F(ColliderDetectorTest, ImagesWithContoursGetADetectorWithOneBodyPerContour) {
    CCArmature* armature = makeFighter();
    CCColliderDetector* shown = detectorOf(armature, "hit", 0);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getColliderBodyList()->count(), 2u);
    EXPECT_EQ(shown->getBone(), armature->getBone("hit"));
    EXPECT_EQ(detectorOf(armature, "hit", 1), nullptr);  // green has no texture record
    CCColliderDetector* hidden = detectorOf(armature, "hit", 2);
    ASSERT_NE(hidden, nullptr);
    EXPECT_NE(hidden, shown);  // each display has its own

    // Without a body there are no shapes; activation only follows the current display.
    EXPECT_TRUE(shown->getActive());
    EXPECT_FALSE(hidden->getActive());
    EXPECT_TRUE(shapesOf(shown).empty());
    armature->getBone("hit")->changeDisplayByIndex(2, false);
    EXPECT_FALSE(shown->getActive());
    EXPECT_TRUE(hidden->getActive());
    EXPECT_TRUE(shapesIn(space).empty());
}

TEST_F(ColliderDetectorTest, ABodyGivesSensorShapesOfTheReversedContoursOnlyTheShownOnesInTheSpace) {
    CCArmature* armature = makeFighter();
    armature->setBody(body);
    EXPECT_EQ(armature->getBody(), body);
    EXPECT_EQ(cpBodyGetUserData(body), armature);

    CCColliderDetector* shown = detectorOf(armature, "hit", 0);
    const std::vector<cpShape*> shapes = shapesOf(shown);
    ASSERT_EQ(shapes.size(), 2u);
    const std::vector<CCPoint>* contours[] = {&kTriangle, &kSquare};
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        EXPECT_TRUE(cpShapeGetSensor(shapes[i]));
        EXPECT_EQ(cpShapeGetUserData(shapes[i]), armature->getBone("hit"));
        EXPECT_EQ(cpShapeGetBody(shapes[i]), body);
        const std::vector<CCPoint>& contour = *contours[i];
        ASSERT_EQ(cpPolyShapeGetCount(shapes[i]), static_cast<int>(contour.size()));
        for (std::size_t v = 0; v < contour.size(); ++v) {
            const cpVect vertex = cpPolyShapeGetVert(shapes[i], static_cast<int>(v));
            EXPECT_DOUBLE_EQ(vertex.x, contour[contour.size() - 1 - v].x);
            EXPECT_DOUBLE_EQ(vertex.y, contour[contour.size() - 1 - v].y);
        }
        EXPECT_TRUE(cpSpaceContainsShape(space, shapes[i]));
    }

    // The hidden red display of "hit" has shapes outside the space; "other" shows red.
    CCColliderDetector* hidden = detectorOf(armature, "hit", 2);
    EXPECT_EQ(shapesOf(hidden).size(), 2u);
    for (cpShape* shape : shapesOf(hidden)) EXPECT_FALSE(cpSpaceContainsShape(space, shape));
    EXPECT_EQ(shapesIn(space).size(), 4u);

    // Display changes move shapes in and out without adding any twice.
    CCBone* hit = armature->getBone("hit");
    hit->changeDisplayByIndex(2, false);
    for (cpShape* shape : shapesOf(hidden)) EXPECT_TRUE(cpSpaceContainsShape(space, shape));
    for (cpShape* shape : shapes) EXPECT_FALSE(cpSpaceContainsShape(space, shape));
    hit->changeDisplayByIndex(1, false);
    EXPECT_EQ(shapesIn(space).size(), 2u);  // only "other"
    hit->changeDisplayByIndex(0, false);
    hit->changeDisplayByIndex(0, false);
    shown->setActive(true);  // already active: nothing
    EXPECT_EQ(shapesIn(space).size(), 4u);

    // Taking the body away frees the shapes; the space keeps none.
    armature->setBody(nullptr);
    EXPECT_TRUE(shapesOf(shown).empty());
    EXPECT_TRUE(shapesIn(space).empty());
    EXPECT_EQ(cpBodyGetUserData(body), nullptr);
}

TEST_F(ColliderDetectorTest, ShapesFollowTheirBoneWhenItMoves) {
    CCArmature* armature = makeFighter(20.0f, 10.0f);
    armature->setBody(body);
    CCColliderDetector* shown = detectorOf(armature, "hit", 0);
    ASSERT_EQ(shapesOf(shown).size(), 2u);
    cpShape* triangle = shapesOf(shown)[0];

    // The contour around the pivot, which sits on the bone.
    auto hasVertex = [&](cpShape* shape, double x, double y) {
        for (int i = 0; i < cpPolyShapeGetCount(shape); ++i) {
            const cpVect v = cpPolyShapeGetVert(shape, i);
            if (std::abs(v.x - x) < 1e-4 && std::abs(v.y - y) < 1e-4) return true;
        }
        return false;
    };
    // Shapes move in updates in which their bone or the armature moved.
    armature->getBone("hit")->setTransformDirty(true);
    step(armature);
    EXPECT_EQ(cpPolyShapeGetCount(triangle), 3);
    EXPECT_TRUE(hasVertex(triangle, 16.0, 6.0));
    EXPECT_TRUE(hasVertex(triangle, 20.0, 14.0));
    EXPECT_TRUE(hasVertex(triangle, 24.0, 6.0));

    // Queries see the new place at once, before any step of the space.
    cpPointQueryInfo info;
    EXPECT_LT(cpShapePointQuery(triangle, cpv(20.0, 8.0), &info), 0.0);
    const cpBB bounds = cpShapeGetBB(triangle);
    EXPECT_DOUBLE_EQ(bounds.l, 16.0);
    EXPECT_DOUBLE_EQ(bounds.t, 14.0);

    // Moving the armature's node moves them too, from the update after the frame that drew it.
    armature->setPosition(CCPoint(100.0f, 0.0f));
    drawFrame(armature);
    step(armature);
    EXPECT_TRUE(hasVertex(triangle, 120.0, 14.0));
    cpSpaceStep(space, 1.0 / 60);  // a step over the moved sensors is fine
}

TEST_F(ColliderDetectorTest, ABodyWithoutASpaceGetsShapesThatJoinNoSpace) {
    cpBody* loose = cpBodyNewKinematic();
    {
        CCPoolManager::sharedPoolManager()->push();
        CCArmature* armature = makeFighter();
        armature->setBody(loose);
        CCColliderDetector* shown = detectorOf(armature, "hit", 0);
        EXPECT_EQ(shapesOf(shown).size(), 2u);
        armature->getBone("hit")->setTransformDirty(true);
        step(armature);
        armature->getBone("hit")->changeDisplayByIndex(2, false);
        for (cpShape* shape : shapesOf(shown)) EXPECT_EQ(cpShapeGetSpace(shape), nullptr);

        // Another body: the old shapes go, new ones come.
        armature->setBody(body);
        EXPECT_EQ(cpBodyGetUserData(loose), nullptr);
        EXPECT_EQ(shapesIn(space).size(), 4u);
        forget(armature);
        CCPoolManager::sharedPoolManager()->pop();  // frees it, with its detectors and their shapes
    }
    EXPECT_TRUE(shapesIn(space).empty());
    cpBodyFree(loose);
}

TEST_F(ColliderDetectorTest, ContoursTooSmallForAPolygonGetNoShape) {
    CCColliderDetector* detector = CCColliderDetector::create();
    auto* line = new CCContourData();
    line->addVertex(CCPoint(0.0f, 0.0f));
    line->addVertex(CCPoint(4.0f, 0.0f));
    detector->addContourData(line);
    line->release();
    auto* square = new CCContourData();
    for (const CCPoint& vertex : kSquare) square->addVertex(vertex);
    detector->addContourData(square);
    square->release();
    detector->addContourDataList(nullptr);
    ASSERT_EQ(detector->getColliderBodyList()->count(), 2u);

    detector->setActive(true);
    detector->setBody(body);
    EXPECT_EQ(shapesOf(detector).size(), 1u);
    EXPECT_EQ(shapesIn(space).size(), 1u);
    // A transform that squashes the contour flat keeps the last outline.
    detector->updateTransform(CCAffineTransform{1.0f, 0.0f, 0.0f, 0.0f, 5.0f, 5.0f});
    EXPECT_EQ(cpPolyShapeGetCount(shapesOf(detector)[0]), 4);
    detector->setBody(nullptr);
    EXPECT_TRUE(shapesIn(space).empty());
}
