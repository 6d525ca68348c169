/*
 * Checks the plain armature data records without any manager. It covers their defaults and
 * CCBaseData's subtract, which turns two keys into a change record. It also covers the int colour
 * channels and their byte conversion, and CCFrameData's copy. Finally it checks how container
 * records keep, replace, empty and refuse their reference-counted children. Each test builds
 * records directly and reads their public fields.
 */
#include "engine/extension/armature/CCAnimationData.h"
#include "engine/extension/armature/CCArmatureData.h"
#include "engine/extension/armature/CCArmatureDisplayData.h"
#include "engine/extension/armature/CCBoneData.h"
#include "engine/extension/armature/CCContourData.h"
#include "engine/extension/armature/CCContourVertex2.h"
#include "engine/extension/armature/CCFrameData.h"
#include "engine/extension/armature/CCMovementBoneData.h"
#include "engine/extension/armature/CCMovementData.h"
#include "engine/extension/armature/CCParticleDisplayData.h"
#include "engine/extension/armature/CCShaderDisplayData.h"
#include "engine/extension/armature/CCSpriteDisplayData.h"
#include "engine/extension/armature/CCTextureData.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine2d;
using namespace engine2d::extension;

// The values each record starts with. Each display record type sets its own displayType.
TEST(ArmatureData, RecordsStartAtTheirDefaults) {
    CCFrameData frame;
    EXPECT_EQ(frame.scaleX, 1.0f);
    EXPECT_EQ(frame.scaleY, 1.0f);
    EXPECT_EQ(frame.a, 255);
    EXPECT_FALSE(frame.isUseColorInfo);
    EXPECT_EQ(frame.duration, 1);
    EXPECT_EQ(frame.displayIndex, 0);

    CCMovementData movement;
    EXPECT_TRUE(movement.loop);
    EXPECT_EQ(movement.scale, 1.0f);
    CCTextureData texture;
    EXPECT_EQ(texture.pivotX, 0.5f);
    EXPECT_EQ(texture.pivotY, 0.5f);
    CCArmatureData armature;
    EXPECT_FLOAT_EQ(armature.dataVersion, 0.1f);

    EXPECT_EQ(CCSpriteDisplayData().displayType, kDisplaySprite);
    EXPECT_EQ(CCArmatureDisplayData().displayType, kDisplayArmature);
    EXPECT_EQ(CCParticleDisplayData().displayType, kDisplayParticle);
    EXPECT_EQ(CCShaderDisplayData().displayType, kDisplayShader);
    EXPECT_EQ(CCSpriteDisplayData().skinData.scaleX, 1.0f);
}

// subtract keeps each skew change within half a turn either way. From 3 to -3 the raw change is
// -6, and adding a full turn of about 6.2831853 gives 0.2831855; from -3 to 3 the result is the
// same with the sign turned. Changes of 1.5 and 3 are under half a turn (about 3.1416) and pass
// unchanged.
TEST(ArmatureData, SubtractTakesTheShorterTurn) {
    struct Case {
        float from;
        float to;
        float change;
    };
    for (const Case& c : {Case{3.0f, -3.0f, 0.2831855f}, Case{-3.0f, 3.0f, -0.2831855f}, Case{0.5f, 2.0f, 1.5f},
                          Case{-1.0f, 2.0f, 3.0f}}) {
        CCBaseData from;
        from.skewX = from.skewY = c.from;
        CCBaseData to;
        to.skewX = to.skewY = c.to;
        CCBaseData change;
        change.subtract(&from, &to);
        EXPECT_NEAR(change.skewX, c.change, 1e-5f) << c.from << " to " << c.to;
        EXPECT_NEAR(change.skewY, c.change, 1e-5f) << c.from << " to " << c.to;
    }
}

// Position and scale changes are target minus source, with unset fields at their defaults, so
// scaleX is 1 - 2 = -1 and scaleY is 3 - 1 = 2. The target's tweenRotate of 0.25 is added to the
// skewX change (0.5 + 0.25) and taken from skewY (0.5 - 0.25). The change record's own zOrder and
// tweenRotate are left as they were.
TEST(ArmatureData, SubtractGivesPositionAndScaleChangesAndAddsTheTargetsTurn) {
    CCBaseData from;
    from.x = 1.0f;
    from.y = 2.0f;
    from.scaleX = 2.0f;
    CCBaseData to;
    to.x = 4.0f;
    to.y = -2.0f;
    to.scaleY = 3.0f;
    to.skewX = 0.5f;
    to.skewY = 0.5f;
    to.tweenRotate = 0.25f;
    to.zOrder = 8;
    CCBaseData change;
    change.zOrder = 2;
    change.tweenRotate = 7.0f;
    change.subtract(&from, &to);
    EXPECT_FLOAT_EQ(change.x, 3.0f);
    EXPECT_FLOAT_EQ(change.y, -4.0f);
    EXPECT_FLOAT_EQ(change.scaleX, -1.0f);
    EXPECT_FLOAT_EQ(change.scaleY, 2.0f);
    EXPECT_FLOAT_EQ(change.skewX, 0.75f);
    EXPECT_FLOAT_EQ(change.skewY, 0.25f);
    EXPECT_EQ(change.zOrder, 2);  // untouched
    EXPECT_EQ(change.tweenRotate, 7.0f);
}

// Colour changes appear only when a record uses colour. From plain to tinted, each change is the
// tinted value minus the plain default: a gives 55 - 255 = -200, r gives 0 - 255 = -255, and g,
// left at the default on both sides, gives 0.
TEST(ArmatureData, SubtractCarriesColourOnlyWhenARecordUsesIt) {
    CCBaseData plain;
    CCBaseData change;
    change.subtract(&plain, &plain);
    EXPECT_FALSE(change.isUseColorInfo);
    EXPECT_EQ(change.a, 0);
    EXPECT_EQ(change.r, 0);

    CCBaseData tinted;
    tinted.isUseColorInfo = true;
    tinted.a = 55;
    tinted.r = 0;
    change.subtract(&plain, &tinted);
    EXPECT_TRUE(change.isUseColorInfo);
    EXPECT_EQ(change.a, -200);
    EXPECT_EQ(change.r, -255);
    EXPECT_EQ(change.g, 0);

    // A change record that carried colour keeps carrying it (zero changes between plain keys).
    change.subtract(&plain, &plain);
    EXPECT_TRUE(change.isUseColorInfo);
    EXPECT_EQ(change.a, 0);
    EXPECT_EQ(change.r, 0);
}

// setColor stores the channels but does not switch colour use on. getColor keeps the low byte of
// each int, so 263 reads as 7 and -1 as 255.
TEST(ArmatureData, ColourComesAndGoesAsBytes) {
    CCBaseData data;
    data.setColor(CCColor4B{1, 2, 3, 4});
    EXPECT_FALSE(data.isUseColorInfo);
    EXPECT_EQ(data.r, 1);
    EXPECT_EQ(data.a, 4);
    data.r = 256 + 7;
    data.g = -1;
    const CCColor4B color = data.getColor();
    EXPECT_EQ(color.r, 7);
    EXPECT_EQ(color.g, 255);
    EXPECT_EQ(color.b, 3);
    EXPECT_EQ(color.a, 4);
}

// copy takes the node values, colour, duration, display index and easing from the source. It keeps
// the target's own frameID and strEvent and does not take strMovement.
TEST(ArmatureData, FrameCopyKeepsItsOwnPlaceAndNames) {
    CCFrameData source;
    source.x = 3.0f;
    source.zOrder = 2;
    source.isUseColorInfo = true;
    source.r = 9;
    source.frameID = 40;
    source.duration = 6;
    source.displayIndex = -1;
    source.tweenEasing = 25;
    source.strEvent = "hit";
    source.strMovement = "run";
    CCFrameData copy;
    copy.frameID = 12;
    copy.strEvent = "mine";
    copy.copy(&source);
    EXPECT_EQ(copy.x, 3.0f);
    EXPECT_EQ(copy.zOrder, 2);
    EXPECT_TRUE(copy.isUseColorInfo);
    EXPECT_EQ(copy.r, 9);
    EXPECT_EQ(copy.duration, 6);
    EXPECT_EQ(copy.displayIndex, -1);
    EXPECT_EQ(copy.tweenEasing, 25);
    EXPECT_EQ(copy.frameID, 12);
    EXPECT_EQ(copy.strEvent, "mine");
    EXPECT_TRUE(copy.strMovement.empty());

    CCFrameData fromBase;  // through the base record only node values come over
    fromBase.duration = 3;
    fromBase.copy(static_cast<const CCBaseData*>(&source));
    EXPECT_EQ(fromBase.x, 3.0f);
    // duration belongs to the frame record, so copying from a base record leaves it at 3.
    EXPECT_EQ(fromBase.duration, 3);
}

// Once the caller releases, the container holds the only reference, so the display's count is 1
// while the bone holds it.
TEST(ArmatureData, ContainersOwnTheirRecords) {
    auto* bone = new CCBoneData();
    bone->name = "arm";
    auto* display = new CCSpriteDisplayData();
    bone->addDisplayData(display);
    display->release();
    EXPECT_EQ(display->retainCount(), 1u);

    auto* armature = new CCArmatureData();
    armature->addBoneData(bone);
    bone->release();
    EXPECT_EQ(armature->getBoneData("arm"), bone);
    EXPECT_EQ(armature->getBoneData("leg"), nullptr);

    auto* other = new CCBoneData();
    other->name = "arm";
    armature->addBoneData(other);  // replaces the first bone, which goes with its display
    other->release();
    EXPECT_EQ(armature->getBoneData("arm"), other);
    // A replaced name still counts once.
    EXPECT_EQ(armature->boneDataDic.count(), 1u);
    armature->release();
}

// init clears each container's child list and returns true.
TEST(ArmatureData, InitEmptiesTheLists) {
    CCBoneData bone;
    auto* display = new CCArmatureDisplayData();
    bone.addDisplayData(display);
    display->release();
    EXPECT_TRUE(bone.init());
    EXPECT_EQ(bone.displayDataList.count(), 0u);

    CCMovementBoneData track;
    auto* frame = new CCFrameData();
    track.addFrameData(frame);
    frame->release();
    EXPECT_EQ(track.getFrameData(0), frame);
    EXPECT_TRUE(track.init());
    EXPECT_EQ(track.frameList.count(), 0u);

    CCContourData contour;
    contour.addVertex(CCPoint(1.0f, 2.0f));
    contour.addVertex(CCPoint(3.0f, 4.0f));
    ASSERT_EQ(contour.vertexList.count(), 2u);
    // addVertex wraps the point in a CCContourVertex2 that only the contour holds.
    const auto* second = static_cast<CCContourVertex2*>(contour.vertexList.objectAtIndex(1));
    EXPECT_EQ(second->x, 3.0f);
    EXPECT_EQ(second->y, 4.0f);
    EXPECT_EQ(second->retainCount(), 1u);
    EXPECT_TRUE(contour.init());
    EXPECT_EQ(contour.vertexList.count(), 0u);

    CCTextureData texture;
    auto* outline = new CCContourData();
    texture.addContourData(outline);
    outline->release();
    EXPECT_TRUE(texture.init());
    EXPECT_EQ(texture.contourDataList.count(), 0u);
}

// getMovement returns the last record stored under a name. movementNames gains an entry on every
// add, so walk is listed twice, in the order added.
TEST(ArmatureData, AMovementStoredTwiceIsReplacedAndNamedTwice) {
    CCAnimationData animation;
    auto* first = new CCMovementData();
    first->name = "walk";
    auto* run = new CCMovementData();
    run->name = "run";
    auto* second = new CCMovementData();
    second->name = "walk";
    for (CCMovementData* movement : {first, run, second}) {
        animation.addMovement(movement);
        movement->release();
    }
    EXPECT_EQ(animation.getMovement("walk"), second);
    EXPECT_EQ(animation.getMovement("jump"), nullptr);
    EXPECT_EQ(animation.movementNames, (std::vector<std::string>{"walk", "run", "walk"}));
}

TEST(ArmatureData, TracksAreKeptByBoneName) {
    CCMovementData movement;
    auto* track = new CCMovementBoneData();
    track->name = "arm";
    movement.addMovementBoneData(track);
    track->release();
    EXPECT_EQ(movement.getMovementBoneData("arm"), track);
    EXPECT_EQ(movement.getMovementBoneData("leg"), nullptr);
}

// LogCapture collects the log lines. Each nameless child is dropped with one line, in the order it
// was added.
TEST(ArmatureData, RecordsWithoutANameAreNotStored) {
    testsupport::LogCapture log;
    CCArmatureData armature;
    auto* bone = new CCBoneData();
    armature.addBoneData(bone);
    bone->release();
    EXPECT_EQ(armature.boneDataDic.count(), 0u);

    CCAnimationData animation;
    auto* movement = new CCMovementData();
    animation.addMovement(movement);
    movement->release();
    EXPECT_TRUE(animation.movementNames.empty());

    CCMovementData withTrack;
    auto* track = new CCMovementBoneData();
    withTrack.addMovementBoneData(track);
    track->release();
    EXPECT_EQ(withTrack.movBoneDataDic.count(), 0u);

    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{"armature: a bone record without a name is not stored",
                                        "armature: a movement record without a name is not stored",
                                        "armature: a movement track record without a name is not stored"}));
}
