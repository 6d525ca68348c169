// Every buff prize of the slot machine, won on the machine and seen at work in the next round:
// the prize's text says what the round does differently.

#include "engine/base/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCMenu.h"
#include "engine/graphics/CCSprite.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/ObjectInfo.h"
#include "game/foundation/PlayerRecord.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/world/GameWorld.h"
#include "game/play/world/PlacedObject.h"
#include "game/play/hud/UINormalSkillButton.h"
#include "game/screens/slotmachine/GamBingLayer.h"
#include "game/screens/slotmachine/GamblingPrizes.h"
#include "game/screens/result/ResultLayer.h"
#include "game/ui/TalkFrame.h"
#include "game/ui/CCMenuItemSingleImage.h"
#include "game/ui/MyUIButton.h"
#include "tests/game/play/WorldStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

using namespace Brivel;
using engine2d::CCPoint;

namespace {

constexpr int kSpinsBefore = 20;  // from the eleventh spin on, every spin draws from the table

struct BuffPrize {
    int prize;
    const char* name;
};

class NextRoundBuffsTest : public playtest::WorldStage, public ::testing::WithParamInterface<BuffPrize> {
protected:
    NextRoundBuffsTest() { options = {"--online-Gambling=1", "--online-MissionShowPercent=0"}; }

    void SetUp() override {
        WorldStage::SetUp();
        PlayerRecord& record = profile();
        record.firstRun = false;
        record.character = 9;
        record.bigLevel = 1;
        record.levelIndex = 1;
        record.coins = 1000;
        record.spins = 1;
        record.eyeItems = 3;
        record.gamblingGuideShown = true;
        record.winStreak = 0;
        engine2d::setUserDefaultInteger("playGamblingTimes", kSpinsBefore);
    }

    static PlayerRecord& profile() { return *PlayerRecord::sharedPlayerRecord(); }
    static const PlayerTuning& tuning() { return profile().tuning; }

    GamBingLayer* machine() const {
        return dynamic_cast<GamBingLayer*>(
            findNode([](engine2d::CCNode* node) { return dynamic_cast<GamBingLayer*>(node) != nullptr; }));
    }

    // The slot machine opened from a lost round's result, the prize won on it, the machine
    // closed again and the result left for the menu, confirmed. The seed for the spin is found
    // first, so that the tap on Start draws it.
    void winOnTheMachine(int prize) {
        engine2d::CCDirector::sharedDirector()->replaceScene(ResultLayer::scene(kStoryResult, false, 0, 5, 0));
        run(2.0);
        ResultLayer* result = ResultLayer::sCurrent;
        ASSERT_NE(result, nullptr);
        ASSERT_NE(result->gamblingButtonMenu(), nullptr);
        tap(dynamic_cast<engine2d::CCNode*>(result->gamblingButtonMenu()->getChildren()->objectAtIndex(0)));
        run(0.3);
        GamBingLayer* layer = machine();
        ASSERT_NE(layer, nullptr);
        const unsigned int seed = seedDrawing(prize);
        ASSERT_NE(seed, 0u) << "no seed draws prize " << prize;
        const CCPoint start = centreOf(layer->getStartButton());
        down(start);
        std::srand(seed);
        up(start);
        ASSERT_EQ(layer->getPendingPrize(), prize);
        ASSERT_TRUE(runUntil([layer] { return !layer->isSpinning(); }, 30.0));
        EXPECT_EQ(layer->reel(0).shownSymbol(), prize);
        writePng("next-round-buff-" + std::to_string(prize) + "-won");
        tap(dynamic_cast<engine2d::CCNode*>(layer->getMenu()->getChildren()->objectAtIndex(0)));
        run(0.3);
        ASSERT_EQ(machine(), nullptr);
        tap(result->menuButtonWidget()->getValidNode());
        run(0.3);
        tap(findText(LocaleTable::sharedLocaleTable()->localize("Confirm")));
        ASSERT_TRUE(runUntil([] { return ResultLayer::sCurrent == nullptr; }, 3.0)) << "the result is left";
    }

    // A seed after which the Start button's draws give the prize; 0 when none of the first
    // hundred thousand does.
    static unsigned int seedDrawing(int prize) {
        for (unsigned int seed = 1; seed < 100000; ++seed) {
            std::srand(seed);
            if (drawGamblingPrize(kSpinsBefore + 1) == prize) return seed;
        }
        return 0;
    }

    // A placed object of the kind, or an ordinary object the board asks for when kind is
    // ordinary, shown and tappable; null when there is none.
    PlacedObject* tappable(int kind) const {
        return findTappable([this, kind](PlacedObject* object) {
            if (object->record->kind != kind) return false;
            if (kind != ObjectInfo::kOrdinary) return true;
            return std::any_of(world->targetSlots.begin(), world->targetSlots.end(), [object](const auto& slot) {
                return slot.count > 0 && object->record->firstTags.count(slot.tag) != 0;
            });
        });
    }

    void tapObject(PlacedObject* object) { tap(screenPoint(object->sprite->getPosition())); }

    // The round played to its result by tapping what the board asks for (and through its talks);
    // the stars it earned, or 0 when no result came.
    int winTheRound() {
        int stars = 0;
        const CCPoint middle(GameWorld::viewSize().width / 2, GameWorld::viewSize().height / 2);
        for (int taps = 0; taps < 200 && ResultLayer::sCurrent == nullptr; ++taps) {
            if (GameWorld::currentWorld() == world && world->hud) stars = world->hud->stars;
            if (world->talkFrame && world->talkFrame->isVisible()) {
                tap(middle);
                run(0.3);
            } else if (PlacedObject* target = tappable(ObjectInfo::kOrdinary)) {
                tapObject(target);
                run(0.4);
            } else {
                run(0.5);
            }
        }
        return ResultLayer::sCurrent != nullptr ? stars : 0;
    }

    // The story round's experience for the stars without any buff.
    int plainExp(int stars) const {
        int exp = static_cast<int>(static_cast<float>(stars) * tuning().expPerStar);
        if (stars == 3 && tuning().threeStarBonus) exp += profile().levelIndex;
        return exp;
    }
    int plainCoins() const { return static_cast<int>(100.0f * tuning().expFactor); }
};

std::string prizeName(const ::testing::TestParamInfo<BuffPrize>& prize) { return prize.param.name; }

}  // namespace

TEST_P(NextRoundBuffsTest, TheBuffWonOnTheSlotMachineWorksInTheNextRound) {
    const int prize = GetParam().prize;
    SCOPED_TRACE(gamblingPrizeText(prize));
    winOnTheMachine(prize);
    if (HasFatalFailure()) return;
    ASSERT_NE(startWorld(kStoryMode, 1), nullptr);
    ASSERT_EQ(world->roundState, kRoundPlaying);
    ASSERT_EQ(ResultLayer::sCurrent, nullptr);

    switch (prize) {
    case 0:    // coin reward up 50%
    case 1: {  // coin reward up 100%
        ASSERT_GT(winTheRound(), 0);
        EXPECT_TRUE(ResultLayer::sWon);
        EXPECT_EQ(ResultLayer::sCoins, prize == 0 ? static_cast<int>(plainCoins() * 1.5) : plainCoins() * 2);
        break;
    }
    case 2:    // experience up 50%
    case 3: {  // experience up 100%
        const int stars = winTheRound();
        ASSERT_GT(stars, 0);
        EXPECT_EQ(ResultLayer::sExp, prize == 2 ? static_cast<int>(plainExp(stars) * 1.5) : plainExp(stars) * 2);
        EXPECT_EQ(ResultLayer::sCoins, plainCoins());
        break;
    }
    case 4:  // 5 seconds more at the start
    case 5:  // 10 seconds more at the start
        EXPECT_FLOAT_EQ(world->startTime, tuning().roundTime + (prize == 4 ? 5.0f : 10.0f));
        break;
    case 6: {  // 2 seconds more for each find
        PlacedObject* target = tappable(ObjectInfo::kOrdinary);
        ASSERT_NE(target, nullptr);
        const float before = world->timeLeft;
        tapObject(target);
        EXPECT_NEAR(world->timeLeft - before, tuning().findSeconds + 2.0f - 2 * kFrameSeconds, 0.05);
        break;
    }
    case 7: {  // obstacles and bombs last half as long
        ASSERT_FALSE(tuning().obstacleImmune);
        PlacedObject* obstacle = tappable(ObjectInfo::kObstacle);
        PlacedObject* bomb = tappable(ObjectInfo::kBomb);
        ASSERT_NE(obstacle, nullptr);
        ASSERT_NE(bomb, nullptr);
        tapObject(obstacle);
        showOnScreen(bomb);
        tapObject(bomb);
        ASSERT_EQ(world->obstacleEffects.count(), 1u);
        ASSERT_EQ(world->bombEffects.count(), 1u);
        run(1.0);
        writePng("next-round-buff-7-dropped");
        const double lifetime = 30.0 * tuning().obstacleFactor;
        EXPECT_TRUE(runUntil([this] { return world->obstacleEffects.count() == 0 && world->bombEffects.count() == 0; },
                             lifetime * 0.75))
            << "gone after half their time and their drop";
        break;
    }
    case 8: {  // a lucky bean: one more spin of the machine
        const int spins = profile().spins;
        ASSERT_GT(winTheRound(), 0);
        EXPECT_EQ(profile().spins, spins + 1);
        break;
    }
    case 9: {  // every box pays coins
        std::set<PlacedObject*> opened;
        int boxes = 0;
        for (; boxes < 3; ++boxes) {
            PlacedObject* box = findTappable([&opened](PlacedObject* object) {
                return object->record->kind == ObjectInfo::kBox && opened.count(object) == 0;
            });
            if (box == nullptr) break;
            opened.insert(box);
            const int coins = profile().coins;
            tapObject(box);
            EXPECT_EQ(profile().coins, coins + tuning().bonusCoins) << "box " << boxes;
            run(1.0);
        }
        EXPECT_GE(boxes, 2) << "boxes on the strip";
        break;
    }
    case 11: {  // item cool-downs halved
        UINormalSkillButton* eye = world->hud->getItemButton(kEyeItem);
        ASSERT_NE(eye, nullptr);
        tap(eye);
        EXPECT_NEAR(eye->getCoolDownLeft(), static_cast<int>(tuning().itemCooldown) / 2, 0.1f);
        break;
    }
    default:
        FAIL() << "no check for prize " << prize;
    }
    writePng("next-round-buff-" + std::to_string(prize));
}

// The slot machine's buff prizes; "combo" (10) is never drawn.
INSTANTIATE_TEST_SUITE_P(
    EveryBuffPrize, NextRoundBuffsTest,
    ::testing::Values(BuffPrize{0, "CoinsUpHalf"}, BuffPrize{1, "CoinsDoubled"}, BuffPrize{2, "ExperienceUpHalf"},
                      BuffPrize{3, "ExperienceDoubled"}, BuffPrize{4, "FiveSecondsMore"},
                      BuffPrize{5, "TenSecondsMore"}, BuffPrize{6, "TwoSecondsAFind"},
                      BuffPrize{7, "ShortObstaclesAndBombs"}, BuffPrize{8, "LuckyBean"},
                      BuffPrize{9, "BoxesPayCoins"}, BuffPrize{11, "ShortCoolDowns"}),
    prizeName);
