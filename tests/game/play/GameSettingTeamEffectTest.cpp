/*
 * Tests the team credits panel from creation until it reports "MenuSettingTeam" and takes itself
 * down. SetUp supplies the panel's frames and a talk library whose team text becomes the credits
 * label. watch runs frames until the delegate is told or a limit is reached, noting the title's
 * largest vertical scale and whether the credits and close item ever showed. The helpers find the
 * credits label one level below the panel and the close item inside the panel's menu.
 */
#include "engine/base/CCArray.h"
#include "engine/core/CCMenu.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/graphics/CCLabelTTF.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/TalkLibrary.h"
#include "game/play/effects/GameSettingTeamEffect.h"
#include "game/ui/CCMenuItemSingleImage.h"
#include "tests/game/play/EffectEndRecorder.h"
#include "tests/game/play/PlayStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace Brivel;
using engine2d::CCPoint;

namespace {

// What the panel shows over its life, frame by frame.
struct Watch {
    float tallestTitle = 0.0f;  // the title's vertical scale
    bool creditsShown = false;
    bool closeShown = false;
    // Frames run before the report, counting the frame on which it came.
    int frames = 0;
};

class GameSettingTeamEffectTest : public playtest::PlayStage {
protected:
    void SetUp() override {
        PlayStage::SetUp();
        testFrame("teamTop.png", 200, 20);
        testFrame("teamLabel.png", 100, 60);
        testFrame("teamClose.png", 40, 20);
        TalkLibrary::createSharedLibrary();
        // The credits label is expected to show exactly this text.
        TalkLibrary::sharedLibrary()->teamText = "Made by\nthe team";
    }
    void TearDown() override {
        TalkLibrary::purgeSharedLibrary();
        PlayStage::TearDown();
        LocaleTable::purgeLocaleTable();  // the panel's caption made it
    }

    template <class T>
    static T* childOf(engine2d::CCNode* node) {
        for (engine2d::CCObject* child : *node->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) return found;
        }
        return nullptr;
    }

    // Runs frames until the panel reports or `limit` frames have run, noting what it showed.
    Watch watch(GameSettingTeamEffect* effect, const playtest::EndRecorder& recorder, int limit,
                const std::function<void(Watch&)>& each = {}) {
        Watch seen;
        engine2d::CCSprite* title = nullptr;
        for (engine2d::CCObject* child : *effect->getChildren()) {
            auto* sprite = dynamic_cast<engine2d::CCSprite*>(child);
            if (sprite && sprite->getScaleX() > 1.0f) title = sprite;  // the title is scaled by 4 L
        }
        engine2d::CCLabelTTF* credits = findCredits(effect);
        CCMenuItemSingleImage* close = closeItem(effect);
        // Stops at the limit too, so a panel that never reports still ends the test.
        while (recorder.names.empty() && seen.frames < limit) {
            frame();
            ++seen.frames;
            // Breaks before sampling, so the reporting frame, after which the panel may have
            // dropped its children, is never read.
            if (!recorder.names.empty()) break;
            seen.tallestTitle = std::max(seen.tallestTitle, title->getScaleY());
            seen.creditsShown = seen.creditsShown || credits->isVisible();
            seen.closeShown = seen.closeShown || close->isVisible();
            // Called after the flags are updated, so the callback sees closeShown on the first
            // frame the close item is visible.
            if (each) each(seen);
        }
        return seen;
    }

    static engine2d::CCLabelTTF* findCredits(GameSettingTeamEffect* effect) {
        for (engine2d::CCObject* child : *effect->getChildren()) {
            auto* node = static_cast<engine2d::CCNode*>(child);
            // The credits label sits inside a child node, so only children that have children of
            // their own are searched; the static cast treats every child as a node.
            if (!node->getChildren()) continue;
            if (auto* label = childOf<engine2d::CCLabelTTF>(node)) return label;
        }
        return nullptr;
    }
    static CCMenuItemSingleImage* closeItem(GameSettingTeamEffect* effect) {
        // The first single-image item within the panel's first menu.
        return childOf<CCMenuItemSingleImage>(childOf<engine2d::CCMenu>(effect));
    }
};

}  // namespace

TEST_F(GameSettingTeamEffectTest, SlidesInUnrollsScrollsTheCreditsRollsUpLeavesAndReports) {
    playtest::EndRecorder recorder;
    GameSettingTeamEffect* effect = GameSettingTeamEffect::create();
    ASSERT_NE(effect, nullptr);
    // Retained so the panel outlives its own removal from the scene, letting the checks below read
    // its parent and children; released at the end.
    effect->retain();
    effect->delegate = &recorder;
    scene->addChild(effect);
    ASSERT_NE(findCredits(effect), nullptr);
    EXPECT_EQ(std::string(findCredits(effect)->getString()), "Made by\nthe team");
    EXPECT_FALSE(closeItem(effect)->isVisible());

    const Watch seen = watch(effect, recorder, 60 * 60);
    EXPECT_EQ(recorder.names, std::vector<std::string>{"MenuSettingTeam"});
    // At its widest, the title's vertical scale reaches four times gArtworkScale.
    EXPECT_NEAR(seen.tallestTitle, gArtworkScale * 4.0f, 1e-4f);
    EXPECT_TRUE(seen.creditsShown);
    EXPECT_TRUE(seen.closeShown);
    EXPECT_EQ(effect->getParent(), nullptr);
    // Once it reports, the panel has left the scene and holds no children.
    EXPECT_TRUE(!effect->getChildren() || effect->getChildren()->count() == 0);
    effect->release();
}

TEST_F(GameSettingTeamEffectTest, TheCloseItemCutsTheCreditsShort) {
    playtest::EndRecorder recorder;
    GameSettingTeamEffect* effect = GameSettingTeamEffect::create();
    effect->delegate = &recorder;
    scene->addChild(effect);
    // An uncut run gives the frame count that the tapped run is measured against.
    const Watch whole = watch(effect, recorder, 60 * 60);
    ASSERT_EQ(recorder.names.size(), 1u);

    recorder.names.clear();
    effect = GameSettingTeamEffect::create();
    effect->delegate = &recorder;
    scene->addChild(effect);
    CCMenuItemSingleImage* close = closeItem(effect);
    bool tapped = false;
    // Taps the close item once, at its world position, on the first frame it shows; right after
    // the tap, both it and the credits must be hidden.
    const Watch cut = watch(effect, recorder, 60 * 60, [&](Watch& seen) {
        if (tapped || !seen.closeShown) return;
        const CCPoint at = close->getParent()->convertToWorldSpace(close->getPosition());
        touch(engine2d::kCCTouchBegan, at);
        touch(engine2d::kCCTouchEnded, at);
        tapped = true;
        EXPECT_FALSE(close->isVisible());
        EXPECT_FALSE(findCredits(effect)->isVisible());
    });
    EXPECT_TRUE(tapped);
    EXPECT_EQ(recorder.names, std::vector<std::string>{"MenuSettingTeam"});
    // The tap must end the panel at least 60 frames sooner than the uncut run.
    EXPECT_LT(cut.frames + 60, whole.frames);
}
