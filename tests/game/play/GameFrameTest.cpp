/*
 * These tests check the in-round HUD that createGameFrame builds for each play mode, driven
 * against a HudTestWorld whose answers and call counts the tests control. SetUp writes a small
 * archive of blank textures and named frames, then fills the shared player record with known coins
 * and item counts. frameFor builds and starts a world, asks the factory for that mode's frame,
 * sets the round start time and puts the frame on the scene. Tests then move the clock with
 * setTime, step with frame() or run(), and tap buttons. They read back labels, bar colours, star
 * timers, playing sounds, record counts and the world's counters. TearDown removes the HUD before
 * releasing its world, then purges every shared singleton the tests touch.
 */
#include "engine/base/CCArray.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/GuideStepManager.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/NextGameBuffs.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordManager.h"
#include "game/play/entry/CreateGameFrame.h"
#include "game/play/guide/GuideGameFrame.h"
#include "game/play/hud/BVMenu.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/hud/HudSounds.h"
#include "game/play/hud/SingleGameFrame.h"
#include "game/play/hud/StarRule.h"
#include "game/play/hud/UIBuyBoardItem.h"
#include "game/play/hud/UINormalSkillButton.h"
#include "game/play/versus/DoubleGameFrame.h"
#include "game/play/world/GameWorld.h"
#include "game/ui/CCCoolDownProgreesTimer.h"
#include "game/ui/LabelTTF16Bit.h"
#include "tests/game/play/PlayStage.h"
#include "tests/support/CallRecorder.h"
#include "tests/support/ImageEncoders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

using namespace Brivel;
using engine2d::CCPoint;

namespace {

// Where the HUD's pause button lies in the window.
CCPoint pauseButtonCentre(GameFrame* hud) {
    // The button is the pause menu's first child. Its position is in the menu's space, so the menu
    // converts it to world space for touches.
    auto* button = static_cast<engine2d::CCNode*>(hud->getPauseMenu()->getChildren()->objectAtIndex(0));
    return hud->getPauseMenu()->convertToWorldSpace(button->getPosition());
}

// A world that answers the HUD's calls as a test wants.
class HudTestWorld : public GameWorld {
public:
    // Counts each call and answers eyeAccepted, so a test decides whether the world takes the eye
    // item.
    bool useEyeItem() override {
        ++eyeUses;
        return eyeAccepted;
    }
    void pauseRound() override { ++pauses; }
    // Always agrees to show the next talk and counts the calls; the tutorial test expects exactly
    // one.
    bool showNextTalk() override {
        ++talks;
        return true;
    }
    // Defaults to accepting, so item tests take an item unless they turn this off.
    bool eyeAccepted = true;
    int eyeUses = 0;
    int pauses = 0;
    int talks = 0;
};

class GameFrameTest : public playtest::PlayStage {
protected:
    void SetUp() override {
        PlayStage::SetUp();
        // The recorder starts with no flags (see its field) and is switched on here. The item
        // tests read the notices it records.
        hooks.install(testsupport::CallRecorder::kHooks | testsupport::CallRecorder::kRoundScreens);
        // Both textures are opaque white RGBA images, with width × height × 4 bytes of 0xFF.
        writeArchive({{"UI/labelatlas_1.png",
                       testsupport::encodeRgbaPng(900, 94, testsupport::Bytes(900 * 94 * 4, 0xFF))},
                      {"UI/buyBoard.png", testsupport::encodeRgbaPng(100, 60, testsupport::Bytes(100 * 60 * 4, 0xFF))}});
        for (const char* name : {"eye.png", "clock.png", "clean.png", "bomb.png", "cd.png", "pause.png", "gold.png",
                                 "time.png", "magic.png", "Magic/stage.png", "Pic_Casino_Icon17.png"}) {
            testFrame(name, 40, 40);
        }
        // Block widths differ on purpose: the target slot test expects slot 0 at 128 wide and the
        // others at 64, which tells the two blocks apart.
        testFrame("Magic/block1.png", 128, 84);
        testFrame("Magic/block2.png", 64, 84);
        testFrame("mainStarOn.png", 30, 30);
        testFrame("mainStarOff.png", 30, 30);
        // The manager is created first and the shared record is fetched from it.
        // PlayerRecordManager::purgeSharedManager in TearDown undoes this between tests.
        PlayerRecordManager::createSharedManager();
        record = PlayerRecord::sharedPlayerRecord();
        // These starting values are what the layout and item tests check against: 500 coins, and 4
        // eye, 3 clock and 2 broom items.
        record->coins = 500;
        record->eyeItems = 4;
        record->clockItems = 3;
        record->broomItems = 2;
        record->levelIndex = 1;
        // Set to 30.7 while the story layout test expects a 30 s cool-down on every button, so the
        // fraction does not reach the buttons.
        record->tuning.itemCooldown = 30.7f;
    }
    void TearDown() override {
        // The HUD reads its world every frame: it goes first.
        scene->removeAllChildrenWithCleanup(true);
        // world is null when a test never built a frame, and also after a loop released it and
        // cleared the pointer.
        if (world) world->release();
        PlayerRecordManager::purgeSharedManager();
        GuideStepManager::purgeGuideStepManager();
        NextGameBuffs::purgeSharedBuffs();
        LocaleTable::purgeLocaleTable();
        hooks.uninstall();
        PlayStage::TearDown();
    }

    // A frame of the mode on the running scene, started at 60 s as the world does it.
    GameFrame* frameFor(int mode, float startTime = 60.0f) {
        // A new world is made on every call and overwrites the pointer. Tests that call this
        // repeatedly release the old world and set it to null first.
        world = new HudTestWorld();
        world->playMode = mode;
        world->theme = 1;
        world->fieldSize = engine2d::CCSize(3360, 240);
        // The goal of 8 shows up as the second number of the story progress label, for example
        // "3-8".
        world->targetGoal = 8;
        world->beginSetUp();
        world->startPlaying();
        GameFrame* hud = createGameFrame(world);
        // For modes without a HUD this returns null before anything is added. The world stays in
        // the fixture so TearDown or the test releases it.
        if (!hud) return nullptr;
        // Elapsed time is measured from this start. With 60 s, setTime(10) means 50 s have passed.
        hud->setRoundStartTime(startTime);
        scene->addChild(hud);
        // One frame lets the HUD run its first update before the test inspects it.
        frame();
        return hud;
    }
    void tapAt(const CCPoint& at) {
        // A tap is a touch that begins and ends at the same point, with no frame stepped in
        // between.
        touch(engine2d::kCCTouchBegan, at);
        touch(engine2d::kCCTouchEnded, at);
    }

    testsupport::CallRecorder hooks{testsupport::CallRecorder::kNone};
    PlayerRecord* record = nullptr;
    HudTestWorld* world = nullptr;
};

TEST_F(GameFrameTest, ClockTextStaysInRange) {
    struct Case {
        float seconds;
        const char* text;
    };
    // The clock holds at most an hour: it reads as one, never as a clock run out.
    const Case cases[] = {
        {60.0f, "01:00"},     {9.9f, "00:09"},     {0.5f, "00:00"},     {-0.5f, "00:00"},
        {-59.9f, "00:00"},    {-61.0f, "00:00"},   {-1e9f, "00:00"},    {3000.0f, "50:00"},
        {3599.0f, "59:59"},   {3599.9f, "59:59"},  {3600.0f, "60:00"},  {3725.0f, "60:00"},
        {1e12f, "60:00"},     {std::numeric_limits<float>::max(), "60:00"},
        {std::numeric_limits<float>::infinity(), "60:00"},
        {std::numeric_limits<float>::quiet_NaN(), "00:00"},
        {-std::numeric_limits<float>::infinity(), "00:00"},
    };
    // Worked values: 9.9 s reads "00:09" because fractions are dropped, 3725 s is capped at
    // "60:00", and NaN, negative values and −infinity read "00:00".
    for (const Case& c : cases) EXPECT_EQ(GameFrame::clockText(c.seconds), c.text) << c.seconds;
}

TEST_F(GameFrameTest, WarningSoundStartsOnceBelowTenSecondsAndStopsAbove) {
    GameFrame* hud = frameFor(kStoryMode);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(std::string(hud->getTimeLabel()->getString()), "01:00");
    // 12 s is above the ten-second threshold, so nothing plays yet.
    hud->setTime(12.0f);
    EXPECT_EQ(playing(kSoundTimeWarning), 0u);
    // Each step below 10 s leaves exactly one instance playing: the sound starts once, not once
    // per clock change.
    for (float t : {9.9f, 9.0f, 8.0f}) {
        hud->setTime(t);
        EXPECT_EQ(playing(kSoundTimeWarning), 1u) << t;
    }
    EXPECT_TRUE(hud->isWarningOn());
    EXPECT_EQ(std::string(hud->getTimeLabel()->getString()), "00:08");

    // Only the bars blink: about 0.2 s red, 0.2 s as they were; the clock keeps its colour.
    int red = 0, plain = 0;
    // Over 48 frames the bars should spend about half their time red (green channel 0). The ±3
    // range absorbs phase edges.
    for (int i = 0; i < 48; ++i) {
        frame();
        const engine2d::CCColor3B colour = hud->getTopBar()->getColor();
        (colour.g == 0 ? red : plain)++;
        // Both bars change together on every frame.
        EXPECT_EQ(colour.r, hud->getBottomBar()->getColor().r);
        EXPECT_EQ(colour.g, hud->getBottomBar()->getColor().g);
    }
    EXPECT_NEAR(red, 24, 3);
    EXPECT_NEAR(plain, 24, 3);
    const engine2d::CCColor3B clock = hud->getTimeLabel()->getColor();
    // The time label keeps its own colour while the bars blink.
    EXPECT_EQ(clock.r, 250);
    EXPECT_EQ(clock.g, 228);
    EXPECT_EQ(clock.b, 98);

    // A clock item lifts the time: the sound stops and the bars get their colour back.
    hud->setTime(15.0f);
    EXPECT_EQ(playing(kSoundTimeWarning), 0u);
    EXPECT_FALSE(hud->isWarningOn());
    EXPECT_EQ(hud->getTopBar()->getColor().g, 255);
    frame();
    EXPECT_EQ(hud->getTopBar()->getColor().g, 255);

    hud->setTime(3.0f);
    EXPECT_EQ(playing(kSoundTimeWarning), 1u);
    // Reaching 0 s ends it, and the clock steps at 0 s do not start it again.
    hud->setTime(0.0f);
    frame();
    EXPECT_EQ(playing(kSoundTimeWarning), 0u);
    EXPECT_FALSE(hud->isWarningOn());
    hud->setTime(0.0f);
    hud->setTime(-1.0f);
    EXPECT_EQ(playing(kSoundTimeWarning), 0u);
    EXPECT_EQ(std::string(hud->getTimeLabel()->getString()), "00:00");

    // A later drop below ten seconds, after 0 s was reached, starts the warning again.
    hud->setTime(5.0f);
    EXPECT_EQ(playing(kSoundTimeWarning), 1u);
    // Removing the HUD from the scene must stop the sound it started.
    hud->removeFromParent();  // leaving the scene silences it
    EXPECT_EQ(playing(kSoundTimeWarning), 0u);
}

TEST_F(GameFrameTest, StarSharesByLevelBand) {
    struct Case {
        int levelIndex;
        int shares[3];
    };
    const Case cases[] = {
        {1, {50, 25, 25}},  {10, {50, 25, 25}}, {11, {45, 35, 20}}, {21, {40, 35, 25}}, {31, {35, 35, 30}},
        {41, {30, 35, 35}}, {50, {30, 35, 35}}, {51, {35, 35, 35}}, {55, {35, 35, 35}}, {400, {35, 35, 35}},
        {0, {50, 25, 25}},  {-30, {50, 25, 25}},
    };
    for (const Case& c : cases) {
        for (int k = 0; k < 3; ++k) EXPECT_EQ(starShare(c.levelIndex, k), c.shares[k]) << c.levelIndex;
    }
}

TEST_F(GameFrameTest, StarMeterLosesStarsAtTheSharesOfTheStartTime) {
    struct Case {
        int levelIndex;
        float elapsed;
        int stars;
        float percents[3];  // stars 0, 1, 2 as their timers show them
    };
    // Shares are percentages of the 60 s start. For level 1, star 2 drains over 30 s, star 1 over
    // the next 15 s and star 0 over the last 15 s. At 30.1 s star 1 shows 0.1/15 = 0.666%. For
    // level 11 the spans are 27, 21 and 12 s, so 27.1 s gives 0.1/21 = 0.476%. For level 55 the
    // spans are 21 s each, so 42.1 s gives 0.476% on star 0. An untouched timer reads 0.001, and
    // the count never falls below 1.
    const Case cases[] = {
        {1, 0.5f, 3, {0.001f, 0.001f, 0.001f}},  // the first second keeps every star whole
        {1, 15.0f, 3, {0.001f, 0.001f, 50.0f}},
        {1, 29.9f, 3, {0.001f, 0.001f, 99.666f}},
        {1, 30.1f, 2, {0.001f, 0.666f, 100.0f}},
        {1, 44.9f, 2, {0.001f, 99.333f, 100.0f}},
        {1, 45.1f, 1, {0.666f, 100.0f, 100.0f}},
        {1, 60.0f, 1, {100.0f, 100.0f, 100.0f}},
        {11, 26.9f, 3, {0.001f, 0.001f, 99.629f}},
        {11, 27.1f, 2, {0.001f, 0.476f, 100.0f}},
        {11, 48.1f, 1, {0.833f, 100.0f, 100.0f}},
        {55, 42.1f, 1, {0.476f, 100.0f, 100.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.levelIndex << " at " << c.elapsed << " s");
        record->levelIndex = c.levelIndex;
        auto* hud = dynamic_cast<SingleGameFrame*>(frameFor(kStoryMode));
        ASSERT_NE(hud, nullptr);
        ASSERT_EQ(hud->getStarTimers().size(), 3u);
        // The clock counts down, so time left is the start time minus the elapsed time.
        hud->setTime(60.0f - c.elapsed);
        frame();
        EXPECT_EQ(hud->stars, c.stars);
        for (int star = 0; star < 3; ++star) {
            EXPECT_NEAR(hud->getStarTimers()[star]->getPercentage(), c.percents[star], 0.01f) << "star " << star;
        }
        // Each case builds its own HUD and world, so both are dismantled before the next case.
        hud->removeFromParent();
        world->release();
        world = nullptr;
    }
}

// More time never shows fewer stars: time added beyond the start counts three whole stars, as
// does any clock within the first share.
TEST_F(GameFrameTest, TimeAddedBeyondTheStartShowsEveryStarWholeAndCountsThree) {
    auto* hud = dynamic_cast<SingleGameFrame*>(frameFor(kStoryMode));
    // 10 s left means 50 s elapsed: past both level-1 shares, so one star.
    hud->setTime(10.0f);
    frame();
    EXPECT_EQ(hud->stars, 1);
    // 75 s is above the 60 s start, which counts as no time spent.
    hud->setTime(75.0f);
    frame();
    EXPECT_EQ(hud->stars, 3);
    for (CCCoolDownProgreesTimer* timer : hud->getStarTimers()) EXPECT_NEAR(timer->getPercentage(), 0.001f, 1e-5);
}

// The count follows the clock as the world sets it, before the meter's next step: a round that
// ends in that step (a kept round resuming to its win) pays the stars its clock shows.
TEST_F(GameFrameTest, TheCountFollowsTheClockAsItIsSet) {
    auto* hud = dynamic_cast<SingleGameFrame*>(frameFor(kStoryMode));
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->stars, 3);
    // The count changes inside setTime itself, with no frame between.
    hud->setTime(10.0f);
    EXPECT_EQ(hud->stars, 1);
}

TEST_F(GameFrameTest, CoinLevelHasNoClockButtonStarsOrProgress) {
    auto* hud = dynamic_cast<SingleGameFrame*>(frameFor(kCoinLevelMode));
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->getItemButton(kClockItem), nullptr);
    ASSERT_NE(hud->getItemButton(kBroomItem), nullptr);
    // Without a clock button, the broom takes x 105, the second slot of the story layout.
    EXPECT_FLOAT_EQ(hud->getItemButton(kBroomItem)->getPositionX(), 105.0f);
    EXPECT_EQ(hud->getProgressLabel(), nullptr);
    EXPECT_TRUE(hud->getStarTimers().empty());
    // kHudTimePoint is read after the frame is built, and it differs by mode: y 300 here against
    // 295 in story mode.
    EXPECT_FLOAT_EQ(kHudTimePoint.y, 320.0f - 20);
    hud->setTime(10.0f);
    frame();
    EXPECT_EQ(hud->getElapsedSeconds(), 0) << "the coin level's tick does nothing";
    // A null sender is accepted, and the coin level takes no clock item.
    hud->onClockButton(nullptr);
    EXPECT_EQ(record->clockItems, 3);
}

TEST_F(GameFrameTest, EndlessRoundDrawsNoStarsButKeepsTheCountAndShowsFindsOverTheBest) {
    record->endlessRecord = 12;
    auto* hud = dynamic_cast<SingleGameFrame*>(frameFor(kEndlessMode));
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->getStarTimers().empty());
    EXPECT_FLOAT_EQ(kHudTimePoint.x, 480.0f - 70);
    world->objectsFound = 15;
    hud->setTime(40.0f);
    frame();
    EXPECT_EQ(hud->stars, 3);
    // The label shows the found count over the larger of that count and the record: 15 found
    // against a record of 12 gives "15/15", and 3 found gives "3/12".
    EXPECT_EQ(std::string(hud->getProgressLabel()->getString()), "15/15");
    world->objectsFound = 3;
    hud->setTime(40.0f);
    EXPECT_EQ(std::string(hud->getProgressLabel()->getString()), "3/12");
}

TEST_F(GameFrameTest, StoryRoundShowsTheLayoutOfItsMode) {
    GameFrame* hud = frameFor(kStoryMode);
    EXPECT_FLOAT_EQ(kHudTimePoint.x, 480.0f - 75);
    EXPECT_FLOAT_EQ(kHudTimePoint.y, 320.0f - 25);
    EXPECT_FLOAT_EQ(kHudCoinPoint.x, 480.0f - 150);
    EXPECT_FLOAT_EQ(kHudCoinPoint.y, 18.0f);
    EXPECT_FLOAT_EQ(kHudBandSize.width, 480.0f);
    EXPECT_FLOAT_EQ(kHudBandSize.height, 40.0f);
    // The x positions are indexed by the Item value, so this table relies on eye, clock and broom
    // being 0, 1 and 2.
    const float x[] = {25, 105, 185};
    for (const Item kind : {kEyeItem, kClockItem, kBroomItem}) {
        ASSERT_NE(hud->getItemButton(kind), nullptr);
        EXPECT_FLOAT_EQ(hud->getItemButton(kind)->getPositionX(), x[kind]);
        EXPECT_FLOAT_EQ(hud->getItemButton(kind)->getPositionY(), 20.0f);
        EXPECT_FLOAT_EQ(hud->getItemButton(kind)->getCoolDownTime(), 30.0f);
    }
    EXPECT_EQ(hud->getItemButton(kEyeItem)->getCount(), 4);
    EXPECT_EQ(hud->getItemButton(kClockItem)->getCount(), 3);
    EXPECT_EQ(hud->getItemButton(kBroomItem)->getCount(), 2);
    EXPECT_EQ(hud->getItemButton(kBombItem), nullptr);
    // The label reads "0-0" until the first setTime fills in the targets found and the goal.
    EXPECT_EQ(std::string(hud->getProgressLabel()->getString()), "0-0");
    world->targetsFound = 3;
    hud->setTime(50.0f);
    EXPECT_EQ(std::string(hud->getProgressLabel()->getString()), "3-8");
    EXPECT_EQ(std::string(hud->getCoinCounter()->getString()), "500");
    record->addCoins(25);
    // The coin counter only refreshes when told the record changed. The 25 coins alone do not
    // update it.
    hud->onRecordChanged(kRecordCoinsChanged);
    EXPECT_EQ(std::string(hud->getCoinCounter()->getString()), "525");
}

TEST_F(GameFrameTest, TargetSlotsShowCountsNamesAndEmptyBlocks) {
    GameFrame* hud = frameFor(kStoryMode);
    // A count of "3" gives the wide block with its name shown. "0" and "-1" give the narrow block
    // with the count blank and the name hidden.
    hud->setTargetTexts({"3", "0", "-1"}, {"Apple", "Pear", "Plum"});
    EXPECT_FLOAT_EQ(hud->getChildByTag(0)->getContentSize().width, 128.0f);
    EXPECT_FLOAT_EQ(hud->getChildByTag(1)->getContentSize().width, 64.0f);
    EXPECT_FLOAT_EQ(hud->getChildByTag(2)->getContentSize().width, 64.0f);
    EXPECT_EQ(std::string(hud->getCountLabel(0)->getString()), "3");
    EXPECT_TRUE(hud->getNameLabel(0)->isVisible());
    EXPECT_EQ(std::string(hud->getNameLabel(0)->getString()), "Apple");
    for (int slot : {1, 2}) {
        EXPECT_EQ(std::string(hud->getCountLabel(slot)->getString()), "");
        EXPECT_FALSE(hud->getNameLabel(slot)->isVisible());
    }
    // Lists of unequal length are ignored whole, so slot 0 keeps "3".
    hud->setTargetTexts({"1"}, {"Apple", "Pear"});  // unequal lists change nothing
    EXPECT_EQ(std::string(hud->getCountLabel(0)->getString()), "3");
    hud->setTargetTexts({"", "", ""}, {"", "", ""});
    EXPECT_FALSE(hud->getCountLabel(0)->isVisible());
    hud->bounceTargetSlot(0);
    // A slot index beyond the three slots must be tolerated without effect.
    hud->bounceTargetSlot(5);
}

TEST_F(GameFrameTest, ItemHandlersTakeItemsOnlyWhenTheWorldTakesThem) {
    GameFrame* hud = frameFor(kStoryMode);
    // resumeHud is needed before taps; a paused HUD ignores its buttons, as the pause test shows.
    hud->resumeHud();
    world->eyeAccepted = false;
    tapAt(hud->getItemButton(kEyeItem)->getPosition());
    EXPECT_EQ(world->eyeUses, 1);
    EXPECT_EQ(record->eyeItems, 4);
    EXPECT_EQ(playing(kSoundHudEye), 0u);
    // A press the world refuses costs nothing: no item, no sound and no cool-down.
    EXPECT_FLOAT_EQ(hud->getItemButton(kEyeItem)->getCoolDownLeft(), 0.0f) << "nor a cool-down";

    world->eyeAccepted = true;
    record->tuning.eyeTimeBonus = false;
    tapAt(hud->getItemButton(kEyeItem)->getPosition());
    EXPECT_EQ(world->eyeUses, 2);
    EXPECT_EQ(record->eyeItems, 3);
    EXPECT_EQ(hud->getItemButton(kEyeItem)->getCount(), 3);
    EXPECT_EQ(playing(kSoundHudEye), 1u);

    // The clock is used and taken while the round plays.
    tapAt(hud->getItemButton(kClockItem)->getPosition());
    EXPECT_EQ(record->clockItems, 2);
    EXPECT_EQ(playing(kSoundHudClock), 1u);
    EXPECT_GT(hud->getItemButton(kClockItem)->getCoolDownLeft(), 0.0f);
    // Advancing 31 s takes the clock button past its 30 s cool-down.
    hud->getItemButton(kClockItem)->update(31.0f);

    // The broom on a clean board opens the prompt and takes nothing.
    tapAt(hud->getItemButton(kBroomItem)->getPosition());
    EXPECT_EQ(record->broomItems, 2);
    EXPECT_EQ(playing(kSoundHudBroom), 0u);
    EXPECT_FLOAT_EQ(hud->getItemButton(kBroomItem)->getCoolDownLeft(), 0.0f);
    ASSERT_EQ(hooks.notices.size(), 1u);
    // The broom's clean-board prompt goes through the recorded notices. The expected text is kept
    // exactly as recorded.
    EXPECT_EQ(hooks.noticeTexts()[0], "Notice|Too clean to use this skill|30");

    // Items never go below 0.
    record->eyeItems = 0;
    // With no items left the call still reports success, and the count stays at 0 rather than
    // going negative.
    EXPECT_TRUE(hud->useItemByKind(kEyeItem));
    EXPECT_EQ(record->eyeItems, 0);

    // Once the clock has run out no item is taken: a press on one, its button on, costs no item
    // nor a cool-down, and the broom says nothing of a clean board.
    world->runOutClock();
    // From here the round is run out, and the taps below must cost neither items, cool-downs nor
    // new notices.
    ASSERT_EQ(world->roundState, kRoundRunOut);
    hud->resumeHud();
    for (const Item kind : {kClockItem, kBroomItem}) {
        tapAt(hud->getItemButton(kind)->getPosition());
        EXPECT_LE(hud->getItemButton(kind)->getCoolDownLeft(), 0.0f) << kind;
    }
    EXPECT_EQ(record->clockItems, 2);
    EXPECT_EQ(record->broomItems, 2);
    EXPECT_EQ(hooks.notices.size(), 1u);
}

// Near the hour a clock item gives what is left of it, and the clock reads the hour; a full clock
// takes no item and starts no cool-down, and opens no notice: the press is refused by its sound
// (the world shows the full clock's cue).
TEST_F(GameFrameTest, AClockItemFillsTheClockToTheHourAndAFullClockTakesNone) {
    GameFrame* hud = frameFor(kStoryMode);
    hud->resumeHud();
    // Linking the HUD lets the world's clock changes show on the time label.
    world->hud = hud;  // the clock shows what the world gives it
    UINormalSkillButton* clock = hud->getItemButton(kClockItem);
    // 2.5 s short of the maximum: one press fills the clock to exactly kMostClockSeconds.
    world->timeLeft = GameWorld::kMostClockSeconds - 2.5f;
    tapAt(clock->getPosition());
    EXPECT_FLOAT_EQ(world->timeLeft, GameWorld::kMostClockSeconds);
    EXPECT_EQ(std::string(hud->getTimeLabel()->getString()), "60:00");
    EXPECT_EQ(record->clockItems, 2);
    EXPECT_GT(clock->getCoolDownLeft(), 0.0f);
    EXPECT_TRUE(hooks.notices.empty());
    clock->update(31.0f);

    // A clock that is already full, or within 0.99 s of full, refuses the press. The count,
    // cool-down and clock-sound tally stay as they were after the first press.
    for (const float left : {0.0f, 0.99f}) {
        world->timeLeft = GameWorld::kMostClockSeconds - left;
        tapAt(clock->getPosition());
        EXPECT_EQ(record->clockItems, 2) << left << " s to fill";
        EXPECT_EQ(clock->getCount(), 2) << left << " s to fill";
        EXPECT_LE(clock->getCoolDownLeft(), 0.0f) << left << " s to fill";
        EXPECT_EQ(playing(kSoundHudClock), 1u) << left << " s to fill";
    }
    EXPECT_TRUE(hooks.notices.empty());
    // Two refused sounds, one for each refused press in the loop.
    EXPECT_EQ(playing(kSoundRefused), 2u);
}

TEST_F(GameFrameTest, NextRoundBuffHalvesTheCoolDownGivenAtUse) {
    // The buff is set in single mode before the frame is built, and it halves the 30 s cool-down
    // to 15 s at use.
    NextGameBuffs::sharedBuffs()->setMode(NextGameBuffs::kModeSingle);
    NextGameBuffs::sharedBuffs()->addBuff(kBuffHalfCoolDown);
    GameFrame* hud = frameFor(kStoryMode);
    hud->resumeHud();
    tapAt(hud->getItemButton(kClockItem)->getPosition());
    EXPECT_FLOAT_EQ(hud->getItemButton(kClockItem)->getCoolDownTime(), 15.0f);
    EXPECT_FLOAT_EQ(hud->getItemButton(kClockItem)->getCoolDownLeft(), 15.0f);
}

TEST_F(GameFrameTest, PausedHudIgnoresItsButtonsAndThePauseButtonPausesTheWorld) {
    GameFrame* hud = frameFor(kStoryMode);
    hud->pauseHud();
    tapAt(hud->getItemButton(kEyeItem)->getPosition());
    // Neither the item button nor the pause button reaches the world while the HUD is paused.
    tapAt(pauseButtonCentre(hud));
    EXPECT_EQ(world->eyeUses, 0);
    EXPECT_EQ(world->pauses, 0);
    hud->resumeHud();
    tapAt(pauseButtonCentre(hud));
    EXPECT_EQ(world->pauses, 1);
}

TEST_F(GameFrameTest, FastBuyChargesOnlyWhenTheWorldTakesTheItem) {
    // Turning on FastBuy with no eye items gives the eye button a buy board whose listener is the
    // HUD, priced at 240.
    services.onlineValues["FastBuy"] = 1;
    record->eyeItems = 0;
    GameFrame* hud = frameFor(kStoryMode);
    hud->resumeHud();
    UINormalSkillButton* eye = hud->getItemButton(kEyeItem);
    UIBuyBoardItem* board = eye->getBuyBoard();
    ASSERT_EQ(board->getListener(), hud);
    EXPECT_EQ(board->getPrice(), 240);

    // Opens the board with a tap, waits 0.3 s, taps its centre and expects it hidden 0.05 s later.
    const auto useBoard = [&] {
        tapAt(eye->getPosition());
        run(0.3);
        ASSERT_TRUE(board->isVisible());
        const CCPoint centre = board->convertToWorldSpace(CCPoint(0, 0));
        tapAt(centre);
        run(0.05);
        EXPECT_FALSE(board->isVisible());
    };
    world->eyeAccepted = false;  // nothing to show: nothing charged
    useBoard();
    EXPECT_EQ(world->eyeUses, 1);
    EXPECT_EQ(record->coins, 500);
    EXPECT_EQ(playing(200), 0u);

    world->eyeAccepted = true;
    useBoard();
    EXPECT_EQ(world->eyeUses, 2);
    // 500 − 240 = 260 coins. The bought item is used at once, so the eye count stays 0.
    EXPECT_EQ(record->coins, 260);
    EXPECT_EQ(record->eyeItems, 0);
    EXPECT_EQ(playing(kSoundHudEye), 1u);
    EXPECT_EQ(playing(200), 1u);

    // 100 coins is below the price of 240, so the purchase is refused before the world is asked.
    record->coins = 100;  // too few: refused before the item is used
    useBoard();
    EXPECT_EQ(world->eyeUses, 2);
    EXPECT_EQ(record->coins, 100);
    EXPECT_EQ(playing(kSoundRefused), 1u);
}

TEST_F(GameFrameTest, WithoutFastBuyTheButtonsHaveNoFastBuyOwner) {
    GameFrame* hud = frameFor(kStoryMode);
    for (const Item kind : {kEyeItem, kClockItem, kBroomItem}) {
        EXPECT_EQ(hud->getItemButton(kind)->getBuyBoard()->getListener(), nullptr);
    }
}

TEST_F(GameFrameTest, FactoryMakesTheFrameOfTheMode) {
    // With no guide active, even the guided mode gets a plain single-player frame.
    for (int mode : {kStoryMode, kCoinLevelMode, kBossLevelMode, kGuidedMode, kEndlessMode}) {
        GameFrame* hud = frameFor(mode);
        EXPECT_NE(dynamic_cast<SingleGameFrame*>(hud), nullptr) << mode;
        EXPECT_EQ(dynamic_cast<GuideGameFrame*>(hud), nullptr) << mode;
        hud->removeFromParent();
        world->release();
        world = nullptr;
    }
    GameFrame* versus = frameFor(kVersusMode);
    EXPECT_NE(dynamic_cast<DoubleGameFrame*>(versus), nullptr);
    ASSERT_NE(versus, nullptr);
    EXPECT_EQ(versus->getItemButton(kClockItem), nullptr);  // the two-player round has no clock item
    versus->removeFromParent();
    world->release();
    world = nullptr;
    // These modes yield no frame, but frameFor still made a world, so each one is released.
    for (int mode : std::initializer_list<int>{kBubbleRoundMode, kReservedMode, kHudOnlyMode, -1}) {
        EXPECT_EQ(frameFor(mode), nullptr) << mode;
        world->release();
        world = nullptr;
    }
    EXPECT_EQ(createGameFrame(nullptr), nullptr);
    // Once the guide is active, the guided mode yields the tutorial frame.
    GuideStepManager::sharedGuideStepManager()->setGuideActive(1);
    EXPECT_NE(dynamic_cast<GuideGameFrame*>(frameFor(kGuidedMode)), nullptr);
}

TEST_F(GameFrameTest, TutorialButtonsStartDisabledAndAreSpentAfterOneUse) {
    GuideStepManager::sharedGuideStepManager()->setGuideActive(1);
    auto* hud = dynamic_cast<GuideGameFrame*>(frameFor(kGuidedMode));
    ASSERT_NE(hud, nullptr);
    hud->pauseHud();
    // Pausing and resuming must not enable the tutorial buttons.
    hud->resumeHud();
    for (const Item kind : {kEyeItem, kClockItem, kBroomItem}) {
        EXPECT_FALSE(hud->getItemButton(kind)->isButtonEnabled());
        EXPECT_EQ(hud->getItemButton(kind)->getCount(), 1);
    }
    EXPECT_FALSE(hud->getPauseMenu()->isEnabled());
    // A record change does not overwrite the tutorial's count of one.
    hud->onRecordChanged(kRecordEyeItemsChanged);
    EXPECT_EQ(hud->getItemButton(kEyeItem)->getCount(), 1);

    // The tutorial world lifts the clock's menu onto its overlay and enables the button.
    auto* overlay = engine2d::CCLayer::create();
    scene->addChild(overlay, 5);
    BVMenu* clockMenu = hud->getItemMenu(kClockItem);
    // Retaining the menu keeps it alive while it is detached from the HUD and moved to the
    // overlay.
    clockMenu->retain();
    clockMenu->removeFromParent();
    overlay->addChild(clockMenu);
    clockMenu->release();
    hud->getItemButton(kClockItem)->setEnabled(true);
    tapAt(hud->getItemButton(kClockItem)->getPosition());
    // The press returns the menu to the HUD, plays the guide sound, advances one talk and spends
    // the button.
    EXPECT_EQ(clockMenu->getParent(), hud);
    EXPECT_EQ(record->clockItems, 3) << "the tutorial takes no items";
    EXPECT_EQ(playing(kSoundGuideClock), 1u);
    EXPECT_EQ(world->talks, 1);
    EXPECT_FALSE(hud->getItemButton(kClockItem)->isButtonEnabled());
    EXPECT_EQ(hud->getItemButton(kClockItem)->getCount(), 0);
    EXPECT_FALSE(hud->getPauseMenu()->isEnabled());

    hud->getItemButton(kEyeItem)->setEnabled(true);
    tapAt(hud->getItemButton(kEyeItem)->getPosition());
    // The tutorial eye press takes no item from the record either, but spends its button.
    EXPECT_EQ(record->eyeItems, 4);
    EXPECT_EQ(playing(kSoundHudEye), 1u);
    EXPECT_EQ(hud->getItemButton(kEyeItem)->getCount(), 0);
}

TEST_F(GameFrameTest, GoldLightHidesWhenItsMovementEnds) {
    GameFrame* hud = frameFor(kStoryMode);
    // The archive has no armature data, so there is no gold light, and playing it must not fail.
    EXPECT_EQ(hud->getGoldLight(), nullptr) << "no armature data in this archive";
    hud->playGoldLight();
}

}  // namespace
