#include "engine/base/CCRetained.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/GuideStepManager.h"
#include "game/foundation/ObjectInfo.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/TalkLibrary.h"
#include "game/play/bosses/CCBossEffect.h"
#include "game/play/world/GameWorld.h"
#include "game/play/world/PlacedObject.h"
#include "game/ui/TalkFrame.h"
#include "tests/game/play/RoundWorldStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// A guided round at the profile's waypoint opening on a one-line step talk, with two-line
// result talks for a win and a loss. The talk library and the guide's groups are put back as
// they were.
class GameWorldGuideTalkTest : public playtest::RoundWorldStage {
protected:
    void SetUp() override {
        RoundWorldStage::SetUp();
        madeLibrary_ = TalkLibrary::sharedLibrary() == nullptr;
        TalkLibrary::createSharedLibrary();
        savedLevelTalks_ = talks().levelTalks;
        savedResultTalks_ = talks().resultTalks;
        savedGroups_ = guide().allGroups();
    }
    void TearDown() override {
        guide().beginSteps(0, 0, nullptr);
        guide().setGroups(savedGroups_);
        RoundWorldStage::TearDown();
        talks().levelTalks = savedLevelTalks_;
        talks().resultTalks = savedResultTalks_;
        if (madeLibrary_) TalkLibrary::purgeSharedLibrary();
    }

    static TalkLibrary& talks() { return *TalkLibrary::sharedLibrary(); }
    static GuideStepManager& guide() { return *GuideStepManager::sharedGuideStepManager(); }
    static int talkKey(int a, int b, int c) { return a * 1000000 + b * 10000 + c * 100; }
    static TalkInfo talkOf(const std::vector<std::string>& lines) {
        TalkInfo talk;
        talk.speakers = {"assistant", "player"};
        for (std::size_t i = 0; i < lines.size(); ++i) talk.lines.push_back({static_cast<int>(i % 2) + 1, 0, lines[i]});
        return talk;
    }

    // The round set up with the groups (bound to the profile's waypoint) and its opening talk shown.
    TalkFrame* startGuidedRound(std::vector<GuideStepGroup> groups) {
        const PlayerRecord& record = *PlayerRecord::sharedPlayerRecord();
        for (GuideStepGroup& group : groups) {
            group.bigLevel = record.bigLevel;
            group.level = record.levelIndex;
        }
        guide().setGroups(groups);
        makeWorld(kGuidedMode);
        giveHud(3);
        talks().levelTalks[talkKey(record.bigLevel, record.levelIndex, 1)] = talkOf({"Look at the clock."});
        talks().resultTalks[talkKey(world->theme, record.levelIndex, 0)] = talkOf(kWinLines);
        talks().resultTalks[talkKey(world->theme, record.levelIndex, 1)] = talkOf(kLossLines);
        world->prepareGuide();
        world->showTalk(guide().takeStepTalk());
        return world->talkFrame;
    }

    bool shown(TalkFrame* frame) const { return frame->isVisible() && frame->getParent() == world; }
    // Frames until the frame's line stands typed, waiting for a tap.
    bool lineWaits(const TalkFrame* frame) {
        return runUntil([frame] { return !frame->busy && frame->step == TalkFrame::kHideText; }, 5.0);
    }
    // A tap on the box of the talk the round shows.
    void tapTalkBox() {
        engine2d::CCSprite* box = world->talkFrame->box;
        const engine2d::CCPoint at = box->getParent()->convertToWorldSpace(box->getPosition());
        world->onScrollTouchBegan(static_cast<int>(at.x), static_cast<int>(at.y));
        world->onScrollTouchEnded(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    // Reads the round's talk by taps on its box: the lines that came up, each while the frame
    // was shown.
    std::vector<std::string> readTalk() {
        // Held: the talk's end takes the round to its result, which takes the frame down.
        const engine2d::CCRetained<TalkFrame> frame(world->talkFrame);
        std::vector<std::string> read;
        while (read.size() < frame->talk->lines.size() && lineWaits(frame)) {
            EXPECT_TRUE(shown(frame)) << "line " << read.size() + 1 << " of the talk";
            read.push_back(frame->text);
            tapTalkBox();
        }
        runUntil([&] { return frame->lineIndex == static_cast<int>(frame->talk->lines.size()); }, 1.0);
        return read;
    }

    const std::vector<std::string> kWinLines{"Well done!", "Thank you."};
    const std::vector<std::string> kLossLines{"So close.", "Once more."};

private:
    bool madeLibrary_ = false;
    TalkLibrary::TalkMap savedLevelTalks_;
    TalkLibrary::TalkMap savedResultTalks_;
    std::vector<GuideStepGroup> savedGroups_;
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

// A step talk that ends the guide (no step after it, or a closing step among its own: target "0",
// count 0) ends the round won when read: the talk goes, the win's talk comes up in its place and
// stays up, line by line, until it is read, and the result follows its last line.
TEST_F(GameWorldGuideTalkTest, ATalkEndingTheGuideGivesWayToTheWinsTalkWhichIsReadBeforeTheResult) {
    const struct {
        const char* what;
        std::vector<GuideStepGroup> groups;
    } cases[] = {
        {"no step after the talk", {}},
        // The talk's group (position 1) with a step still open beside the closing one.
        {"a closing step", {{0, 0, 1, {{kTaggedObjectsStep, 1, "wand", {}}, {kTaggedObjectsStep, 0, "0", {}}}}}},
    };
    for (const auto& ending : cases) {
        SCOPED_TRACE(ending.what);
        hooks.results.clear();
        const engine2d::CCRetained<TalkFrame> opening(startGuidedRound(ending.groups));
        ASSERT_NE(opening.get(), nullptr);
        ASSERT_TRUE(lineWaits(opening));
        tapTalkBox();
        ASSERT_TRUE(runUntil([&] { return world->roundState == kRoundEnded; }, 1.0)) << "the read talk ends the round";
        EXPECT_FALSE(shown(opening)) << "the step talk goes";
        ASSERT_NE(world->talkFrame, opening.get());
        ASSERT_NE(world->talkFrame, nullptr);
        EXPECT_TRUE(shown(world->talkFrame)) << "the win's talk stays up";
        EXPECT_TRUE(hooks.results.empty()) << "the result waits for the talk";

        EXPECT_EQ(readTalk(), kWinLines);
        ASSERT_EQ(hooks.results.size(), 1u);
        EXPECT_TRUE(hooks.results[0].won);
    }
}

// The clock runs out as the talk that ends the guide closes: a run-out round is lost, so the
// guide's win is refused. The finished talk goes all the same, and nothing else shows until the
// clock's loss a second later brings its own talk, read before the lost result.
TEST_F(GameWorldGuideTalkTest, AGuideWinRefusedByTheRunOutClockLeavesTheLossAndItsTalk) {
    const engine2d::CCRetained<TalkFrame> opening(startGuidedRound({}));
    ASSERT_NE(opening.get(), nullptr);
    ASSERT_TRUE(lineWaits(opening));
    tapTalkBox();
    world->timeLeft = 0.01f;
    world->tickClock(0.03f);
    ASSERT_EQ(world->roundState, kRoundRunOut);
    ASSERT_TRUE(runUntil([&] { return opening->lineIndex == 1; }, 0.9)) << "the talk closes before the loss";
    EXPECT_FALSE(shown(opening)) << "the finished talk goes";
    EXPECT_EQ(world->talkFrame, opening.get()) << "no win's talk";
    EXPECT_EQ(world->roundState, kRoundRunOut) << "no win";
    EXPECT_FALSE(world->endTalkPending);

    ASSERT_TRUE(runUntil([&] { return world->talkFrame != opening.get(); }, 1.2)) << "the loss shows its talk";
    EXPECT_TRUE(hooks.results.empty());
    EXPECT_EQ(readTalk(), kLossLines);
    ASSERT_EQ(hooks.results.size(), 1u);
    EXPECT_FALSE(hooks.results[0].won);
}
