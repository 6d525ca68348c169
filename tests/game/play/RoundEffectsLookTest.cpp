#include "engine/base/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/graphics/CCLabelBMFont.h"
#include "game/play/items/BombEffect.h"
#include "game/play/effects/AddTimeTextEffect.h"
#include "game/play/effects/CoinAndTimeTextEffect.h"
#include "game/play/effects/CoinOrTimeTextEffect.h"
#include "game/play/items/LuckyStar.h"
#include "game/play/items/MyArmature.h"
#include "game/play/items/ShitEffect.h"
#include "game/play/effects/StageCompleteTimeCoinEffect.h"
#include "tests/game/screens/DrawnPixels.h"
#include "tests/support/GameStage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Brivel;
using engine2d::CCPoint;

namespace {

class RoundEffectsLookTest : public testsupport::GameStage {};

class RewardTextSizeTest : public screenstest::DrawnPixels<testsupport::GameStage>,
                           public ::testing::WithParamInterface<const char*> {
protected:
    RewardTextSizeTest() { options = {"--device", GetParam()}; }
};

}  // namespace

// The round's reward texts and drops on the game's own content, drawn over a plain backdrop.
TEST_F(RoundEffectsLookTest, RewardTextsAndDropsShowTheirArt) {
    ASSERT_TRUE(launched());
    run(1.0);  // the start-up's armature loads hand over
    engine2d::CCScene* scene = engine2d::CCScene::create();
    const engine2d::CCSize size = designSize();
    scene->addChild(engine2d::CCLayerColor::create(engine2d::CCColor4B{40, 60, 90, 255}));
    BaseTextEffect* texts[] = {
        CoinAndTimeTextEffect::create(CCPoint(size.width * 0.2f, size.height * 0.6f), 3, 12),
        StageCompleteTimeCoinEffect::create(CCPoint(size.width * 0.5f, size.height * 0.6f), 10, 50),
        CoinOrTimeTextEffect::create(CCPoint(size.width * 0.8f, size.height * 0.6f), -15, 0),
    };
    for (BaseTextEffect* text : texts) {
        ASSERT_NE(text->armature, nullptr);
        scene->addChild(text, 5);
    }
    ShitEffect* obstacle = ShitEffect::createForBonusRound(CCPoint(size.width * 0.25f, size.height * 0.25f), 30.0f, 2);
    BombEffect* bomb = BombEffect::createForBonusRound(CCPoint(size.width * 0.5f, size.height * 0.25f), 30.0f, 0.0f, 2);
    ASSERT_NE(obstacle->getArmature(), nullptr);
    ASSERT_NE(bomb->getArmature(), nullptr);
    scene->addChild(obstacle, 3);
    scene->addChild(bomb, 3);
    scene->addChild(LuckyStar::create(CCPoint(size.width * 0.75f, size.height * 0.25f)), 4);
    engine2d::CCDirector::sharedDirector()->replaceScene(scene);
    run(0.4);
    for (const char* shown : {"+12C", "+3S", "+50C", "+10S", "-bfs"}) {
        EXPECT_NE(findText(shown), nullptr) << shown;
    }
    writePng("round-effects");
    // The texts go by themselves; the drops stay for their lifetime.
    EXPECT_TRUE(runUntil([&] { return findText("+12C") == nullptr && findText("-bfs") == nullptr; }, 5.0));
    EXPECT_EQ(obstacle->getParent(), scene);
    EXPECT_EQ(bomb->getParent(), scene);
}

// Every text a round flies (a find's seconds and coins, a board clear's, a wrong tap's, a coin's,
// a time object's; the bubble round's are a coin's and a wrong tap's) reads at least as large as
// the clock item's seconds: the height of its drawn glyphs, read back with the effect held still
// once it has popped in, on a plain backdrop.
TEST_P(RewardTextSizeTest, EveryRewardTextIsAsTallAsTheClockItemsSeconds) {
    ASSERT_TRUE(launched());
    run(1.0);  // the start-up's armature loads hand over
    const engine2d::CCSize size = designSize();
    const CCPoint at(size.width * 0.3f, size.height * 0.5f);
    struct Case {
        const char* name;
        std::function<BaseTextEffect*()> make;
    };
    const Case cases[] = {
        {"clock item", [&] { return AddTimeTextEffect::create(at, 20); }},  // first: the measure
        {"find", [&] { return CoinAndTimeTextEffect::create(at, 1, 1); }},
        {"board clear", [&] { return StageCompleteTimeCoinEffect::create(at, 2, 2); }},
        {"wrong tap", [&] { return CoinOrTimeTextEffect::create(at, -7, 0); }},
        {"coin", [&] { return CoinOrTimeTextEffect::create(at, 5, 1); }},
        {"time object", [&] { return CoinOrTimeTextEffect::create(at, 20, 0); }},
    };
    // A device pixel lost to rounding at either edge; the round digits overshoot the straight.
    constexpr float kSlack = 1.0f;
    float measure = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        engine2d::CCScene* scene = engine2d::CCScene::create();
        scene->addChild(engine2d::CCLayerColor::create(engine2d::CCColor4B{40, 60, 90, 255}));
        BaseTextEffect* effect = test.make();
        ASSERT_NE(effect->armature, nullptr);
        scene->addChild(effect);
        engine2d::CCDirector::sharedDirector()->replaceScene(scene);
        run(0.5);
        effect->unscheduleUpdate();
        effect->armature->getAnimation()->pause();
        writePng(std::string("reward-text-") + test.name + "-" + GetParam());
        int labels = 0;
        for (engine2d::CCObject* child : *effect->armature->getChildren()) {
            auto* label = dynamic_cast<engine2d::CCLabelBMFont*>(child);
            if (label == nullptr) continue;
            ++labels;
            const float height = drawnBox(label).size.height;
            if (measure == 0) measure = height;
            EXPECT_GE(height, measure - kSlack) << "\"" << label->getString() << "\" is " << height
                                                << " points high, the clock item's " << measure;
        }
        EXPECT_GT(labels, 0);
    }
    EXPECT_GE(measure, 15.0f) << "points: the clock item's seconds read at a glance";
}

INSTANTIATE_TEST_SUITE_P(Devices, RewardTextSizeTest, ::testing::Values("phone", "phone4", "tablet"));
