#include "game/foundation/GuideStepManager.h"
#include "game/foundation/ObjectInfo.h"
#include "game/play/bosses/CCBossEffect.h"
#include "game/play/world/GameWorld.h"
#include "game/play/world/PlacedObject.h"
#include "tests/game/play/RoundWorldStage.h"

#include <gtest/gtest.h>

using namespace Brivel;

namespace {

// A boss that attacks every three seconds and records what the world asks of it.
class FakeBoss : public CCBossEffect {
public:
    static FakeBoss* make() {
        auto* boss = new FakeBoss();
        boss->init();
        boss->autorelease();
        return boss;
    }
    void update(float dt) override { updated += dt; }
    bool handleTouchEnded(const engine2d::CCPoint&) override { return false; }
    bool handleTouchBegan(const engine2d::CCPoint&) override { return false; }
    void startAttack() override { ++attacks; }
    int getAttackInterval(int round) override {
        rounds.push_back(round);
        return 3;
    }
    void pauseEffect() override { ++pauses; }
    void resumeEffect() override { ++resumes; }

    int attacks = 0;
    int pauses = 0;
    int resumes = 0;
    float updated = 0.0f;
    std::vector<int> rounds;
};

class GameWorldBossTest : public playtest::RoundWorldStage {
protected:
    FakeBoss* giveBoss() {
        FakeBoss* boss = FakeBoss::make();
        world->playLayer->addChild(boss, 5);
        world->themeBoss = boss;
        world->bossClock = 0.0f;
        return boss;
    }
    void steps(float seconds) {
        for (float left = seconds; left > 1e-4f; left -= 0.1f) world->updateBoss(0.1f);
    }
};

}  // namespace

TEST_F(GameWorldBossTest, ABossLevelBossAttacksEveryIntervalAndGrowsAfterEachAttack) {
    makeWorld(kBossLevelMode);
    FakeBoss* boss = giveBoss();
    steps(2.9f);
    EXPECT_EQ(boss->attacks, 0);
    steps(0.2f);
    EXPECT_EQ(boss->attacks, 1);
    steps(10.0f);
    EXPECT_EQ(boss->attacks, 1) << "the clock stands still while it attacks";
    world->onBossAttackFinished();
    EXPECT_EQ(world->bossRound, 1);
    steps(3.1f);
    EXPECT_EQ(boss->attacks, 2);
    EXPECT_EQ(boss->rounds.back(), 1);
    EXPECT_GT(boss->updated, 0.0f);
}

TEST_F(GameWorldBossTest, ACalledBossDoesNotGrow) {
    makeWorld(kStoryMode);
    giveBoss();
    world->bossCalled = true;
    steps(3.1f);
    world->onBossAttackFinished();
    EXPECT_EQ(world->bossRound, 0);
    EXPECT_TRUE(world->bossClockRunning);
}

TEST_F(GameWorldBossTest, ThePauseFreezesTheBossAndTheResumeWakesIt) {
    makeWorld(kBossLevelMode);
    FakeBoss* boss = giveBoss();
    world->pauseRound();
    world->resumeRound();
    EXPECT_EQ(boss->pauses, 1);
    EXPECT_EQ(boss->resumes, 1);
}

TEST_F(GameWorldBossTest, WithoutABossTheStageCheckCallsNoneAndTheClockStillRuns) {
    makeWorld(kStoryMode);
    world->onStageCleared();
    EXPECT_EQ(world->themeBoss, nullptr);
    EXPECT_FALSE(world->bossCalled);
    world->updateBoss(0.5f);
    EXPECT_FLOAT_EQ(world->bossClock, 0.5f);
}

TEST_F(GameWorldBossTest, GuideStepsCountTheirObjectsAndTargets) {
    GuideStepManager& guide = *GuideStepManager::sharedGuideStepManager();
    makeWorld(kStoryMode);
    PlacedObject* coin = placeSpecial(0, 10);
    PlacedObject* bean = placeSpecial(5, 20);
    GuideStepGroup group;
    group.position = 0;
    GuideStep pointed;
    pointed.kind = kSpecialObjectStep;
    pointed.count = 2;
    pointed.target = "coin";
    pointed.objects = {coin};
    group.steps.push_back(pointed);
    guide.setGroups({group});
    world->prepareGuide();
    EXPECT_EQ(world->targetsFound, 0);
    ASSERT_NE(guide.findCurrentStep(), nullptr);

    EXPECT_FALSE(world->takeObjectFromGuideStep(bean, 1));
    EXPECT_TRUE(world->takeObjectFromGuideStep(coin, 0)) << "only asked";
    EXPECT_EQ(guide.findCurrentStep()->steps[0].count, 2);
    EXPECT_TRUE(world->takeObjectFromGuideStep(coin, 1));
    EXPECT_EQ(guide.findCurrentStep()->steps[0].count, 1);
    EXPECT_TRUE(guide.findCurrentStep()->steps[0].objects.empty());
    EXPECT_TRUE(world->checkGuideTargets()) << "outside the tutorial a target none of which is left is done";
    guide.setGuideActive(1);
    EXPECT_FALSE(world->checkGuideTargets());
    guide.findCurrentStep()->steps[0].count = 0;
    EXPECT_TRUE(world->checkGuideTargets());
    guide.setGuideActive(0);
}
