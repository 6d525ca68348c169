/*
 * Checks how the XML form of armature exports is read. frameFrom decodes one "f" element under a
 * chosen reader version, and the case tables use it for key positions, durations, easings and
 * colour transforms. The fixture tests load stored files such as knight.xml through the data
 * manager and check bone records and their order, movements and tracks, sword keys rewritten
 * relative to the hand, turns undone against a rotated parent, texture pivots and contours, and
 * the root version carrying over between files. Files split over two reads and damaged or too
 * deeply nested input close the file.
 */
#include "engine/extension/armature/ArmatureReadState.h"
#include "engine/extension/armature/CCAnimationData.h"
#include "engine/extension/armature/CCArmatureData.h"
#include "engine/extension/armature/CCArmatureDisplayData.h"
#include "engine/extension/armature/CCBoneData.h"
#include "engine/extension/armature/CCContourData.h"
#include "engine/extension/armature/CCContourVertex2.h"
#include "engine/extension/armature/CCFrameData.h"
#include "engine/extension/armature/CCMovementBoneData.h"
#include "engine/extension/armature/CCMovementData.h"
#include "engine/extension/armature/CCSpriteDisplayData.h"
#include "engine/extension/armature/CCTextureData.h"
#include "engine/extension/armature/CCTweenFunction.h"
#include "tests/engine/extension/armature/ArmatureFileStage.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// A quarter turn in radians, as a float; the skew checks compare against it within a tolerance.
constexpr float kQuarterTurn = 1.5707963f;

// One key frame read from an "f" element given as text, under a reader version.
CCFrameData* frameFrom(const char* element, float version = 2.0f) {
    // The document lives only inside this call; the decoded frame is returned to the caller, which
    // releases it.
    tinyxml2::XMLDocument document;
    EXPECT_EQ(document.Parse(element), tinyxml2::XML_SUCCESS);
    ArmatureReadState state;
    state.xmlDataVersion = version;
    return CCDataReaderHelper::decodeFrameXml(*document.FirstChildElement(), nullptr, state);
}

class ArmatureXmlReaderTest : public armaturetest::ArmatureFileStage {
protected:
    const CCMovementData* swing() {
        const CCAnimationData* animation = manager()->getAnimationData("Knight");
        return animation ? animation->getMovement("swing") : nullptr;
    }
};

}  // namespace

TEST_F(ArmatureXmlReaderTest, ReadsBonesInDocumentOrderEvenBeforeTheirParents) {
    manager()->addArmatureFileInfo("armature/knight.xml");
    const CCArmatureData* knight = manager()->getArmatureData("Knight");
    ASSERT_NE(knight, nullptr);
    EXPECT_FLOAT_EQ(knight->dataVersion, 0.1f);
    const CCBoneData* sword = knight->getBoneData("sword");
    const CCBoneData* hand = knight->getBoneData("hand");
    ASSERT_NE(sword, nullptr);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(sword->parentName, "hand");
    EXPECT_EQ(sword->zOrder, 3);
    EXPECT_EQ(hand->zOrder, 1);
    EXPECT_FLOAT_EQ(hand->x, 0.0f);  // bones carry no node values in this format

    ASSERT_EQ(sword->displayDataList.count(), 2u);
    const auto* image = dynamic_cast<const CCSpriteDisplayData*>(sword->displayDataList.objectAtIndex(0));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->displayName, "knight/sword.png");
    const auto* spark = dynamic_cast<const CCArmatureDisplayData*>(sword->displayDataList.objectAtIndex(1));
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->displayName, "Spark");
    EXPECT_NE(dynamic_cast<const CCSpriteDisplayData*>(hand->displayDataList.objectAtIndex(0)), nullptr);
}

TEST_F(ArmatureXmlReaderTest, ReadsMovementsAndKeepsTheFirstTrackOfEachBone) {
    manager()->addArmatureFileInfo("armature/knight.xml");
    const CCMovementData* movement = swing();
    ASSERT_NE(movement, nullptr);
    // Swing lasts 6 with 2 to blend in and 5 for tweening, does not loop, and has no easing.
    EXPECT_EQ(movement->duration, 6);
    EXPECT_EQ(movement->durationTo, 2);
    EXPECT_EQ(movement->durationTween, 5);
    EXPECT_FALSE(movement->loop);
    EXPECT_EQ(movement->tweenEasing, kTweenEasingNone);

    const CCMovementBoneData* hand = movement->getMovementBoneData("hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_FLOAT_EQ(hand->scale, 1.5f);
    EXPECT_FLOAT_EQ(hand->delay, 0.5f);
    // Hand's keys sit at 0 and 4, plus a closing key at 6 that matches the track's duration.
    EXPECT_EQ(armaturetest::frameIds(hand), (std::vector<int>{0, 4, 6}));
    EXPECT_FLOAT_EQ(hand->duration, 6.0f);
    const CCFrameData* first = hand->getFrameData(0);
    EXPECT_FLOAT_EQ(first->x, 10.0f);  // "engine2d_x" from version 2.0, not "x"
    EXPECT_FLOAT_EQ(first->y, -20.0f);
    EXPECT_FLOAT_EQ(first->scaleX, 2.0f);
    EXPECT_FLOAT_EQ(first->scaleY, 0.5f);
    EXPECT_EQ(first->duration, 4);
    EXPECT_EQ(first->displayIndex, 1);
    EXPECT_EQ(first->zOrder, 1);
    EXPECT_EQ(first->tweenEasing, 3);
}

TEST_F(ArmatureXmlReaderTest, ChildFramesMoveIntoTheParentFrameCoveringThem) {
    manager()->addArmatureFileInfo("armature/knight.xml");
    const CCMovementBoneData* sword = swing()->getMovementBoneData("sword");
    ASSERT_NE(sword, nullptr);
    EXPECT_FLOAT_EQ(sword->delay, 0.0f);
    // Sword keys at 2 and 5 fall in the hand frames covering 0-3 and 4-5; 6 closes the track.
    EXPECT_EQ(armaturetest::frameIds(sword), (std::vector<int>{0, 2, 5, 6}));
    EXPECT_FLOAT_EQ(sword->duration, 6.0f);

    // The hand's frames cover 0-3 at (10, -20) and 4-5 at (30, -20), unrotated and unscaled, so
    // the sword's positions become offsets from them.
    struct Expected {
        float x, y;
    };
    const Expected expected[] = {{5, -5}, {25, 0}, {0, 0}, {0, 0}};
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        EXPECT_NEAR(sword->getFrameData(index)->x, expected[index].x, 1e-4);
        EXPECT_NEAR(sword->getFrameData(index)->y, expected[index].y, 1e-4);
    }
    const CCFrameData* first = sword->getFrameData(0);
    // Skews are read in radians: a quarter turn either way.
    EXPECT_NEAR(first->skewX, kQuarterTurn, 1e-5);
    EXPECT_NEAR(first->skewY, -kQuarterTurn, 1e-5);
    EXPECT_EQ(first->strEvent, "slash");
    EXPECT_EQ(first->strSound, "whoosh");
    EXPECT_EQ(first->strSoundEffect, "clang");
    EXPECT_EQ(first->strMovement, "spin");

    const CCFrameData* tinted = sword->getFrameData(1);
    EXPECT_TRUE(tinted->isUseColorInfo);
    // A colour transform on this key switches colour info on and gives alpha 227 with red 30.
    EXPECT_EQ((std::vector<int>{tinted->a, tinted->r, tinted->g, tinted->b}), (std::vector<int>{227, 30, 100, 100}));
    EXPECT_EQ(tinted->tweenEasing, 0);  // "fast" is not a number
    EXPECT_EQ(sword->getFrameData(2)->tweenEasing, kTweenEasingNone);
}

TEST_F(ArmatureXmlReaderTest, ParentFramesWithRotationTurnTheChildBack) {
    const char* text = R"(<s version="2.0"><armatures><armature name="A"><b name="c" parent="p"/><b name="p"/></armature></armatures>
        <animations><animation name="A"><mov name="m">
          <b name="p"><f engine2d_x="0" engine2d_y="0" kX="90" kY="90" dr="1"/></b>
          <b name="c"><f engine2d_x="0" engine2d_y="10" kX="90" kY="90" dr="1"/></b>
        </mov></animation></animations></s>)";
    ArmatureReadState state;
    ASSERT_TRUE(CCDataReaderHelper::addDataFromXml(text, std::strlen(text), state));
    ArmatureDataBatch& batch = state.batch;
    ASSERT_NE(batch.findArmatureData("A"), nullptr);
    CCArmatureDataManager* store = manager();
    store->addDataBatch(batch);
    const CCFrameData* child = store->getAnimationData("A")->getMovement("m")->getMovementBoneData("c")->getFrameData(0);
    // Same turn as the parent: no turn left relative to it, and the offset turned back with it.
    EXPECT_NEAR(child->skewX, 0.0f, 1e-5);
    EXPECT_NEAR(child->skewY, 0.0f, 1e-5);
    EXPECT_NEAR(std::abs(child->x) + std::abs(child->y), 10.0f, 1e-4);
    EXPECT_NEAR(child->y, 0.0f, 1e-4);
}

TEST_F(ArmatureXmlReaderTest, KeyFrameAttributesByCase) {
    struct Case {
        const char* element;
        float version;
        float x, y, skewY;
        int duration, tweenEasing;
    };
    // Version 1.0 reads "y" and "kY" negated; 2.0 prefers "engine2d_y" over "y"; "x" is read at
    // 1.5 and "engine2d_x" at 2.5; "dr" defaults to 1 and keeps -3; "twE" of "NaN" gives
    // kTweenEasingNone, while lower-case "nan" gives 0.
    const Case cases[] = {
        {R"(<f y="10" kY="90"/>)", 1.0f, 0, -10, -kQuarterTurn, 1, 0},
        {R"(<f engine2d_y="10" y="3" kY="90"/>)", 2.0f, 0, -10, -kQuarterTurn, 1, 0},
        {R"(<f x="4" engine2d_x="8"/>)", 1.5f, 4, 0, 0, 1, 0},
        {R"(<f x="4" engine2d_x="8"/>)", 2.5f, 8, 0, 0, 1, 0},
        {R"(<f x="four" dr="2.7" twE="NaN"/>)", 1.0f, 0, 0, 0, 2, kTweenEasingNone},  // "dr" cut to 2
        {R"(<f dr="-3" twE="3"/>)", 2.0f, 0, 0, 0, -3, 3},
        {R"(<f twE="nan"/>)", 2.0f, 0, 0, 0, 1, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.element);
        CCFrameData* frame = frameFrom(test.element, test.version);
        EXPECT_FLOAT_EQ(frame->x, test.x);
        EXPECT_FLOAT_EQ(frame->y, test.y);
        EXPECT_NEAR(frame->skewY, test.skewY, 1e-6);
        EXPECT_EQ(frame->duration, test.duration);
        EXPECT_EQ(frame->tweenEasing, test.tweenEasing);
        EXPECT_FALSE(frame->isUseColorInfo);
        frame->release();
    }
}

TEST_F(ArmatureXmlReaderTest, ColourTransformsByCase) {
    struct Case {
        const char* color;
        int a, r, g, b;
    };
    // Read against the table, each part is its offset plus its multiplier times 2.55, cut toward
    // zero, with 100 for a missing part: aM 50 gives 100 + 127.49… = 227, gM -100 with g 55 gives
    // -199.99…, cut to -199, and the unreadable bM leaves b at 100.
    const Case cases[] = {
        {R"(<colorTransform aM="50"/>)", 227, 100, 100, 100},
        {R"(<colorTransform/>)", 100, 100, 100, 100},
        // 100 times 2.55 is just below 255 in double precision, and the part is cut toward zero.
        {R"(<colorTransform a="0" r="0" g="0" b="0" aM="100" rM="100" gM="100" bM="100"/>)", 254, 254, 254, 254},
        {R"(<colorTransform gM="-100" g="55" bM="x"/>)", 100, 100, -199, 100},
        {R"(<colorTransform aM="2147483647" a="2147483647"/>)", 2147483647, 100, 100, 100},  // clamped, not wrapped
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.color);
        CCFrameData* frame = frameFrom((std::string("<f>") + test.color + "</f>").c_str());
        EXPECT_TRUE(frame->isUseColorInfo);
        EXPECT_EQ((std::vector<int>{frame->a, frame->r, frame->g, frame->b}),
                  (std::vector<int>{test.a, test.r, test.g, test.b}));
        frame->release();
    }
}

TEST_F(ArmatureXmlReaderTest, TrackDelaysByCase) {
    struct Case {
        const char* track;
        float delay;
    };
    // A positive "dl" has 1 taken off (1.5 gives 0.5, 0.25 gives -0.75); zero and negative values
    // stay, and a missing one reads as 0.
    const Case cases[] = {{R"(<b dl="1.5"/>)", 0.5f}, {R"(<b dl="0"/>)", 0.0f}, {R"(<b dl="-0.5"/>)", -0.5f},
                          {R"(<b dl="0.25"/>)", -0.75f}, {R"(<b/>)", 0.0f}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.track);
        tinyxml2::XMLDocument document;
        ASSERT_EQ(document.Parse(test.track), tinyxml2::XML_SUCCESS);
        CCMovementBoneData* track =
            CCDataReaderHelper::decodeMovementBoneXml(*document.FirstChildElement(), nullptr, ArmatureReadState());
        EXPECT_FLOAT_EQ(track->delay, test.delay);
        EXPECT_EQ(track->frameList.count(), 0u);  // no keys, no closing key
        EXPECT_FLOAT_EQ(track->duration, 0.0f);
        track->release();
    }
}

TEST_F(ArmatureXmlReaderTest, ReadsTexturePivotsAsFractionsAndContoursInOrder) {
    manager()->addArmatureFileInfo("armature/knight.xml");
    const CCTextureData* sword = manager()->getTextureData("knight/sword");
    ASSERT_NE(sword, nullptr);
    // The pivot is stored as a fraction of the texture's size, while the stored width and height
    // are 0.
    EXPECT_FLOAT_EQ(sword->pivotX, 0.25f);
    EXPECT_FLOAT_EQ(sword->pivotY, 0.8f);
    EXPECT_FLOAT_EQ(sword->width, 0.0f);
    EXPECT_FLOAT_EQ(sword->height, 0.0f);
    ASSERT_EQ(sword->contourDataList.count(), 1u);
    const auto* contour = static_cast<const CCContourData*>(sword->contourDataList.objectAtIndex(0));
    ASSERT_EQ(contour->vertexList.count(), 2u);
    const auto* first = static_cast<const CCContourVertex2*>(contour->vertexList.objectAtIndex(0));
    EXPECT_FLOAT_EQ(first->x, 1.0f);
    EXPECT_FLOAT_EQ(first->y, -2.0f);

    // Without a size the pivot stays at the centre instead of becoming infinite.
    const CCTextureData* flat = manager()->getTextureData("knight/flat");
    ASSERT_NE(flat, nullptr);
    EXPECT_FLOAT_EQ(flat->pivotX, 0.5f);
    EXPECT_FLOAT_EQ(flat->pivotY, 0.5f);
}

TEST_F(ArmatureXmlReaderTest, TheRootVersionPicksThePositionNamesAndCarriesOver) {
    struct Case {
        std::vector<const char*> files;
        float x;
    };
    // page.xml's root names no version: it takes the last file's, 2.0 before any.
    const Case cases[] = {{{"armature/page.xml"}, 70.0f},
                          {{"armature/squire.xml", "armature/page.xml"}, 7.0f},
                          {{"armature/squire.xml", "armature/knight.xml", "armature/page.xml"}, 70.0f}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.files.size());
        // Both shared singletons are purged for each case, so no version or data left by the case
        // before carries into this one.
        CCDataReaderHelper::purgeDataReaderHelper();
        CCArmatureDataManager::purgeArmatureDataManager();
        for (const char* file : test.files) EXPECT_TRUE(reader()->addDataFromFile(file));
        const CCAnimationData* page = manager()->getAnimationData("Page");
        ASSERT_NE(page, nullptr);
        // Page alone reads "engine2d_x" (70); after squire it reads the plain "x" (7); loading
        // knight after squire brings back 70, because the last file read sets the version.
        EXPECT_FLOAT_EQ(page->getMovement("m")->getMovementBoneData("root")->getFrameData(0)->x, test.x);
    }
    // Version 1.0 reads the plain names for pivots too.
    const CCTextureData* squire = manager()->getTextureData("squire/root");
    ASSERT_NE(squire, nullptr);
    EXPECT_FLOAT_EQ(squire->pivotX, 0.5f);
    EXPECT_FLOAT_EQ(squire->pivotY, 0.8f);
}

TEST_F(ArmatureXmlReaderTest, AnAnimationFindsItsArmatureFromAnEarlierFile) {
    const char* skeleton = R"(<s><armatures><armature name="A"><b name="c" parent="p"/><b name="p"/></armature></armatures></s>)";
    const char* motion = R"(<s><animations><animation name="A"><mov name="m">
          <b name="c"><f engine2d_x="15" dr="1"/></b><b name="p"><f engine2d_x="10" dr="1"/></b>
        </mov></animation></animations></s>)";
    // Bone records and movements come in two separate files of the same archive.
    writeArchive(fixtureEntries({{"split/skeleton.xml", testsupport::toBytes(skeleton)},
                                 {"split/motion.xml", testsupport::toBytes(motion)}}));
    EXPECT_TRUE(reader()->addDataFromFile("split/skeleton.xml"));
    EXPECT_TRUE(reader()->addDataFromFile("split/motion.xml"));
    const CCFrameData* child = manager()->getAnimationData("A")->getMovement("m")->getMovementBoneData("c")->getFrameData(0);
    // The parent "p" comes after "c" in the motion file, but the hierarchy from the earlier
    // skeleton file still applies: 15 against the parent's 10 gives 5.
    EXPECT_NEAR(child->x, 5.0f, 1e-4);
}

TEST_F(ArmatureXmlReaderTest, ADamagedFileLoadsNothing) {
    // A damaged file is refused with one log line, and none of its armature reaches the manager.
    EXPECT_FALSE(reader()->addDataFromFile("armature/broken.xml"));
    EXPECT_EQ(logLinesWith("cannot read 'armature/broken.xml'").size(), 1u);
    EXPECT_EQ(manager()->getArmatureData("Broken"), nullptr);

    // Empty and blank text, mismatched tags, a bare declaration and plain prose are each refused
    // with an empty batch and an error.
    const char* texts[] = {"", "   ", "<a><b></a>", "<?xml version=\"1.0\"?>", "not xml at all"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        ArmatureReadState state;
        EXPECT_FALSE(CCDataReaderHelper::addDataFromXml(text, std::strlen(text), state));
        EXPECT_TRUE(state.batch.empty());
        EXPECT_FALSE(state.error.empty());
    }
    // Too deeply nested for the parser: refused, not a stack overflow.
    std::string deep;
    // Five thousand nested opening tags, none of them closed.
    for (int level = 0; level < 5000; ++level) deep += "<a>";
    ArmatureReadState state;
    EXPECT_FALSE(CCDataReaderHelper::addDataFromXml(deep.data(), deep.size(), state));
}
