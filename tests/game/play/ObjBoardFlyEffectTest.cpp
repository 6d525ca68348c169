/*
 * Exercises the flying target-board effect. writeBoard rebuilds an armature with three plate bones
 * "1", "2" and "3" in the test archive. Each test then creates the effect, passes names through
 * setTexts, and reads the labels back through plates and texts, which walk the armature's children
 * in the order they were added. The tests cover how names fill the plates and share one fitted
 * font size, and how play puts labels on the bones, starts sounds 50 and 524, reports the end once
 * to the delegate and removes the effect. They also check that create returns null and logs the
 * armature's name when no board was written.
 */
#include "engine/base/CCArray.h"
#include "engine/core/CCScene.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/armature/CCDataReaderHelper.h"
#include "engine/extension/armature/CCBone.h"
#include "engine/graphics/CCLabelTTF.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/SoundManager.h"
#include "game/play/effects/ObjBoardFlyEffect.h"
#include "tests/game/play/EffectEndRecorder.h"
#include "tests/game/play/PlayStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Brivel;
using engine2d::CCPoint;
using engine2d::extension::CCArmature;

namespace {

class ObjBoardFlyEffectTest : public playtest::PlayStage {
protected:
    // The board: plates "1", "2", "3"; its movement takes `frames` frames and moves the plates.
    void writeBoard(int frames = 40, bool loop = false) {
        // The three singletons are purged before the archive is rewritten, so the next load reads
        // this frame count and loop flag rather than data left by an earlier writeBoard call,
        // including one made in an earlier loop iteration of the same test.
        SoundManager::purgeSoundManager();
        engine2d::extension::CCDataReaderHelper::purgeDataReaderHelper();
        engine2d::extension::CCArmatureDataManager::purgeArmatureDataManager();
        writeArchive({{"animation/Ani_common_TargetBoard.ExportJson",
                       testsupport::toBytes(playtest::exportJson("Ani_common_TargetBoard", {"1", "2", "3"},
                                                                 {{"Ani_common_TargetBoard", frames, loop, 60.0f}}))}});
        testFrame("part.png");
    }

    // The tests that call this rely on create having succeeded: a null effect or a missing
    // armature is not checked here.
    static CCArmature* board(ObjBoardFlyEffect* effect) { return findArmature(effect, "Ani_common_TargetBoard"); }

    // The plate labels, in the order they were added.
    static std::vector<engine2d::CCLabelTTF*> plates(ObjBoardFlyEffect* effect) {
        std::vector<engine2d::CCLabelTTF*> labels;
        for (engine2d::CCObject* child : *board(effect)->getChildren()) {
            // Only label children are kept, so any other node on the armature is skipped, and the
            // labels keep the armature's child order.
            if (auto* label = dynamic_cast<engine2d::CCLabelTTF*>(child)) labels.push_back(label);
        }
        return labels;
    }

    static std::vector<std::string> texts(ObjBoardFlyEffect* effect) {
        std::vector<std::string> result;
        for (engine2d::CCLabelTTF* label : plates(effect)) result.push_back(label->getString());
        return result;
    }
};

}  // namespace

TEST_F(ObjBoardFlyEffectTest, PlatesCarryTheTextsAndAtMostThree) {
    writeBoard();
    struct Case {
        std::vector<std::string> given;
        std::vector<std::string> shown;
    };
    // With no texts, the name given to create ("Cup") goes on the middle plate and both side
    // plates are blank. A single text also takes the middle plate. Two texts fill the first two
    // plates and leave the third blank, and of four texts only the first three are shown.
    const Case cases[] = {
        {{}, {"", "Cup", ""}},
        {{"Lamp"}, {"", "Lamp", ""}},
        {{"Lamp", "Key"}, {"Lamp", "Key", ""}},
        {{"Lamp", "Key", "Hat", "Shoe"}, {"Lamp", "Key", "Hat"}},
    };
    for (const Case& test : cases) {
        // Each case has a different input size, so the size alone tells which case failed.
        SCOPED_TRACE(test.given.size());
        // A new effect for each case keeps texts from an earlier case off the plates.
        ObjBoardFlyEffect* effect = ObjBoardFlyEffect::create(CCPoint(5, 5), "Cup", 7);
        ASSERT_NE(effect, nullptr);
        EXPECT_FALSE(board(effect)->isVisible());
        effect->setTexts(test.given);
        EXPECT_EQ(texts(effect), test.shown);
    }
}

// A name wider than its plate is narrowed clear of the plate's rims, and the other names take its
// size: one name alone, or three of different lengths.
TEST_F(ObjBoardFlyEffectTest, TheNamesShareOneSizeThatKeepsTheLongestOnItsPlate) {
    writeBoard();
    // This name is long enough to exceed a plate at the label's starting size, which forces the
    // narrowing.
    const std::string longest = "a golden pocket watch with its chain x 12";
    for (const std::vector<std::string>& given :
         {std::vector<std::string>{longest}, std::vector<std::string>{"Key x 1", longest, "Hat x 2"}}) {
        SCOPED_TRACE(given.size());
        ObjBoardFlyEffect* effect = ObjBoardFlyEffect::create(CCPoint(), "Cup", 0);
        ASSERT_NE(effect, nullptr);
        effect->setTexts(given);
        const std::vector<engine2d::CCLabelTTF*> labels = plates(effect);
        ASSERT_EQ(labels.size(), 3u);
        // The middle label holds the longest name in both runs: a lone name goes to the middle
        // plate, and in the three-name list it is second.
        engine2d::CCLabelTTF* middle = labels[1];
        EXPECT_EQ(middle->getString(), longest);
        // The scaled width must fall between 90 and 110 points: within the room left between the
        // rims, but not shrunk far below it.
        EXPECT_LE(middle->getContentSize().width * middle->getScale(), 110.0f);
        EXPECT_GT(middle->getContentSize().width * middle->getScale(), 90.0f);
        for (engine2d::CCLabelTTF* label : labels) {
            // With a single name the side plates hold empty strings, so their font size is not
            // compared.
            if (label->getString()[0] == '\0') continue;
            EXPECT_FLOAT_EQ(label->getFontSize(), middle->getFontSize());
        }
    }
}

TEST_F(ObjBoardFlyEffectTest, FliesOnceWithTheNamesOnThePlatesReportsTheEndOnceThenGoes) {
    // The end must be reported exactly once whether the board's movement plays once or loops.
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping board" : "board played once");
        writeBoard(40, loop);
        playtest::EndRecorder recorder;
        ObjBoardFlyEffect* effect = ObjBoardFlyEffect::create(CCPoint(), "Cup", 0);
        ASSERT_NE(effect, nullptr);
        // The retain keeps the effect alive after it removes itself from the scene, so getParent
        // can still be checked. It is balanced by the release at the end of the loop.
        effect->retain();
        effect->delegate = &recorder;
        effect->setTexts({"Lamp", "Key", "Hat", "Shoe"});
        scene->addChild(effect);
        effect->play();
        // The second play call must not start a second run: after five frames sound 50 has started
        // only once.
        effect->play();
        run(5 * kFrameSeconds);
        EXPECT_EQ(playing(50), 1u);
        EXPECT_EQ(playing(524), 0u);

        // Each label stands where its plate is, and the plate's own picture is gone.
        CCArmature* armature = board(effect);
        EXPECT_TRUE(armature->isVisible());
        const std::vector<engine2d::CCLabelTTF*> labels = plates(effect);
        ASSERT_EQ(labels.size(), 3u);
        const char* bones[] = {"1", "2", "3"};
        for (std::size_t plate = 0; plate < labels.size(); ++plate) {
            engine2d::extension::CCBone* bone = armature->getBone(bones[plate]);
            const engine2d::CCAffineTransform place = bone->nodeToArmatureTransform();
            // The bone's translation in armature space, taken to world space, must match the
            // label's anchor point in world space to within half a point.
            const CCPoint expected = armature->convertToWorldSpace(CCPoint(place.tx, place.ty));
            const CCPoint actual = labels[plate]->convertToWorldSpace(labels[plate]->getAnchorPointInPoints());
            EXPECT_NEAR(actual.x, expected.x, 0.5f);
            EXPECT_NEAR(actual.y, expected.y, 0.5f);
            EXPECT_TRUE(labels[plate]->isVisible());
            EXPECT_EQ(labels[plate]->getZOrder(), 6);
            // The bone's opacity of 0 is what hides the plate's own picture behind the label.
            EXPECT_EQ(bone->getOpacity(), 0);
        }

        // Sound 524 starts only after this later stretch, not within the first five frames.
        run(0.4);
        EXPECT_EQ(playing(524), 1u);
        // Frames are stepped one at a time, up to 60, until the delegate hears the end.
        for (int frames = 0; recorder.names.empty() && frames < 60; ++frames) frame();
        EXPECT_EQ(recorder.names, std::vector<std::string>{"ObjBoardFlyEffectEnd"});
        EXPECT_FALSE(labels[1]->isVisible());
        // The end is reported while the effect is still in the scene. It is removed within the
        // next 0.03 seconds, and no second report follows.
        EXPECT_EQ(effect->getParent(), scene);
        run(0.03);
        EXPECT_EQ(effect->getParent(), nullptr);
        EXPECT_EQ(recorder.names.size(), 1u);
        effect->release();
    }
}

TEST_F(ObjBoardFlyEffectTest, WithoutTheBoardArmatureThereIsNoEffect) {
    // No board was written for this test, so the armature data is missing.
    EXPECT_EQ(ObjBoardFlyEffect::create(CCPoint(), "Cup", 0), nullptr);
    EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(), [](const std::string& line) {
        return line.find("Ani_common_TargetBoard") != std::string::npos;
    }));
}
