#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/graphics/CCLabelBMFont.h"
#include "game/play/items/BombEffect.h"
#include "game/play/effects/CoinAndTimeTextEffect.h"
#include "game/play/effects/CoinOrTimeTextEffect.h"
#include "game/play/items/LuckyStar.h"
#include "game/play/items/MyArmature.h"
#include "game/play/items/ShitEffect.h"
#include "game/play/effects/StageCompleteTimeCoinEffect.h"
#include "tests/support/GameStage.h"

#include <gtest/gtest.h>

using namespace Brivel;
using engine2d::CCPoint;

namespace {

class RoundEffectsLookTest : public testsupport::GameStage {};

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
