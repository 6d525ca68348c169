#include "engine/base/CCAffineTransform.h"
#include "engine/base/CCArray.h"
#include "engine/base/CCGeometry.h"
#include "engine/base/CCRetained.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCBone.h"
#include "engine/extension/armature/CCDisplayManager.h"
#include "engine/graphics/CCLabelAtlas.h"
#include "engine/graphics/CCLabelBMFont.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/PlayModes.h"
#include "game/foundation/PlayerRecord.h"
#include "game/play/effects/AddTimeTextEffect.h"
#include "game/play/effects/BaseTextEffect.h"
#include "game/play/entry/MainGameState.h"
#include "game/play/hud/BVMenu.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/hud/SingleGameFrame.h"
#include "game/play/hud/UINormalSkillButton.h"
#include "game/play/loading/GameLoadingLayer.h"
#include "game/play/world/GameWorld.h"
#include "game/ui/CCScrollLayer.h"
#include "game/ui/LabelTTF16Bit.h"
#include "game/ui/ModuleStack.h"
#include "tests/game/screens/DrawnPixels.h"
#include "tests/support/GameStage.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

using namespace Brivel;
using engine2d::CCPoint;

namespace {

// The HUD of a story round on the game's own content, once the round plays.
class HudRoundTest : public testsupport::GameStage {
protected:
    // The device is named: a device setting left by an earlier launch must not carry over.
    HudRoundTest() { options = {"--device", "phone"}; }

    // The round of the type as the screens start it, on its loading board.
    GameWorld* openRound(RoundType type) {
        PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
        record->bigLevel = 1;
        record->levelIndex = 1;
        engine2d::CCDirector::sharedDirector()->replaceScene(MainGameState::scene(type));
        frames(2);
        return dynamic_cast<GameWorld*>(
            findNode([](engine2d::CCNode* node) { return dynamic_cast<GameWorld*>(node) != nullptr; }));
    }
    // The round, playing once its ready board is tapped away; null if it does not come to play.
    GameWorld* startRound(RoundType type = RoundType::kStoryRound) {
        GameWorld* world = openRound(type);
        if (!world) return nullptr;
        runUntil([world] { return world->loadingLayer && world->loadingLayer->isAcceptingTaps(); }, 10.0);
        run(1.0);
        tap(world->loadingLayer);
        return runUntil([world] { return world->roundState == kRoundPlaying; }, 15.0) ? world : nullptr;
    }
    static bool bright(const std::array<std::uint8_t, 4>& pixel) { return pixel[0] + pixel[1] + pixel[2] > 90; }
    // The clock item's "+<n>S" on show, or null.
    engine2d::CCNode* addedTimeText() const {
        return findNode([](engine2d::CCNode* node) {
            auto* label = dynamic_cast<engine2d::CCLabelBMFont*>(node);
            return label != nullptr && label->getString() != nullptr && isShown(label) &&
                   std::regex_match(label->getString(), std::regex(R"(\+[0-9]+S)"));
        });
    }
    // The full clock's cue on show, in the content's words, or null.
    engine2d::CCNode* fullClockCue() const { return findText("Full"); }
    // The notice a module over the round would show, or null.
    engine2d::CCNode* notice() const { return findText(LocaleTable::sharedLocaleTable()->localize("Notice")); }
};

TEST_F(HudRoundTest, StoryRoundHudDrawsItsPiecesWhereTheyBelong) {
    GameWorld* world = startRound();
    ASSERT_NE(world, nullptr);
    auto* hud = dynamic_cast<SingleGameFrame*>(world->hud);
    ASSERT_NE(hud, nullptr);
    run(2.0);
    writePng("hud_story_round");

    // The theme bars fill the bands above and below the strip. Only the bottom one is read back:
    // a phone launch after a tablet one in the same program draws into the tablet's frame size
    // (the stage reuses the last window's view), which cuts off the top of the picture.
    EXPECT_TRUE(isShown(hud->getTopBar()));
    ASSERT_NE(hud->getBottomBar(), nullptr);
    const CCPoint bottom = centreOf(hud->getBottomBar()) + CCPoint(60, 0);
    const auto pixel = pixelAt(bottom);
    EXPECT_GT(pixel[0] + pixel[1] + pixel[2], 60);
    EXPECT_EQ(std::string(hud->getTimeLabel()->getString()), GameFrame::clockText(world->timeLeft));
    EXPECT_EQ(hud->stars, 3);
    EXPECT_TRUE(isShown(hud->getItemButton(kEyeItem)));
    EXPECT_TRUE(isShown(hud->getItemButton(kClockItem)));
    EXPECT_TRUE(isShown(hud->getItemButton(kBroomItem)));
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    EXPECT_EQ(std::string(hud->getCoinCounter()->getString()), std::to_string(record->coins));
    EXPECT_EQ(hud->getItemButton(kEyeItem)->getCount(), record->eyeItems);

    // The clock runs down with the world.
    const float before = world->timeLeft;
    run(3.0);
    EXPECT_LT(world->timeLeft, before);
    EXPECT_EQ(std::string(hud->getTimeLabel()->getString()), GameFrame::clockText(world->timeLeft));

    // A tap on the clock button uses one clock item.
    const int clocks = record->clockItems;
    tap(hud->getItemButton(kClockItem));
    EXPECT_EQ(record->clockItems, clocks - 1);
    EXPECT_GT(hud->getItemButton(kClockItem)->getCoolDownLeft(), 0.0f);
    run(0.5);
    writePng("hud_story_round_clock_used");
}

// Near the hour the clock item says what it gave, the seconds the clock shows it gained; a full
// clock takes no item, starts no cool-down, and says why.
TEST_F(HudRoundTest, AClockItemNearTheHourSaysWhatItGaveAndAFullClockTakesNone) {
    GameWorld* world = startRound();
    ASSERT_NE(world, nullptr);
    UINormalSkillButton* clock = world->hud->getItemButton(kClockItem);
    ASSERT_NE(clock, nullptr);
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    const int clocks = record->clockItems;
    const auto timeText = [this](const std::string& text) {
        return findNode([&text](engine2d::CCNode* node) {
            auto* label = dynamic_cast<engine2d::CCLabelBMFont*>(node);
            return label != nullptr && label->getString() != nullptr && text == label->getString();
        });
    };

    world->timeLeft = GameWorld::kMostClockSeconds - 2.5f;  // 59:57
    tap(clock);
    EXPECT_EQ(record->clockItems, clocks - 1);
    EXPECT_NE(timeText("+3S"), nullptr) << "59:57 to 60:00";
    EXPECT_EQ(timeText("+20S"), nullptr);
    run(0.3);
    writePng("hud_clock_item_near_the_hour");
    clock->update(clock->getCoolDownLeft());

    world->timeLeft = GameWorld::kMostClockSeconds - 0.5f;
    tap(clock);
    EXPECT_EQ(record->clockItems, clocks - 1);
    EXPECT_LE(clock->getCoolDownLeft(), 0.0f);
    run(0.5);
    EXPECT_NE(fullClockCue(), nullptr);
    EXPECT_TRUE(gModuleStack.empty());
    writePng("hud_clock_full");
}

// The endless clock fills in normal play (its most is 100 s). A press at the full clock opens
// nothing that waits for a tap: the round plays on, the clock runs, neither the item nor the
// cool-down is taken, and the clock says "Full" where its seconds fly. Once it has run down a
// second, the next press is taken, its seconds large enough to read on the phone.
TEST_F(HudRoundTest, AFullEndlessClockSaysSoWhileTheRoundPlaysOn) {
    GameWorld* world = startRound(RoundType::kEndlessRound);
    ASSERT_NE(world, nullptr);
    UINormalSkillButton* clock = world->hud->getItemButton(kClockItem);
    ASSERT_NE(clock, nullptr);
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    const int clocks = record->clockItems;
    const float most = record->tuning.endlessCap;
    const engine2d::CCRect view(0, 0, designSize().width, designSize().height);

    world->timeLeft = most - 0.5f;
    tap(clock);
    tap(clock);  // pressed again at once
    EXPECT_EQ(record->clockItems, clocks);
    EXPECT_LE(clock->getCoolDownLeft(), 0.0f);
    EXPECT_TRUE(gModuleStack.empty());
    EXPECT_EQ(world->roundState, kRoundPlaying);
    const float tapped = world->timeLeft;
    EXPECT_LT(tapped, most - 0.5f) << "the clock neither raised nor stopped";
    run(0.5);
    EXPECT_NEAR(world->timeLeft, tapped - 0.5f, 0.01f);
    EXPECT_EQ(notice(), nullptr);
    engine2d::CCNode* cue = fullClockCue();
    ASSERT_NE(cue, nullptr);
    int clockTexts = 0;
    findNode([&clockTexts](engine2d::CCNode* node) {
        clockTexts += dynamic_cast<AddTimeTextEffect*>(node) != nullptr;
        return false;
    });
    EXPECT_EQ(clockTexts, 1) << "the second press starts the cue again rather than pile a copy on it";
    EXPECT_TRUE(boxInside(boxOf(cue), boxOf(cue->getParent()))) << "the word inside its plate";
    EXPECT_TRUE(boxInside(boxOf(cue->getParent()), view));
    writePng("hud_endless_clock_full");

    ASSERT_TRUE(runUntil([&] { return most - world->timeLeft >= 1.0f; }, 1.0));
    tap(clock);
    EXPECT_EQ(record->clockItems, clocks - 1);
    EXPECT_GT(clock->getCoolDownLeft(), 0.0f);
    EXPECT_NEAR(world->timeLeft, most, 2 * kFrameSeconds);
    run(0.3);
    engine2d::CCNode* added = addedTimeText();
    ASSERT_NE(added, nullptr);
    EXPECT_GE(boxOf(added).size.height, 16.0f) << "points, on the phone's 480 x 320";
    EXPECT_TRUE(boxInside(boxOf(added), view));
    writePng("hud_endless_clock_taken");
}

class HudRoundTabletTest : public HudRoundTest {
protected:
    HudRoundTabletTest() { options = {"--device", "tablet"}; }
};

TEST_F(HudRoundTabletTest, TabletHudFillsTheTallerBands) {
    GameWorld* world = startRound();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(world->hud, nullptr);
    run(1.0);
    writePng("hud_story_round_tablet");
    EXPECT_FLOAT_EQ(kHudBandSize.height, 50.0f);
    EXPECT_FLOAT_EQ(kHudTimePoint.y, 360.0f - 28);
    EXPECT_FLOAT_EQ(kHudCoinPoint.y, 20.0f);
    EXPECT_TRUE(isShown(world->hud->getTopBar()));
    const auto pixel = pixelAt(centreOf(world->hud->getBottomBar()) + CCPoint(60, 0));
    EXPECT_GT(pixel[0] + pixel[1] + pixel[2], 60);
}

class HudRoundDeviceTest : public screenstest::DrawnPixels<HudRoundTest>,
                           public ::testing::WithParamInterface<const char*> {
protected:
    HudRoundDeviceTest() { options = {"--device", GetParam()}; }

    // The clock item's text on show (its seconds, or the full clock's plate with its word) and
    // the clock picture it flies beside, the drawn box of each read back at moments through the
    // whole movement, the round held still for each reading: never overlapping, nor over the
    // HUD's own clock.
    void expectTheTextClearOfTheClock(const std::string& what) {
        // Held: the effect leaves the scene, and goes, as its movement ends.
        const engine2d::CCRetained<AddTimeTextEffect> effect(static_cast<AddTimeTextEffect*>(
            findNode([](engine2d::CCNode* node) { return dynamic_cast<AddTimeTextEffect*>(node) != nullptr; })));
        ASSERT_NE(effect.get(), nullptr) << what;
        ASSERT_NE(effect->armature, nullptr) << what;
        engine2d::CCNode* clock =
            effect->armature->getBone("clock")->getDisplayManager()->getDisplayRenderNode();
        ASSERT_NE(clock, nullptr) << what;
        const engine2d::CCRect hudClock = boxOf(GameWorld::currentWorld()->hud->getTimePlate());
        engine2d::CCDirector* director = engine2d::CCDirector::sharedDirector();
        int moments = 0;
        for (int frame = 0; effect->armature != nullptr; frame += kFramesBetween) {
            engine2d::CCNode* text = shownText(effect.get());
            if (text != nullptr) {
                director->pause();
                const std::vector<engine2d::CCRect> boxes = drawnBoxes({text, clock});
                director->resume();
                const engine2d::CCRect& textBox = boxes[0];
                const engine2d::CCRect& clockBox = boxes[1];
                const std::string when = what + ", frame " + std::to_string(frame);
                ASSERT_GT(textBox.size.width, 0) << when;
                EXPECT_FALSE(boxesOverlap(textBox, clockBox))
                    << when << ": the text spans x " << textBox.getMinX() << "-" << textBox.getMaxX() << ", y "
                    << textBox.getMinY() << "-" << textBox.getMaxY() << "; the clock x " << clockBox.getMinX() << "-"
                    << clockBox.getMaxX() << ", y " << clockBox.getMinY() << "-" << clockBox.getMaxY();
                EXPECT_FALSE(boxesOverlap(textBox, hudClock)) << when << ": over the HUD's clock";
                if (++moments == 6) writePng("hud-clock-text-" + what + "-" + GetParam());
            }
            frames(kFramesBetween);
        }
        EXPECT_GE(moments, 7) << what << ": read through its movement";
    }

    // The text the effect shows now: its seconds' label or the full clock's plate, or null.
    static engine2d::CCNode* shownText(AddTimeTextEffect* effect) {
        for (engine2d::CCObject* child : *effect->armature->getChildren()) {
            auto* node = static_cast<engine2d::CCNode*>(child);
            if (node->getZOrder() == kClockTextZOrder && isShown(node)) return node;
        }
        return nullptr;
    }
    static constexpr int kClockTextZOrder = 10;  // the texts above the armature's bones
    // Between readings: the clock's pop, its wobble and its rise each seen at several moments.
    static constexpr int kFramesBetween = 6;
};

// The endless round's clock stands 5 points nearer the pause button than the story round's.
TEST_P(HudRoundDeviceTest, EndlessClockStandsBesideThePauseButton) {
    GameWorld* world = openRound(RoundType::kEndlessRound);
    ASSERT_NE(world, nullptr);
    ASSERT_TRUE(runUntil([world] { return world->hud != nullptr; }, 10.0));
    auto* pause = static_cast<engine2d::CCNode*>(world->hud->getPauseMenu()->getChildren()->objectAtIndex(0));
    const engine2d::CCRect button = boxOf(pause);
    const engine2d::CCRect clock = boxOf(world->hud->getTimePlate());
    EXPECT_LT(clock.getMaxX(), button.getMinX())
        << GetParam() << ": the clock's plate ends at x " << clock.getMaxX() << ", the pause button starts at x "
        << button.getMinX();
}

// A reward text flies between the HUD's bands, inside the screen, wherever it is given: a find,
// a wrong tap's seconds and a coin's at each corner of the playfield, and the seconds a boss
// steals at the HUD's clock. Read at every frame of their movements.
TEST_P(HudRoundDeviceTest, RewardTextsFlyBetweenTheBandsWhereverTheyAreGiven) {
    GameWorld* world = startRound();
    ASSERT_NE(world, nullptr);
    const engine2d::CCSize view = GameWorld::viewSize();
    const float band = kHudBandSize.height;
    const engine2d::CCRect room(0, band, view.width, view.height - 2 * band);
    const CCPoint strip(world->boardScroll->getPosition().x, 0);
    for (const CCPoint& corner : {CCPoint(0, band), CCPoint(view.width, band), CCPoint(0, view.height - band),
                                  CCPoint(view.width, view.height - band)}) {
        world->rewardTimeAndCoins(1, 1, corner - strip);
        world->showTimeMark(-7, corner, true);
        world->showCoinText(5, corner - strip);
    }
    world->stealTime(5);
    std::vector<BaseTextEffect*> texts;
    findNode([&texts](engine2d::CCNode* node) {
        if (auto* text = dynamic_cast<BaseTextEffect*>(node)) texts.push_back(text);
        return false;
    });
    ASSERT_EQ(texts.size(), 13u);
    for (BaseTextEffect* text : texts) text->retain();
    drawnFrameEvery = 1000;  // boxes only
    bool flying = true;
    for (int frame = 0; flying; ++frame) {
        flying = false;
        for (BaseTextEffect* text : texts) {
            if (text->armature == nullptr) continue;
            flying = true;
            const std::string when = "frame " + std::to_string(frame);
            const engine2d::CCRect icons =
                CCRectApplyAffineTransform(text->armature->boundingBox(), text->armature->nodeToWorldTransform());
            EXPECT_TRUE(boxInside(icons, room)) << when << ": icons at x " << icons.getMinX() << "-" << icons.getMaxX()
                                                << ", y " << icons.getMinY() << "-" << icons.getMaxY();
            for (engine2d::CCObject* child : *text->armature->getChildren()) {
                auto* label = dynamic_cast<engine2d::CCLabelBMFont*>(child);
                if (label == nullptr || !isShown(label)) continue;
                const engine2d::CCRect box = boxOf(label);
                EXPECT_TRUE(boxInside(box, room)) << when << ": \"" << label->getString() << "\" at x "
                                                  << box.getMinX() << "-" << box.getMaxX() << ", y " << box.getMinY()
                                                  << "-" << box.getMaxY();
            }
        }
        if (frame == 20) writePng(std::string("hud-reward-texts-") + GetParam());
        ASSERT_LT(frame, 120) << "the texts go by themselves";
        frames(1);
    }
    for (BaseTextEffect* text : texts) text->release();
}

// The clock item's seconds fly beside the clock picture, clear of it, and so does the full
// clock's cue that takes their place.
TEST_P(HudRoundDeviceTest, TheClockItemsSecondsAndItsFullCueFlyClearOfTheClock) {
    GameWorld* world = startRound();
    ASSERT_NE(world, nullptr);
    UINormalSkillButton* clock = world->hud->getItemButton(kClockItem);
    ASSERT_NE(clock, nullptr);
    world->timeLeft = 30.0f;
    tap(clock);
    ASSERT_NE(addedTimeText(), nullptr);
    expectTheTextClearOfTheClock("seconds");
    world->timeLeft = GameWorld::kMostClockSeconds - 0.5f;
    clock->update(clock->getCoolDownLeft());
    tap(clock);
    ASSERT_NE(fullClockCue(), nullptr);
    expectTheTextClearOfTheClock("full");
}

INSTANTIATE_TEST_SUITE_P(Devices, HudRoundDeviceTest, ::testing::Values("phone", "phone4", "tablet"));

TEST_F(HudRoundTest, CaptionAtlasDrawsEveryGlyphOfItsTexts) {
    engine2d::CCScene* scene = engine2d::CCScene::create();
    scene->addChild(engine2d::CCLayerColor::create(engine2d::CCColor4B{0, 0, 0, 255}));
    engine2d::CCLabelAtlas* label = engine2d::CCLabelAtlas::create(";600:2", "UI/labelatlas_1.png", 75, 94, '0');
    ASSERT_NE(label, nullptr);
    label->setScale(0.5f);
    label->setAnchorPoint(CCPoint(0, 0));
    label->setPosition(CCPoint(20, 100));
    scene->addChild(label);
    engine2d::CCDirector::sharedDirector()->replaceScene(scene);
    frames(2);
    writePng("caption_atlas_plus_times");
    for (int cell = 0; cell < 6; ++cell) {
        int lit = 0;
        for (float dx = 8; dx < 37.5f; dx += 3) {
            for (float dy = 8; dy < 47; dy += 3) {
                if (bright(pixelAt(CCPoint(20 + cell * 37.5f + dx, 100 + dy)))) ++lit;
            }
        }
        EXPECT_GT(lit, 5) << "cell " << cell;
    }
}

}  // namespace
