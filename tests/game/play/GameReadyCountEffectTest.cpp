/*
 * Tests the pre-round count board against a recorder delegate, mode by mode. Each test makes a
 * board in the scene, feeds it names, runs frames and inspects its armatures, name labels, light
 * sprite and the end reports it sends. SetUp loads round-screen armatures whose movements each
 * last kMovementFrames frames, so waits are written as multiples of that. The helpers pick the
 * board's label children (the plates) and its one non-label sprite (the light), and run frames
 * until a named report arrives.
 */
#include "engine/base/CCArray.h"
#include "engine/core/CCScene.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/armature/CCBone.h"
#include "engine/graphics/CCLabelTTF.h"
#include "engine/graphics/CCSprite.h"
#include "game/play/loading/GameReadyCountEffect.h"
#include "tests/game/play/EffectEndRecorder.h"
#include "tests/game/play/PlayStage.h"
#include "tests/game/play/RoundScreenArmatures.h"
#include "tests/support/Required.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Brivel;
using engine2d::CCPoint;
using engine2d::extension::CCArmature;

namespace {

class GameReadyCountEffectTest : public playtest::PlayStage {
protected:
    // Every movement in the loaded archive lasts this many frames, so 3 * kMovementFrames frames
    // is enough for a board to come in and settle into its wait.
    static constexpr int kMovementFrames = 10;

    void SetUp() override {
        PlayStage::SetUp();
        // Runs after the base SetUp so the armatures and frames are in place before any test
        // builds a board.
        writeArchive(playtest::roundScreenArmatures(kMovementFrames));
        testFrame("part.png");
        testFrame("pic_common_321Light.png", 32, 32);
    }

    // A board of the mode in the scene, reporting to `recorder`.
    GameReadyCountEffect* makeBoard(int mode) {
        GameReadyCountEffect* effect = testsupport::required(GameReadyCountEffect::create(mode), "no count board");
        // Set before the board joins the scene, so no report from the board's first frames is
        // missed.
        effect->delegate = &recorder;
        scene->addChild(effect);
        return effect;
    }

    // Collects every label child in child order; the tests read index 1 as the middle plate.
    static std::vector<engine2d::CCLabelTTF*> plates(GameReadyCountEffect* effect) {
        std::vector<engine2d::CCLabelTTF*> labels;
        for (engine2d::CCObject* child : *effect->getChildren()) {
            if (auto* label = dynamic_cast<engine2d::CCLabelTTF*>(child)) labels.push_back(label);
        }
        return labels;
    }

    // Labels are skipped because a label also passes the sprite cast; returns null when the board
    // has no light, as on the story board.
    static engine2d::CCSprite* light(GameReadyCountEffect* effect) {
        for (engine2d::CCObject* child : *effect->getChildren()) {
            auto* sprite = dynamic_cast<engine2d::CCSprite*>(child);
            if (sprite && !dynamic_cast<engine2d::CCLabelTTF*>(child)) return sprite;
        }
        return nullptr;
    }

    // Checks the recorded names before each frame, so a name already reported returns true without
    // running a frame; gives false once `limit` seconds of frames pass without it.
    bool runUntilReported(const std::string& name, double limit = 3.0) {
        for (double time = 0; time < limit; time += kFrameSeconds) {
            for (const std::string& seen : recorder.names) {
                if (seen == name) return true;
            }
            frame(kFrameSeconds);
        }
        return false;
    }

    playtest::EndRecorder recorder;
};

}  // namespace

TEST_F(GameReadyCountEffectTest, EveryBoardEndsItsChainReportingTheEndThenTheBoundence) {
    struct Case {
        int mode;
        const char* board;
        std::size_t countSounds;
    };
    // Only the coin board uses its own board armature and plays no count sound; every other mode
    // expects one.
    const Case cases[] = {
        {kStoryMode, "Ani_Ordinary321_Board", 1},    {kBossLevelMode, "Ani_Ordinary321_Board", 1},
        {kEndlessMode, "Ani_Ordinary321_Board", 1},  {kGuidedMode, "Ani_StoriesOff321_Board", 1},
        {kVersusMode, "Ani_StoriesOff321_Board", 1}, {kHudOnlyMode, "Ani_StoriesOff321_Board", 1},
        {kCoinLevelMode, "Ani_GoldOff321", 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mode);
        // Purged so the sound count later in the case covers this board only.
        SoundManager::purgeSoundManager();
        // Cleared so the order check sees only this case's reports.
        recorder.names.clear();
        GameReadyCountEffect* effect = makeBoard(test.mode);
        ASSERT_NE(findArmature(effect, test.board), nullptr);
        CCArmature* count = findArmature(effect, "Ani_common321");
        ASSERT_NE(count, nullptr);
        EXPECT_FALSE(count->isVisible());
        effect->setTargetNames("Lamp", "Key", "Hat");
        // Until startCount the board only comes in and waits, so nothing may be reported yet.
        run(3 * kMovementFrames * kFrameSeconds);  // the board has come in and waits
        EXPECT_TRUE(recorder.names.empty());

        effect->startCount();
        EXPECT_TRUE(count->isVisible());
        // Stops at the second report; the check below then proves the end came first and nothing
        // else came between.
        ASSERT_TRUE(runUntilReported("GameReadyCountEffectBoundence"));
        EXPECT_EQ(recorder.names,
                  (std::vector<std::string>{"GameReadyCountEffectEnd", "GameReadyCountEffectBoundence"}));
        // Two more seconds show that no report follows the pair.
        run(2.0);
        EXPECT_EQ(playing(524), test.countSounds);
        EXPECT_EQ(recorder.names.size(), 2u);
        // The owner removes it.
        EXPECT_EQ(effect->getParent(), scene);
        // The board stays in the scene after reporting, so each case removes its own board before
        // making the next.
        effect->removeFromParent();
    }
}

TEST_F(GameReadyCountEffectTest, TheOrdinaryBoardWaitsForTheNamesAndTheStoryBoardDoesNot) {
    GameReadyCountEffect* ordinary = makeBoard(kStoryMode);
    GameReadyCountEffect* story = makeBoard(kGuidedMode);
    CCArmature* ordinaryBoard = findArmature(ordinary, "Ani_Ordinary321_Board");
    CCArmature* storyBoard = findArmature(story, "Ani_StoriesOff321_Board");
    ASSERT_TRUE(ordinaryBoard && storyBoard);
    run(2 * kMovementFrames * kFrameSeconds);
    // Twenty frames in, the ordinary board with no names has started no movement at all, while the
    // story board is already past its entry.
    EXPECT_EQ(ordinaryBoard->getAnimation()->getCurrentMovementID(), "");
    EXPECT_EQ(storyBoard->getAnimation()->getCurrentMovementID(), "Ani_StoriesOff321_Board_Continued");
    // A single non-empty name is enough; the next frame starts the ordinary board's begin
    // movement.
    ordinary->setTargetNames("Lamp", "", "");
    run(kFrameSeconds);
    EXPECT_EQ(ordinaryBoard->getAnimation()->getCurrentMovementID(), "Ani_Ordinary321_Board_begin");
}

TEST_F(GameReadyCountEffectTest, NamesGoToTheirPlatesAndAFirstNameAloneToTheMiddle) {
    struct Case {
        std::vector<std::string> given;
        std::vector<std::string> shown;
    };
    // Only a lone first name moves, to the middle plate; a lone middle name, first and last
    // together, and all three stay where given. The board keeps three plates even when every name
    // is empty.
    const Case cases[] = {
        {{"Lamp", "", ""}, {"", "Lamp", ""}},
        {{"Lamp", "Key", "Hat"}, {"Lamp", "Key", "Hat"}},
        {{"", "Key", ""}, {"", "Key", ""}},
        {{"Lamp", "", "Hat"}, {"Lamp", "", "Hat"}},
        {{"", "", ""}, {"", "", ""}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.given[0] + "/" + test.given[1] + "/" + test.given[2]);
        GameReadyCountEffect* effect = makeBoard(kStoryMode);
        effect->setTargetNames(test.given[0], test.given[1], test.given[2]);
        std::vector<std::string> shown;
        for (engine2d::CCLabelTTF* label : plates(effect)) shown.push_back(label->getString());
        EXPECT_EQ(shown, test.shown);
        effect->removeFromParent();
    }
}

TEST_F(GameReadyCountEffectTest, ALongNameIsNarrowedClearOfItsPlatesRimsAndTheOthersTakeItsSize) {
    GameReadyCountEffect* effect = makeBoard(kStoryMode);
    effect->setTargetNames("Key X 1", "a golden pocket watch with its chain X 12", "Hat X 2");
    const std::vector<engine2d::CCLabelTTF*> labels = plates(effect);
    engine2d::CCLabelTTF* middle = labels[1];
    // The shown width (content width times scale) must be at most 120 but over 100, so the long
    // middle name is narrowed without being shrunk too far.
    EXPECT_LE(middle->getContentSize().width * middle->getScale(), 120.0f);
    EXPECT_GT(middle->getContentSize().width * middle->getScale(), 100.0f);
    // The other plates take the narrowed middle label's font size rather than keeping their own.
    for (engine2d::CCLabelTTF* label : labels) EXPECT_FLOAT_EQ(label->getFontSize(), middle->getFontSize());
}

TEST_F(GameReadyCountEffectTest, OnTheOrdinaryBoardTheNamesRideTheirPlatesInsteadOfTheBonesPictures) {
    GameReadyCountEffect* effect = makeBoard(kStoryMode);
    // Offsetting the board makes the world-space comparison below also check that the labels
    // follow the board's position.
    effect->setPosition(CCPoint(30, 20));
    effect->setTargetNames("Lamp", "Key", "Hat");
    run(5 * kFrameSeconds);
    CCArmature* board = findArmature(effect, "Ani_Ordinary321_Board");
    ASSERT_NE(board, nullptr);
    const std::vector<engine2d::CCLabelTTF*> labels = plates(effect);
    ASSERT_EQ(labels.size(), 3u);
    const char* bones[] = {"1", "2", "3"};
    for (std::size_t plate = 0; plate < labels.size(); ++plate) {
        SCOPED_TRACE(plate);
        engine2d::extension::CCBone* bone = board->getBone(bones[plate]);
        // The bone's translation in armature space, turned into world space through the board, is
        // where its label's anchor must sit, within half a point on each axis.
        const engine2d::CCAffineTransform place = bone->nodeToArmatureTransform();
        const CCPoint expected = board->convertToWorldSpace(CCPoint(place.tx, place.ty));
        const CCPoint actual = labels[plate]->convertToWorldSpace(labels[plate]->getAnchorPointInPoints());
        EXPECT_NEAR(actual.x, expected.x, 0.5f);
        EXPECT_NEAR(actual.y, expected.y, 0.5f);
        EXPECT_TRUE(labels[plate]->isVisible());
        // The bone's own picture is faded to zero, so only the label shows on the plate.
        EXPECT_EQ(bone->getOpacity(), 0);
    }
}

TEST_F(GameReadyCountEffectTest, TheTurningLightShowsOnBossBoardsAfterTheFirstWaitAndAtOnceOnTheCoinBoard) {
    GameReadyCountEffect* boss = makeBoard(kBossLevelMode);
    GameReadyCountEffect* coin = makeBoard(kCoinLevelMode);
    GameReadyCountEffect* story = makeBoard(kStoryMode);
    ASSERT_NE(light(boss), nullptr);
    ASSERT_NE(light(coin), nullptr);
    // Of the three modes, only the boss and coin boards carry a light.
    EXPECT_EQ(light(story), nullptr);
    EXPECT_FALSE(light(boss)->isVisible());
    EXPECT_TRUE(light(coin)->isVisible());

    boss->setTargetNames("Lamp", "", "");
    // Twelve frames: the entry movement of ten frames has ended, but its wait movement has not
    // finished its first loop.
    run((kMovementFrames + 2) * kFrameSeconds);  // the board came in; its wait has not looped yet
    EXPECT_FALSE(light(boss)->isVisible());
    run((kMovementFrames + 2) * kFrameSeconds);
    EXPECT_TRUE(light(boss)->isVisible());
    const float turned = light(boss)->getRotation();
    run(1.0);
    // Over one second the light turns about 360 / 16 = 22.5 degrees, within one degree.
    EXPECT_NEAR(light(boss)->getRotation() - turned, 360.0f / 16.0f, 1.0f);
}

TEST_F(GameReadyCountEffectTest, WithoutItsBoardTheCountEndsAtOnceSoTheRoundStillStarts) {
    // An empty archive means no board armature; startCount then sends both reports at once,
    // without any frame run.
    writeArchive({});
    GameReadyCountEffect* effect = makeBoard(kStoryMode);
    EXPECT_EQ(findArmature(effect, "Ani_Ordinary321_Board"), nullptr);
    effect->setTargetNames("Lamp", "", "");
    effect->startCount();
    EXPECT_EQ(recorder.names,
              (std::vector<std::string>{"GameReadyCountEffectEnd", "GameReadyCountEffectBoundence"}));
}

TEST_F(GameReadyCountEffectTest, AModeWithoutABoardCountsNothing) {
    GameReadyCountEffect* effect = makeBoard(kBubbleRoundMode);
    effect->setTargetNames("Lamp", "", "");
    effect->startCount();
    run(1.0);
    // This mode gets the count armature but no board, so it stays hidden and nothing is reported
    // even a second after startCount.
    EXPECT_TRUE(recorder.names.empty());
    CCArmature* count = findArmature(effect, "Ani_common321");
    ASSERT_NE(count, nullptr);
    EXPECT_FALSE(count->isVisible());
}
