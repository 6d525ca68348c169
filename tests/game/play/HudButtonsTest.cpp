/*
 * Exercises the HUD's touch buttons on a test stage: a plain menu item's activation across touch
 * phases, the item button's count, cool-down, refusal sound and buy board, and the boss-skill
 * button's charge, pop, fire and drain. Each button is built through fixture helpers that put it
 * alone in a BVMenu with its centre at (100, 100) and run one frame. Tests then drive it with
 * synthetic touches and direct update calls. One Taps object is every button's target, and its
 * taken flag decides whether a use counts. SetUp registers every texture and frame the buttons
 * look up and resets the shared record to 500 coins and no eye items.
 */
#include "engine/base/CCArray.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCMenuItemSprite.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/graphics/CCLabelAtlas.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordManager.h"
#include "game/play/hud/BVMenu.h"
#include "game/play/hud/HudSounds.h"
#include "game/play/hud/UIBossSkillButton.h"
#include "game/play/hud/UIBuyBoardItem.h"
#include "game/play/hud/UINormalSkillButton.h"
#include "game/ui/CCCoolDownProgreesTimer.h"
#include "game/ui/ClipLayer.h"
#include "tests/game/play/PlayStage.h"
#include "tests/support/ImageEncoders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace Brivel;
using engine2d::CCPoint;
using engine2d::kCCTouchBegan;
using engine2d::kCCTouchCancelled;
using engine2d::kCCTouchEnded;
using engine2d::kCCTouchMoved;

namespace {

// Counts the calls of a menu item's handler; as the HUD's handlers do, it starts an item
// button's cool-down when the use is taken, and undoes a skill's fire when it is not.
class Taps : public engine2d::CCObject {
public:
    // Used as the menu selector of every button in these tests, and it records the sender so tests
    // can check which button fired. The casts choose the reaction by type. An item button starts
    // its full cool-down only when taken is true. A boss skill undoes its fire only when taken is
    // false. Any other sender is only counted.
    void onTap(engine2d::CCObject* sender) {
        ++count;
        last = sender;
        auto* button = dynamic_cast<UINormalSkillButton*>(sender);
        if (taken && button) button->takeUse(button->getCoolDownTime());
        auto* skill = dynamic_cast<UIBossSkillButton*>(sender);
        if (!taken && skill) skill->undoFire();
    }
    int count = 0;
    // True by default, so a tap counts as a taken use; tests set it false to check a use the HUD
    // refuses.
    bool taken = true;
    engine2d::CCObject* last = nullptr;
};

// A layer under everything that claims every touch reaching it.
class Beneath : public engine2d::CCLayer {
public:
    // Returning true claims the touch for this layer, so the count shows whether a tap outside the
    // buy board still reached the layers beneath it.
    bool touchBegan(engine2d::CCTouch*, engine2d::CCEvent*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

// Four bytes per pixel, all 0xFF, give an opaque white image; for 100 x 60 that is 24000 bytes.
testsupport::Bytes whitePng(int width, int height) {
    return testsupport::encodeRgbaPng(width, height,
                                      testsupport::Bytes(static_cast<std::size_t>(width * height * 4), 0xFF));
}

class HudButtonsTest : public playtest::PlayStage {
protected:
    void SetUp() override {
        PlayStage::SetUp();
        // The atlas is 900 wide; at the 75-pixel cell width the glyph test measures, that is
        // twelve cells across.
        writeArchive({{"UI/labelatlas_1.png", whitePng(900, 94)}, {"UI/buyBoard.png", whitePng(100, 60)}});
        // Every frame a button may look up by name must be registered before any button is
        // created, since the buttons read them from the frame cache when they are built.
        for (const char* name : {"eye.png", "clock.png", "clean.png", "bomb.png", "cd.png", "btn_bossskill_2.png",
                                 "bossSkill3.png", "btn_bossskill_3.png"}) {
            testFrame(name, 40, 40);
        }
        testFrame("Pic_Casino_Icon17.png", 20, 20);
        testFrame("btn_bossskill_1.png", 40, 10);
        testFrame("Pic_Bossskill_full.png", 40, 40);
        testFrame("Pic_Bossskill_chick.png", 20, 20);
        // The manager must exist before sharedPlayerRecord is read. The 500 coins and zero eye
        // items are the baseline that the buy tests compare against.
        PlayerRecordManager::createSharedManager();
        record = PlayerRecord::sharedPlayerRecord();
        record->coins = 500;
        record->eyeItems = 0;
    }
    void TearDown() override {
        // Reverse order of SetUp: the record manager goes before the stage that holds the scene.
        PlayerRecordManager::purgeSharedManager();
        PlayStage::TearDown();
    }

    // The item in its own menu at the window's origin, the item's centre at (100, 100).
    BVMenu* menuAt(engine2d::CCMenuItem* item) {
        item->setPosition(CCPoint(100, 100));
        BVMenu* menu = BVMenu::create(item, nullptr);
        // With the menu at the origin, the item's position is also its window position, so a touch
        // at (100, 100) lands on its centre.
        menu->setPosition(CCPoint(0, 0));
        scene->addChild(menu);
        return menu;
    }
    // Sends a began and then an ended at the same point, with no frame in between.
    void tapAt(const CCPoint& at) {
        touch(kCCTouchBegan, at);
        touch(kCCTouchEnded, at);
    }
    // A skill button in its menu, charged over half a second.
    UIBossSkillButton* readySkillButton() {
        // The frame runs once with the button in the scene before its charge time is set. Forty
        // steps of 1/60 s are about 0.67 s, which is more than the 0.5 s charge, so the button
        // ends up past charging.
        UIBossSkillButton* button = UIBossSkillButton::create(3, &taps, engine2d::menuSelector(&Taps::onTap));
        menuAt(button);
        frame();
        button->setChargeTime(0.5f);
        stepSkill(button, 40);
        return button;
    }
    static void stepSkill(UIBossSkillButton* button, int frames) {
        // Calls update directly instead of running frames, so only this button's clock moves; 60
        // steps make one second.
        for (int i = 0; i < frames; ++i) button->update(1.0f / 60);
    }
    // Tests that need the buy board pass a count of 0; the null arguments are left unset for every
    // test.
    UINormalSkillButton* eyeButton(int count, float coolDown) {
        UINormalSkillButton* button = UINormalSkillButton::create(kEyeItem, &taps, engine2d::menuSelector(&Taps::onTap),
                                                                  nullptr, count, coolDown, nullptr);
        menuAt(button);
        frame();
        return button;
    }

    // The shared target of every button a test makes; tests reset count and taken between their
    // steps.
    Taps taps;
    PlayerRecord* record = nullptr;
};

TEST_F(HudButtonsTest, MenuActivatesTheTrackedItemWhenTheFingerLiftsOrSlidesOffButNeverOnCancel) {
    struct Case {
        const char* name;
        std::vector<std::pair<unsigned int, CCPoint>> phases;
        int activations;
    };
    const CCPoint on(100, 100), off(300, 200);
    // Expected activations per case. Sliding off and back on, then lifting on the item, counts
    // two, so leaving the item activates it as well as lifting on it. A cancel activates nothing,
    // and so does a touch that began off the item.
    const Case cases[] = {
        {"lifts on the item", {{kCCTouchBegan, on}, {kCCTouchEnded, on}}, 1},
        {"slides off, lifts elsewhere", {{kCCTouchBegan, on}, {kCCTouchMoved, off}, {kCCTouchEnded, off}}, 1},
        {"slides off and back, lifts on it",
         {{kCCTouchBegan, on}, {kCCTouchMoved, off}, {kCCTouchMoved, on}, {kCCTouchEnded, on}},
         2},
        {"cancelled on the item", {{kCCTouchBegan, on}, {kCCTouchCancelled, on}}, 0},
        {"begins elsewhere", {{kCCTouchBegan, off}, {kCCTouchMoved, on}, {kCCTouchEnded, on}}, 0},
    };
    testFrame("item.png", 16, 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        taps.count = 0;
        // Each case gets a fresh item and menu, so no selection carries over from an earlier case.
        auto* item = engine2d::CCMenuItemSprite::create(
            engine2d::CCSprite::createWithSpriteFrame(
                engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName("item.png")),
            nullptr, &taps, engine2d::menuSelector(&Taps::onTap));
        BVMenu* menu = menuAt(item);
        for (const auto& [phase, at] : c.phases) touch(phase, at);
        EXPECT_EQ(taps.count, c.activations);
        // Whatever the phases, the menu must end idle, with no item selected and in the waiting
        // state, so that the next touch starts clean.
        EXPECT_FALSE(item->isSelected());
        EXPECT_EQ(menu->getState(), engine2d::CCMenu::kStateWaiting);
        EXPECT_EQ(menu->getSelectedItem(), nullptr);
        // Removing the menu keeps the next case's menu as the only one at (100, 100).
        menu->removeFromParent();
    }
}

TEST_F(HudButtonsTest, ItemButtonShowsItsCountAndCallsTheHudOnlyWhenReady) {
    UINormalSkillButton* button = eyeButton(3, 2.0f);
    ASSERT_NE(button->getCountLabel(), nullptr);
    EXPECT_EQ(std::string(button->getCountLabel()->getString()), "3");
    button->setCount(12);
    EXPECT_EQ(std::string(button->getCountLabel()->getString()), "12");

    // A use the handler does not take starts no cool-down.
    taps.taken = false;
    // With taken false, the handler does not call takeUse, so the cool-down stays at zero even
    // though the tap reached it.
    tapAt(CCPoint(100, 100));
    EXPECT_EQ(taps.count, 1);
    EXPECT_FLOAT_EQ(button->getCoolDownLeft(), 0.0f);

    taps.taken = true;
    taps.count = 0;
    tapAt(CCPoint(100, 100));
    EXPECT_EQ(taps.count, 1);
    EXPECT_EQ(taps.last, button);
    // Equals the full 2.0 s, because the handler passes getCoolDownTime() to takeUse.
    EXPECT_FLOAT_EQ(button->getCoolDownLeft(), 2.0f);
    EXPECT_EQ(button->getCount(), 12) << "the HUD takes the item, not the button";

    // During the cool-down a tap is refused, whatever the count.
    tapAt(CCPoint(100, 100));
    // The tap during the cool-down never reaches the handler; the refusal sound is the only
    // effect.
    EXPECT_EQ(taps.count, 1);
    EXPECT_EQ(playing(kSoundRefused), 1u);

    // Stepped frame by frame, the overlay fills and the ready sound plays once at the end.
    float lastPercent = -1.0f;
    int frames = 0;
    // The 200-frame bound makes a cool-down that never ends fail the test instead of hanging it.
    while (button->getCoolDownLeft() > 0.0f && frames < 200) {
        button->update(1.0f / 60);
        const float percent = button->getCoolDownTimer()->getPercentage();
        EXPECT_GE(percent, lastPercent);
        lastPercent = percent;
        ++frames;
    }
    // 2.0 s in steps of 1/60 s is 120 frames; float accumulation may add or drop one step.
    EXPECT_NEAR(frames, 120, 1);
    EXPECT_FLOAT_EQ(lastPercent, 100.0f);
    EXPECT_EQ(playing(kSoundCoolDownDone), 1u);
    // One more update after the end must not play the ready sound a second time.
    button->update(1.0f / 60);
    EXPECT_EQ(playing(kSoundCoolDownDone), 1u);

    tapAt(CCPoint(100, 100));
    EXPECT_EQ(taps.count, 2);
}

TEST_F(HudButtonsTest, DisabledItemButtonIgnoresPressesAndTaps) {
    UINormalSkillButton* button = eyeButton(3, 2.0f);
    button->setEnabled(false);
    // A disabled button is not selected on press, and it plays no refusal sound either, unlike a
    // button that is cooling down.
    touch(kCCTouchBegan, CCPoint(100, 100));
    EXPECT_FALSE(button->isSelected());
    touch(kCCTouchEnded, CCPoint(100, 100));
    EXPECT_EQ(taps.count, 0);
    EXPECT_EQ(playing(kSoundRefused), 0u);
}

TEST_F(HudButtonsTest, PressMovesThePictureAndReleaseBringsItBackEvenWhenDisabledMeanwhile) {
    UINormalSkillButton* button = eyeButton(3, 2.0f);
    engine2d::CCNode* picture = button->getNormalImage();
    const CCPoint home = picture->getPosition();
    touch(kCCTouchBegan, CCPoint(100, 100));
    // Pressing shifts the picture by (+2, -2) from where it rests.
    EXPECT_FLOAT_EQ(picture->getPositionX(), home.x + 2);
    EXPECT_FLOAT_EQ(picture->getPositionY(), home.y - 2);
    button->setEnabled(false);  // the HUD pauses while the finger is down
    // The cancel comes after disabling, and it must still put the picture back to where it rests.
    touch(kCCTouchCancelled, CCPoint(100, 100));
    EXPECT_FLOAT_EQ(picture->getPositionX(), home.x);
    EXPECT_FLOAT_EQ(picture->getPositionY(), home.y);
    EXPECT_EQ(taps.count, 0);
}

TEST_F(HudButtonsTest, EmptyButtonPopsItsBoardOnceAndATapOutsideClosesItAndGoesOn) {
    // Placed at z -1, under the menu, so it gets only the touches the menu and board let through.
    auto* beneath = new Beneath();
    beneath->init();
    beneath->setTouchMode(engine2d::kCCTouchesOneByOne);
    beneath->setTouchEnabled(true);
    scene->addChild(beneath, -1);
    // Drops the reference taken by new, so that the scene's child list is what keeps the layer.
    beneath->release();
    UINormalSkillButton* button = eyeButton(0, 2.0f);
    UIBuyBoardItem* board = button->getBuyBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getParent(), nullptr);

    tapAt(CCPoint(100, 100));
    EXPECT_EQ(taps.count, 0);
    // The empty button opens its buy board as a child instead of calling the handler, and the
    // board starts its pop at scale 0.1.
    EXPECT_EQ(board->getParent(), button);
    EXPECT_TRUE(board->isVisible());
    EXPECT_NEAR(board->getScale(), 0.1f, 1e-4);
    run(0.1);
    tapAt(CCPoint(100, 100));  // again while it shows: the pop restarts, the board is added once
    EXPECT_NEAR(board->getScale(), 0.1f, 1e-4);
    // Four children after two taps show that the second tap did not add the board again.
    EXPECT_EQ(button->getChildren()->count(), 4u);  // picture, overlay, count label, board
    // The restarted pop is over by 0.3 s, so the board rests at full scale.
    run(0.3);
    EXPECT_FLOAT_EQ(board->getScale(), 1.0f);

    // (400, 280) is off both the button and the board. The board stays up for this touch, and the
    // touch still reaches Beneath, so closing the board does not swallow the tap.
    tapAt(CCPoint(400, 280));
    EXPECT_EQ(beneath->touches, 1);
    EXPECT_EQ(board->getParent(), button);
    run(0.05);
    EXPECT_EQ(board->getParent(), nullptr);
    EXPECT_FALSE(board->isVisible());
    // Closing the board buys nothing.
    EXPECT_EQ(record->coins, 500);
}

// The bonus round's buttons have no fast-buy owner: whatever "FastBuy" says, a tap on the board
// buys one item into the profile and charges once, the price it shows, with the purchase sound;
// short of coins it buys nothing and refuses aloud.
TEST_F(HudButtonsTest, BoardWithoutListenerBuysOneItemAtTheRegularPriceOnce) {
    struct Case {
        int fastBuy;
        int coins;
        bool bought;
    };
    // FastBuy 0 and 1 both buy at 200. With 199 coins, one short of the price, nothing is bought.
    for (const Case& c : {Case{0, 500, true}, Case{1, 500, true}, Case{0, 199, false}}) {
        SCOPED_TRACE(testing::Message() << "FastBuy " << c.fastBuy << ", " << c.coins << " coins");
        services.onlineValues["FastBuy"] = c.fastBuy;
        // Purged so that the sound counts read below belong to this case alone.
        Brivel::SoundManager::purgeSoundManager();
        record->coins = c.coins;
        record->eyeItems = 0;
        UINormalSkillButton* button = eyeButton(0, 2.0f);
        UIBuyBoardItem* board = button->getBuyBoard();
        EXPECT_EQ(board->getPrice(), 200);
        tapAt(CCPoint(100, 100));
        run(0.3);
        // The board hangs off the button, so this point hits the board and misses the button's own
        // area.
        tapAt(CCPoint(160, 150));  // on the board, off the button
        EXPECT_EQ(record->coins, c.bought ? c.coins - 200 : c.coins);
        EXPECT_EQ(record->eyeItems, c.bought ? 1 : 0);
        EXPECT_EQ(playing(kSoundItemBought), c.bought ? 1u : 0u);
        EXPECT_EQ(playing(kSoundRefused), c.bought ? 0u : 1u);
        run(0.05);
        EXPECT_EQ(board->getParent(), nullptr);
        // Removes the button's menu, so that the next case's button is alone at (100, 100).
        button->getParent()->removeFromParent();
    }
}

TEST_F(HudButtonsTest, BoardReadsPlusOneWithTheAtlasPlusGlyph) {
    UINormalSkillButton* button = eyeButton(0, 2.0f);
    engine2d::CCLabelAtlas* amount = nullptr;
    // Held in a std::function so the lambda can call itself for each child down the tree.
    std::function<void(engine2d::CCNode*)> search = [&](engine2d::CCNode* node) {
        if (auto* label = dynamic_cast<engine2d::CCLabelAtlas*>(node)) {
            if (std::string(label->getString()) == ";1") amount = label;
        }
        if (node->getChildren()) {
            for (engine2d::CCObject* child : *node->getChildren()) search(static_cast<engine2d::CCNode*>(child));
        }
    };
    search(button->getBuyBoard());
    ASSERT_NE(amount, nullptr);
    // ';' is the map's twelfth cell: both glyphs of the text have a cell.
    EXPECT_FLOAT_EQ(amount->getContentSize().width, 2 * 75.0f);
}

TEST_F(HudButtonsTest, KindOutsideTheFourMakesAButtonWithoutPictureCountOrBoard) {
    // The reborn heart has no HUD button.
    UINormalSkillButton* button = UINormalSkillButton::create(kRebornItem, &taps, engine2d::menuSelector(&Taps::onTap),
                                                              nullptr, 3, 2.0f, nullptr);
    ASSERT_NE(button, nullptr);
    // The button is still created, but without a picture, count label or board, and the board
    // factory returns null for this kind.
    EXPECT_EQ(button->getNormalImage(), nullptr);
    EXPECT_EQ(button->getCountLabel(), nullptr);
    EXPECT_EQ(button->getBuyBoard(), nullptr);
    EXPECT_EQ(UIBuyBoardItem::create(kRebornItem, button, nullptr), nullptr);
}

TEST_F(HudButtonsTest, BossSkillButtonChargesGlowsFiresAfterReleaseAndDrains) {
    UIBossSkillButton* button = UIBossSkillButton::create(3, &taps, engine2d::menuSelector(&Taps::onTap));
    ASSERT_NE(button, nullptr);
    menuAt(button);
    frame();
    EXPECT_EQ(button->getState(), UIBossSkillButton::kCharging);
    EXPECT_FALSE(button->getFullPicture()->isVisible());

    // Released while charging: refused, and charging goes on.
    tapAt(CCPoint(100, 100));
    EXPECT_EQ(playing(kSoundRefused), 1u);
    EXPECT_EQ(button->getState(), UIBossSkillButton::kCharging);

    const float dt = 1.0f / 60;
    float t = 0.0f;
    auto stepTo = [&](float until) {
        // The half-step margin stops the float sum of dt from running one frame past or short of
        // the target.
        while (t + dt / 2 < until) {
            button->update(dt);
            t += dt;
        }
    };
    stepTo(8.95f);
    EXPECT_FALSE(button->getFullPicture()->isVisible());
    EXPECT_TRUE(button->getBarClip()->clippingEnabled);
    // At 8.95 s the bar's clip is 0.895 of its 10-point height, which puts the full charge at 10
    // s.
    EXPECT_NEAR(button->getBarClip()->clipSize.height, 10 * 0.895f, 0.05f);
    stepTo(9.05f);
    // The full picture shows and the spin starts before the state turns ready.
    EXPECT_TRUE(button->getFullPicture()->isVisible());
    EXPECT_TRUE(button->isSpinning());
    EXPECT_EQ(button->getState(), UIBossSkillButton::kCharging);
    stepTo(10.05f);
    EXPECT_EQ(button->getState(), UIBossSkillButton::kReady);
    // The expected 21 degrees is 20 degrees a second over the 1.05 s since 9.0 s.
    EXPECT_NEAR(button->getPortrait()->getRotation(), 20.0f * 1.05f, 0.5f);

    // Disabled: pressing and releasing does nothing.
    button->setEnabled(false);
    tapAt(CCPoint(100, 100));
    EXPECT_EQ(button->getState(), UIBossSkillButton::kReady);
    button->setEnabled(true);

    tapAt(CCPoint(100, 100));
    // Release on a ready button starts the pop; the handler is not called until the pop ends, a
    // little after 0.1 s.
    EXPECT_EQ(button->getState(), UIBossSkillButton::kPop);
    EXPECT_EQ(taps.count, 0);
    stepTo(t + 0.1f);
    EXPECT_EQ(taps.count, 0);
    stepTo(t + 2 * dt);
    EXPECT_EQ(taps.count, 1);
    EXPECT_EQ(taps.last, button);
    EXPECT_EQ(button->getState(), UIBossSkillButton::kDrain);
    EXPECT_FALSE(button->getChickPicture()->isVisible());
    // Draining lasts between 0.45 s and 0.55 s, after which the state is spent.
    stepTo(t + 0.45f);
    EXPECT_EQ(button->getState(), UIBossSkillButton::kDrain);
    stepTo(t + 0.1f);
    EXPECT_EQ(button->getState(), UIBossSkillButton::kSpent);
    // A spent button stays spent and never fires again on its own.
    stepTo(t + 20.0f);
    EXPECT_EQ(taps.count, 1);
    EXPECT_EQ(button->getState(), UIBossSkillButton::kSpent);

    button->setChargeTime(2.0f);
    // Going back to charging with a 2 s charge time makes the button ready again after 2 s.
    button->setState(UIBossSkillButton::kCharging);
    stepTo(t + 2.1f);
    EXPECT_EQ(button->getState(), UIBossSkillButton::kReady);
}

TEST_F(HudButtonsTest, CancelledTouchNeverFiresTheBossSkill) {
    UIBossSkillButton* button = UIBossSkillButton::create(3, &taps, engine2d::menuSelector(&Taps::onTap));
    menuAt(button);
    frame();
    button->setChargeTime(0.5f);
    for (int i = 0; i < 40; ++i) button->update(1.0f / 60);
    ASSERT_EQ(button->getState(), UIBossSkillButton::kReady);
    touch(kCCTouchBegan, CCPoint(100, 100));
    EXPECT_TRUE(button->isSelected());
    // A cancel deselects the button without the pop, so 30 more frames bring no fire and it stays
    // ready.
    touch(kCCTouchCancelled, CCPoint(100, 100));
    EXPECT_FALSE(button->isSelected());
    for (int i = 0; i < 30; ++i) button->update(1.0f / 60);
    EXPECT_EQ(taps.count, 0);
    EXPECT_EQ(button->getState(), UIBossSkillButton::kReady);
}

// Switched off after the release (the HUD's pause): the pop ends, the fire waits, and comes as
// the button is on again.
TEST_F(HudButtonsTest, BossSkillFireDueWhileOffWaitsUntilTheButtonIsOn) {
    UIBossSkillButton* button = readySkillButton();
    ASSERT_EQ(button->getState(), UIBossSkillButton::kReady);
    tapAt(CCPoint(100, 100));
    ASSERT_EQ(button->getState(), UIBossSkillButton::kPop);
    // Disabled during the pop, the button reaches the fire state but holds back the handler. The
    // chick is hidden and the portrait stays fully opaque.
    button->setEnabled(false);
    stepSkill(button, 120);
    EXPECT_EQ(taps.count, 0);
    EXPECT_EQ(button->getState(), UIBossSkillButton::kFire);
    EXPECT_FALSE(button->getChickPicture()->isVisible());
    EXPECT_EQ(button->getPortrait()->getOpacity(), 255);

    button->setEnabled(true);
    // The first update after enabling makes the held fire.
    stepSkill(button, 1);
    EXPECT_EQ(taps.count, 1);
    EXPECT_EQ(button->getState(), UIBossSkillButton::kDrain);
    stepSkill(button, 120);
    EXPECT_EQ(button->getState(), UIBossSkillButton::kSpent);
    EXPECT_EQ(taps.count, 1);
}

// A fire the target does not take leaves the skill ready, as it looked, and it fires again.
TEST_F(HudButtonsTest, BossSkillFireTheTargetRefusesLeavesTheButtonReady) {
    UIBossSkillButton* button = readySkillButton();
    taps.taken = false;
    // With taken false, the handler calls undoFire, which brings back every sign of the ready
    // state.
    tapAt(CCPoint(100, 100));
    stepSkill(button, 30);
    EXPECT_EQ(taps.count, 1);
    EXPECT_EQ(button->getState(), UIBossSkillButton::kReady);
    EXPECT_EQ(button->getPortrait()->getOpacity(), 255);
    EXPECT_TRUE(button->getFullPicture()->isVisible());
    EXPECT_TRUE(button->isSpinning());
    EXPECT_FALSE(button->getBarClip()->clippingEnabled);

    taps.taken = true;
    // Once the fire is taken, the same button goes on to spent.
    tapAt(CCPoint(100, 100));
    stepSkill(button, 30);
    EXPECT_EQ(taps.count, 2);
    EXPECT_EQ(button->getState(), UIBossSkillButton::kSpent);
}

TEST_F(HudButtonsTest, BossSkillButtonTellsWhereItsPortraitIs) {
    UIBossSkillButton* button = UIBossSkillButton::create(3, &taps, engine2d::menuSelector(&Taps::onTap));
    BVMenu* menu = menuAt(button);
    button->setScale(0.5f);
    button->setRotation(30.0f);
    menu->setScale(2.0f);
    EXPECT_FLOAT_EQ(button->getWorldRotation(), 30.0f);
    // World scale is the button's 0.5 times the menu's 2.0, which is 1.0. The world rotation is
    // the button's own 30 degrees, since the menu is not rotated.
    EXPECT_FLOAT_EQ(button->getWorldScale(), 1.0f);
    // The world position reported is the portrait's origin in world space, not the button's own.
    const CCPoint expected = button->getPortrait()->convertToWorldSpace(CCPoint(0, 0));
    EXPECT_FLOAT_EQ(button->getWorldPosition().x, expected.x);
    EXPECT_FLOAT_EQ(button->getWorldPosition().y, expected.y);
}

}  // namespace
