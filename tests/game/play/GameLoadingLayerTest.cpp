/*
 * These tests check the loading layer shown before a round. It draws the theme background, shows
 * mode-dependent content (title, fire, tip or boss intro) and a ready count, then hands over to
 * the round. SetUp writes the round-screen armatures with kMovementFrames frames per movement, an
 * 8×4 theme picture, a few named frames and a one-line tip table. makeLayer attaches a
 * StartRecorder as delegate and puts the layer on the scene. onLevelLoaded(false) opens the layer
 * to taps; the first tap starts the count, and the board's bounce effect ends the layer and calls
 * the delegate once. The static helpers search the node tree so tests can find armatures, labels
 * and effects by name or type.
 */
#include "engine/base/CCArray.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTouch.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/graphics/CCLabelTTF.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/CharacterInfo.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/TipsTable.h"
#include "game/play/loading/GameBossLoadingEffect.h"
#include "game/play/loading/GameLoadingDelegate.h"
#include "game/play/loading/GameLoadingEffect.h"
#include "game/play/loading/GameLoadingLayer.h"
#include "game/play/loading/GameReadyCountEffect.h"
#include "tests/game/play/PlayStage.h"
#include "tests/game/play/RoundScreenArmatures.h"
#include "tests/support/ImageEncoders.h"
#include "tests/support/Required.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Brivel;
using engine2d::CCNode;
using engine2d::CCPoint;

namespace {

// Counts calls to onLoadingFinished; the tests expect at most one per layer.
class StartRecorder : public GameLoadingDelegate {
public:
    void onLoadingFinished() override { ++starts; }
    int starts = 0;
};

class GameLoadingLayerTest : public playtest::PlayStage {
protected:
    // The boss intro steps are timed as one movement plus two frames, which is why this value is
    // shared with the archive.
    static constexpr int kMovementFrames = 10;

    void SetUp() override {
        PlayStage::SetUp();
        std::vector<testsupport::ZipEntry> entries = playtest::roundScreenArmatures(kMovementFrames);
        // An 8×4 picture, so the background test expects the playfield size divided by 8 and by 4
        // as its scales.
        const testsupport::Bytes picture(8 * 4 * 4, 0x80);
        entries.push_back({"Background/Level/magic.jpg", testsupport::encodeRgbaPng(8, 4, picture)});
        writeArchive(entries);
        for (const char* frameName : {"part.png", "pic_common_321Light.png", "pic_loading.png", "charBase.png",
                                      "big2.png", "big4.png"}) {
            testFrame(frameName, 32, 32);
        }
        TipsTable::createSharedTable();
        // The trailing newline ends the line: the tip label is searched as "Look closely." without
        // it.
        TipsTable::sharedTable()->loadTipsText("Look closely.\n");
    }

    GameLoadingLayer* makeLayer(int mode, int theme = 1) {
        // required stops the test with the message if create returns null.
        GameLoadingLayer* layer = testsupport::required(GameLoadingLayer::create(mode, theme), "no loading layer");
        // The recorder is a fixture member and outlives every layer made here.
        layer->delegate = &recorder;
        scene->addChild(layer, 11);
        return layer;
    }

    void tap() {
        touch(engine2d::kCCTouchBegan, CCPoint(100, 100));
        touch(engine2d::kCCTouchEnded, CCPoint(100, 100));
    }

    // Depth-first below the node.
    static CCNode* findBelow(CCNode* node, const std::function<bool(CCNode*)>& match) {
        // A node without children has no array, so the search ends there.
        if (!node->getChildren()) return nullptr;
        for (engine2d::CCObject* object : *node->getChildren()) {
            auto* child = static_cast<CCNode*>(object);
            // Each child is tested before its own subtree, and the first match found depth-first
            // is returned.
            if (match(child)) return child;
            if (CCNode* found = findBelow(child, match)) return found;
        }
        return nullptr;
    }

    template <class T>
    static T* findKind(CCNode* node) {
        return dynamic_cast<T*>(findBelow(node, [](CCNode* child) { return dynamic_cast<T*>(child) != nullptr; }));
    }

    static CCNode* findLabel(CCNode* node, const std::string& text) {
        return findBelow(node, [&text](CCNode* child) {
            auto* label = dynamic_cast<engine2d::CCLabelTTF*>(child);
            return label && label->getString() == text;
        });
    }

    static bool hasArmature(CCNode* node, const std::string& name) {
        return findBelow(node, [&name](CCNode* child) {
                   auto* armature = dynamic_cast<engine2d::extension::CCArmature*>(child);
                   return armature && armature->getName() == name;
               }) != nullptr;
    }

    StartRecorder recorder;
};

}  // namespace

TEST_F(GameLoadingLayerTest, ThemeWordsAndBackgroundPaths) {
    const char* names[] = {"Magic", "Ocean", "Space", "Egypt", "City", "Forest", "West"};
    const char* folders[] = {"magic", "ocean", "space", "egypt", "city", "forest", "west"};
    for (int theme = 1; theme <= 7; ++theme) {
        SCOPED_TRACE(theme);
        // Themes 1 to 7 map to a name, a folder and "Background/Level/<folder>.jpg"; theme is
        // 1-based against the arrays.
        EXPECT_EQ(getThemeName(theme), names[theme - 1]);
        EXPECT_EQ(getThemeFolder(theme), folders[theme - 1]);
        EXPECT_EQ(getThemeBackgroundPath(theme), std::string("Background/Level/") + folders[theme - 1] + ".jpg");
    }
    EXPECT_EQ(getThemeName(4), "Egypt");
    EXPECT_EQ(getThemeBackgroundPath(7), "Background/Level/west.jpg");
    // Themes outside 1 to 7 give empty strings rather than failing.
    for (int theme : {0, 8, -1}) {
        EXPECT_EQ(getThemeName(theme), "");
        EXPECT_EQ(getThemeFolder(theme), "");
        EXPECT_EQ(getThemeBackgroundPath(theme), "");
    }
}

TEST_F(GameLoadingLayerTest, TheThemeBackgroundIsStretchedOverThePlayfieldBehindEverything) {
    GameLoadingLayer* layer = makeLayer(kStoryMode, 1);
    // The background is the child at tag 0, drawn at z 0 under the ready count at z 3.
    auto* background = dynamic_cast<engine2d::CCSprite*>(layer->getChildByTag(0));
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getZOrder(), 0);
    EXPECT_FLOAT_EQ(background->getScaleX(), gPlayfieldDesignSize.width / 8);
    EXPECT_FLOAT_EQ(background->getScaleY(), gPlayfieldDesignSize.height / 4);
    EXPECT_FLOAT_EQ(background->getPositionX(), gPlayfieldDesignSize.width / 2);
    EXPECT_FLOAT_EQ(background->getPositionY(), gPlayfieldDesignSize.height / 2);
    ASSERT_NE(layer->getReadyCount(), nullptr);
    EXPECT_EQ(layer->getReadyCount()->getZOrder(), 3);
}

TEST_F(GameLoadingLayerTest, TheLoadingContentDependsOnTheModeAndGoesWhenTheLevelIsLoaded) {
    struct Case {
        int mode;
        bool title;       // title, fire and tip
        bool bossIntro;
        int zOrder;
    };
    // Only story and endless modes show a title, fire and tip. Only the boss level shows the
    // intro, and its content sits at z 3 instead of 4.
    const Case cases[] = {
        {kStoryMode, true, false, 4},      {kEndlessMode, true, false, 4}, {kBossLevelMode, false, true, 3},
        {kCoinLevelMode, false, false, 4}, {kGuidedMode, false, false, 4}, {kVersusMode, false, false, 4},
        {kHudOnlyMode, false, false, 4},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mode);
        GameLoadingLayer* layer = makeLayer(test.mode);
        CCNode* content = layer->getLoadingContent();
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->getZOrder(), test.zOrder);
        EXPECT_EQ(hasArmature(content, "Ani_title"), test.title);
        EXPECT_EQ(hasArmature(content, "Ani_Fire"), test.title);
        EXPECT_EQ(findLabel(content, "Look closely.") != nullptr, test.title);
        EXPECT_EQ(findKind<GameBossLoadingEffect>(content) != nullptr, test.bossIntro);
        EXPECT_NE(findKind<GameLoadingEffect>(layer), nullptr);

        // A load reported with true leaves taps off and shows no prompt.
        layer->onLevelLoaded(true);
        EXPECT_FALSE(layer->isAcceptingTaps());
        EXPECT_EQ(layer->getTapPrompt(), nullptr);

        // A load reported with false opens the layer to taps and removes the loading effect. The
        // boss intro stays; other content goes.
        layer->onLevelLoaded(false);
        EXPECT_TRUE(layer->isAcceptingTaps());
        EXPECT_EQ(findKind<GameLoadingEffect>(layer), nullptr);
        if (test.bossIntro) {
            // The intro stays under the board until the layer goes.
            EXPECT_EQ(layer->getLoadingContent(), content);
            EXPECT_NE(findKind<GameBossLoadingEffect>(layer), nullptr);
        } else {
            EXPECT_EQ(layer->getLoadingContent(), nullptr);
            EXPECT_EQ(findKind<GameBossLoadingEffect>(layer), nullptr);
            EXPECT_FALSE(hasArmature(layer, "Ani_title"));
        }
        layer->removeFromParent();
    }
}

// The theme pictures decorate their ground up to 28% of the height (the Fairy Tale's toadstools):
// the tip hangs under the title, above that ground, whatever round opens.
TEST_F(GameLoadingLayerTest, TheTipHangsUnderTheTitleAboveTheDecoratedGround) {
    constexpr float kDecoratedGround = 0.28f;  // of the playfield height
    const engine2d::CCSize& playfield = gPlayfieldDesignSize;
    for (int mode : {kStoryMode, kEndlessMode}) {
        SCOPED_TRACE(mode);
        GameLoadingLayer* layer = makeLayer(mode);
        CCNode* tip = findLabel(layer, "Look closely.");
        CCNode* title = findBelow(layer, [](CCNode* child) {
            auto* armature = dynamic_cast<engine2d::extension::CCArmature*>(child);
            return armature && armature->getName() == "Ani_title";
        });
        ASSERT_TRUE(tip && title);
        // A bounding box is in parent space, and it is comparable here only because the content
        // node sits at the layer's origin.
        const engine2d::CCRect tipBox = tip->boundingBox();  // the content node lies on the layer's origin
        const engine2d::CCRect titleBox = title->boundingBox();
        EXPECT_GT(titleBox.size.height, 0.0f);
        // The tip's top must not rise more than 0.5 above the title's bottom.
        EXPECT_LE(tipBox.getMaxY(), titleBox.getMinY() + 0.5f);
        EXPECT_GE(tipBox.getMinY(), playfield.height * kDecoratedGround)
            << "tip y " << tipBox.getMinY() << "-" << tipBox.getMaxY();
        EXPECT_FLOAT_EQ(tipBox.getMidX(), playfield.width / 2);
        layer->removeFromParent();
    }
}

TEST_F(GameLoadingLayerTest, TapsBeforeTheLevelIsLoadedAreClaimedAndIgnored) {
    GameLoadingLayer* layer = makeLayer(kStoryMode);
    layer->setTargetNames({"Lamp", "Key", "Hat"});
    run(0.1);
    auto* probe = new engine2d::CCTouch();
    // Before loading, a touch is still claimed (touchBegan returns true), so nothing under the
    // layer receives it.
    EXPECT_TRUE(layer->touchBegan(probe, nullptr));
    probe->release();
    tap();
    run(2.0);
    // Neither the tap nor 2 s of running counts a tap, plays sound 0 or 501, or ends the layer.
    EXPECT_EQ(layer->getTapCount(), 0);
    EXPECT_EQ(layer->getTapPrompt(), nullptr);
    EXPECT_EQ(playing(0), 0u);
    EXPECT_EQ(playing(501), 0u);
    EXPECT_EQ(recorder.starts, 0);
    EXPECT_EQ(layer->getParent(), scene);
}

TEST_F(GameLoadingLayerTest, TheFirstTapAfterLoadingRunsTheCountOnceThenTheRoundStartsAndTheLayerGoes) {
    GameLoadingLayer* layer = makeLayer(kStoryMode);
    // Retained so the layer can still be inspected after it removes itself.
    layer->retain();
    layer->setTargetNames({"Lamp"});
    run(0.5);
    layer->onLevelLoaded(false);
    CCNode* prompt = layer->getTapPrompt();
    ASSERT_NE(prompt, nullptr);
    prompt->retain();
    EXPECT_EQ(std::string(static_cast<engine2d::CCLabelTTF*>(prompt)->getString()), "Touch any where to be continued");
    EXPECT_FLOAT_EQ(prompt->getPositionX(), gPlayfieldDesignSize.width / 2);
    // The prompt sits at the bottom centre, half its scaled height above the edge.
    EXPECT_NEAR(prompt->getPositionY(), prompt->getContentSize().height * prompt->getScaleY() / 2, 0.01f);
    run(0.4);  // blinking
    EXPECT_FALSE(prompt->isVisible());

    // The second tap is counted but does not start the count again: sound 0 plays once.
    tap();
    tap();
    EXPECT_EQ(layer->getTapCount(), 2);
    EXPECT_EQ(layer->getTapPrompt(), nullptr);
    EXPECT_EQ(prompt->getParent(), nullptr);
    prompt->release();
    EXPECT_EQ(playing(0), 1u);
    // The count sound 501 plays on the next frame and then every 0.67 s, three times in all.
    frame(kFrameSeconds);
    EXPECT_EQ(playing(501), 1u);
    run(0.67);
    EXPECT_EQ(playing(501), 2u);
    run(0.67);
    EXPECT_EQ(playing(501), 3u);
    EXPECT_EQ(recorder.starts, 0);
    // Up to 600 frames are allowed for the finish; it must come exactly once.
    for (int frames = 0; recorder.starts == 0 && frames < 600; ++frames) frame(kFrameSeconds);
    EXPECT_EQ(recorder.starts, 1);
    EXPECT_EQ(layer->getParent(), nullptr);
    // After leaving the scene, only this test's own retain holds the layer.
    EXPECT_EQ(layer->retainCount(), 1u);
    run(1.0);
    EXPECT_EQ(playing(501), 3u);
    EXPECT_EQ(playing(0), 1u);
    EXPECT_EQ(recorder.starts, 1);
    layer->release();
}

TEST_F(GameLoadingLayerTest, OnlyTheBoardsBoundenceEndsTheLayer) {
    GameLoadingLayer* layer = makeLayer(kCoinLevelMode);
    // Effect names other than "GameReadyCountEffectBoundence" are ignored.
    layer->onEffectFinished("GameReadyCountEffectEnd");
    layer->onEffectFinished("Something");
    EXPECT_EQ(recorder.starts, 0);
    EXPECT_EQ(layer->getParent(), scene);
    layer->onEffectFinished("GameReadyCountEffectBoundence");
    EXPECT_EQ(recorder.starts, 1);
    EXPECT_EQ(layer->getParent(), nullptr);
}

// The player's own name on the left plate is shown by the whole round (MainGameStateTest).
TEST_F(GameLoadingLayerTest, TheVersusIntroFacesTheThemeBossThenCrossesTheSpatulas) {
    // Character 4's first line is set to "Dot", so the boss plate can be found by that text.
    characterInfoTable[4].lines[0] = "Dot";  // without a profile: the first big level's boss
    GameLoadingLayer* layer = makeLayer(kBossLevelMode, 1);
    EXPECT_NE(findLabel(layer, "Dot"), nullptr);
    EXPECT_TRUE(hasArmature(layer, "MoFaJiNengBoss"));  // character 4 is an armature
    // Sound 618 plays twice while the intro is set up.
    EXPECT_EQ(playing(618), 2u);

    // The spatulas after two pauses, then the writing, then the fire.
    auto* intro = findKind<GameBossLoadingEffect>(layer);
    auto* spatula = findArmature(intro, "Ani_BossBattle_Spatula");
    auto* writing = findArmature(intro, "Ani_BossBattle_Writing");
    auto* fire = findArmature(intro, "Ani_BossBattle_Fire");
    ASSERT_TRUE(spatula && writing && fire);
    // A 1 s first frame still leaves the spatula hidden; the first pause is not used up by one
    // long step.
    frame(1.0);  // a long first frame does not shorten the pauses
    EXPECT_FALSE(spatula->isVisible());
    run(0.25);
    EXPECT_TRUE(spatula->isVisible());
    EXPECT_FALSE(writing->isVisible());
    // Each later step comes one movement plus two frames after the previous one.
    run((kMovementFrames + 2) * kFrameSeconds);
    EXPECT_TRUE(writing->isVisible());
    EXPECT_FALSE(fire->isVisible());
    run((kMovementFrames + 2) * kFrameSeconds);
    EXPECT_TRUE(fire->isVisible());
    // Sound 619 plays once, by the time the fire shows.
    EXPECT_EQ(playing(619), 1u);
}
