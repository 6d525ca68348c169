// The gambling screen on the whole game: opened from a result's gambling button, its first-visit
// talk tapped away, a losing first spin, a winning spin paid exactly as shown, and closed; and
// Convert, which buys a spin only while a coin is left.

#include "engine/core/CCDirector.h"
#include "engine/base/CCArray.h"
#include "engine/base/CCRetained.h"
#include "engine/core/CCMenu.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/PlayerRecord.h"
#include "game/screens/slotmachine/GamBingLayer.h"
#include "game/screens/slotmachine/GamblingPrizes.h"
#include "game/screens/slotmachine/GamblingReel.h"
#include "game/screens/result/ResultLayer.h"
#include "engine/extension/armature/CCArmature.h"
#include "game/ui/BVScrollLabelTTF.h"
#include "game/ui/CCMenuItemSingleImage.h"
#include "game/ui/ClipLayer.h"
#include "tests/game/screens/FaceTaps.h"
#include "tests/support/GameStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace Brivel;

namespace {

// What the profile holds that a prize can change.
struct Holdings {
    int coins, eye, clock, broom, bomb, reborn;
    bool operator==(const Holdings& other) const {
        return coins == other.coins && eye == other.eye && clock == other.clock && broom == other.broom &&
               bomb == other.bomb && reborn == other.reborn;
    }
};

Holdings holdings() {
    const PlayerRecord& r = *PlayerRecord::sharedPlayerRecord();
    return {r.coins, r.eyeItems, r.clockItems, r.broomItems, r.bombItems, r.rebornItems};
}

// The holdings after the prize, by the prize table.
Holdings paid(Holdings h, int prize) {
    const int count = prize >= 12 && prize <= 21 && prize % 2 == 1 ? 5 : 1;
    if (prize == 12 || prize == 13) h.broom += count;
    if (prize == 14 || prize == 15) h.clock += count;
    if (prize == 16 || prize == 17) h.eye += count;
    if (prize == 18 || prize == 19) h.bomb += count;
    if (prize == 20 || prize == 21) h.reborn += count;
    if (prize == 22) h.coins += 188;
    if (prize == 23) h.coins += 688;
    return h;
}

class GamBingLayerTest : public testsupport::GameStage {
protected:
    GamBingLayerTest() { options = {"--online-Gambling=1", "--online-MissionShowPercent=0"}; }

    void SetUp() override {
        GameStage::SetUp();
        PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
        record->firstRun = false;
        record->character = 9;
        record->level = 2;
        record->coins = 1000;
        record->bigLevel = 1;
        record->levelIndex = 4;
        record->spins = 1;
        record->gamblingGuideShown = false;
    }

    GamBingLayer* machine() const {
        return dynamic_cast<GamBingLayer*>(
            findNode([](engine2d::CCNode* node) { return dynamic_cast<GamBingLayer*>(node) != nullptr; }));
    }

    // A lost story round's result, and its gambling button tapped.
    GamBingLayer* openFromResult() {
        engine2d::CCDirector::sharedDirector()->replaceScene(ResultLayer::scene(kStoryResult, false, 0, 5, 0));
        run(2.0);
        ResultLayer* result = ResultLayer::sCurrent;
        if (!result || !result->gamblingButtonMenu() || !isShown(result->gamblingButtonMenu())) return nullptr;
        tap(dynamic_cast<engine2d::CCNode*>(result->gamblingButtonMenu()->getChildren()->objectAtIndex(0)));
        run(0.3);
        return machine();
    }

    // Start tapped; frames until the reels stop.
    bool spin(GamBingLayer* layer) {
        tap(layer->getStartButton());
        if (!layer->isSpinning()) return false;
        return runUntil([layer] { return !layer->isSpinning(); }, 30.0);
    }

    static int shown(const GamBingLayer* layer, int reel) { return layer->reel(reel).shownSymbol(); }
};

TEST_F(GamBingLayerTest, OpensFromTheResultLosesTheFirstSpinPaysAWinAsShownAndCloses) {
    GamBingLayer* layer = openFromResult();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(ResultLayer::sCurrent->gamblingButtonMenu()->isEnabled()) << "the result waits under the machine";

    // First visit: the guide talk holds the menu until it is tapped away.
    EXPECT_TRUE(layer->isTalkShown());
    EXPECT_FALSE(layer->getMenu()->isEnabled());
    for (int guard = 0; guard < 20 && layer->isTalkShown(); ++guard) {
        tapAnywhere();  // the machine takes the talk's touches wherever they land
        run(0.5);
    }
    ASSERT_FALSE(layer->isTalkShown());
    EXPECT_TRUE(layer->getMenu()->isEnabled());
    EXPECT_TRUE(PlayerRecord::sharedPlayerRecord()->gamblingGuideShown);

    // Convert: 50 coins for one more spin.
    const int coins = PlayerRecord::sharedPlayerRecord()->coins;
    tap(findText(LocaleTable::sharedLocaleTable()->localize("Convert")));
    EXPECT_EQ(PlayerRecord::sharedPlayerRecord()->coins, coins - 50);
    EXPECT_EQ(PlayerRecord::sharedPlayerRecord()->spins, 2);

    // The first spin ever loses: the reels stop on symbols that do not all match, nothing is paid.
    std::srand(5);
    const Holdings before = holdings();
    ASSERT_TRUE(spin(layer));
    EXPECT_EQ(PlayerRecord::sharedPlayerRecord()->spins, 1);
    EXPECT_FALSE(shown(layer, 0) == shown(layer, 1) && shown(layer, 1) == shown(layer, 2));
    EXPECT_TRUE(holdings() == before);
    EXPECT_FALSE(layer->getAwardArmature() && layer->getAwardArmature()->isVisible());

    // From the eleventh spin the table always draws: a win, paid as Start spends the spin and
    // exactly as the reels then show.
    engine2d::setUserDefaultInteger("playGamblingTimes", 20);
    const Holdings beforeWin = holdings();
    std::srand(9);
    tap(layer->getStartButton());
    const int drawn = layer->getPendingPrize();
    EXPECT_TRUE(holdings() == paid(beforeWin, drawn)) << "paid with the spin, before the reels stop";
    ASSERT_TRUE(runUntil([layer] { return !layer->isSpinning(); }, 30.0));
    const int prize = shown(layer, 0);
    EXPECT_EQ(prize, drawn);
    EXPECT_EQ(shown(layer, 1), prize);
    EXPECT_EQ(shown(layer, 2), prize);
    EXPECT_TRUE(holdings() == paid(beforeWin, prize)) << "prize " << prize;
    EXPECT_EQ(PlayerRecord::sharedPlayerRecord()->spins, 0);
    ASSERT_NE(layer->getPrizeLabel(), nullptr);
    EXPECT_EQ(layer->getPrizeLabel()->getString(),
              LocaleTable::sharedLocaleTable()->localize(gamblingPrizeText(prize)));
    ASSERT_NE(layer->getAwardArmature(), nullptr);
    EXPECT_TRUE(layer->getAwardArmature()->isVisible());
    run(0.2);
    writePng("gambling-machine-win");

    // No spin left: Start does nothing.
    tap(layer->getStartButton());
    EXPECT_FALSE(layer->isSpinning());

    // Close hands the result its input back.
    // The close button is the menu's first item.
    tap(dynamic_cast<engine2d::CCNode*>(layer->getMenu()->getChildren()->objectAtIndex(0)));
    run(0.3);
    EXPECT_EQ(machine(), nullptr);
    ASSERT_NE(ResultLayer::sCurrent, nullptr);
    EXPECT_TRUE(ResultLayer::sCurrent->gamblingButtonMenu()->isEnabled());
}

// Start spends a spin only on a machine that can turn: a press while the reels turn, the last one
// alone still settling included, leaves the count as it was; a press at rest takes exactly one.
TEST_F(GamBingLayerTest, StartTakesASpinOnlyWhenTheReelsCanTurn) {
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    record->gamblingGuideShown = true;
    record->spins = 3;
    GamBingLayer* layer = openFromResult();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(layer->getMenu()->isEnabled());

    tap(layer->getStartButton());
    EXPECT_EQ(record->spins, 2);
    ASSERT_TRUE(layer->isSpinning());
    tap(layer->getStartButton());
    EXPECT_EQ(record->spins, 2) << "a press while the reels turn";

    // The reels come to rest one after another, in an order their stops decide.
    const auto resting = [layer] {
        int count = 0;
        for (int reel = 0; reel < 3; ++reel) count += layer->reel(reel).state == GamblingReel::kStopped;
        return count;
    };
    ASSERT_TRUE(runUntil([&] { return resting() == 2; }, 30.0));
    tap(layer->getStartButton());
    EXPECT_EQ(record->spins, 2) << "a press while the last reel still settles";
    ASSERT_TRUE(runUntil([layer] { return !layer->isSpinning(); }, 30.0));

    tap(layer->getStartButton());
    EXPECT_EQ(record->spins, 1);
    ASSERT_TRUE(layer->isSpinning());
    EXPECT_TRUE(runUntil([layer] { return !layer->isSpinning(); }, 30.0));
}

// 50 coins buy no spin: Convert takes its price only from 51 on, through the profile's rule.
TEST_F(GamBingLayerTest, ConvertBuysASpinOnlyWhileACoinIsLeft) {
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    record->gamblingGuideShown = true;
    GamBingLayer* layer = openFromResult();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(layer->getMenu()->isEnabled());
    struct Case {
        int coins;
        int coinsLeft;
        int spins;
    };
    for (const Case& c : {Case{50, 50, 1}, Case{51, 1, 2}}) {
        SCOPED_TRACE(c.coins);
        record->coins = c.coins;
        record->spins = 1;
        tap(findText(LocaleTable::sharedLocaleTable()->localize("Convert")));
        EXPECT_EQ(record->coins, c.coinsLeft);
        EXPECT_EQ(record->spins, c.spins);
    }
}

}  // namespace

// A strip of symbols so small that a lap of it stays below the window line never brings an entry
// onto it: it is refused with one line, and its reel shows each stop at once rather than turning
// for ever.
TEST_F(GamBingLayerTest, AReelWhoseStripCannotReachTheWindowLineStandsStillOnItsStop) {
    PlayerRecord::sharedPlayerRecord()->gamblingGuideShown = true;
    ASSERT_NE(openFromResult(), nullptr);  // the machine's sheets are loaded
    engine2d::CCRetained<ClipLayer> window(ClipLayer::create(engine2d::CCPoint(0, 0), engine2d::CCSize(100, 200)));
    logLines.clear();
    GamblingReel reel;
    reel.build(1, window.get(), 50, 0.01f, 10, 120);
    EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                            [](const std::string& line) { return line.find("reel 1 is refused") != std::string::npos; }),
              1);
    const int stop = Brivel::gamblingStripIndex(1, 16);
    reel.start(0.1f, 0.2f, 0.5f, 0.2f, stop);
    EXPECT_EQ(reel.state, GamblingReel::kStopped);
    EXPECT_EQ(reel.shownSymbol(), 16);

    GamblingReel turning;
    turning.build(1, window.get(), 50, 1.0f, 10, 120);
    turning.start(0.1f, 0.2f, 0.5f, 0.2f, stop);
    EXPECT_NE(turning.state, GamblingReel::kStopped) << "a strip of the machine's own size turns";
}

namespace {

using GamBingFaceTapsTest = screenstest::FaceTaps<GamBingLayerTest>;

}  // namespace

// Start spends a spin and Convert buys one on a tap on what they draw, once, and never on a tap a
// few points beside them.
TEST_F(GamBingFaceTapsTest, StartAndConvertSpendOnlyOnTheirFaces) {
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    record->gamblingGuideShown = true;
    record->spins = 20;
    record->coins = 100000;
    GamBingLayer* layer = openFromResult();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(layer->getMenu()->isEnabled());
    engine2d::CCNode* convert = findText(LocaleTable::sharedLocaleTable()->localize("Convert"));
    while (convert != nullptr && dynamic_cast<CCMenuItemSingleImage*>(convert) == nullptr) convert = convert->getParent();
    ASSERT_NE(convert, nullptr);
    int taps = 0;
    // The prize a spin draws may pay coins: Start is read by its spins alone.
    read = [record] { return screenstest::Reading{record->spins}; };
    settle = [this, layer] { ASSERT_TRUE(runUntil([layer] { return !layer->isSpinning(); }, 30.0)); };
    taps += tapAroundAndOn({"Start", layer->getStartButton(), layer->getStartButton(), {-1}});
    read = [record] { return screenstest::Reading{record->coins, record->spins}; };
    settle = [this] { run(0.1); };
    taps += tapAroundAndOn({"Convert", convert, convert, {-50, 1}});
    EXPECT_EQ(taps, 16);
}
