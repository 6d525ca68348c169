/*
 * Drives a menu of two probe items through the director's touch dispatcher and checks when each
 * item is selected, unselected and activated, and when a touch falls through to a non-claiming
 * handler behind the menu. ProbeItem, Listener, Behind and TrackedMenu all append to the fixture's
 * one Log, so each expectation reads the interleaved order of selection, tap, fall-through and
 * destruction events, and takeLog empties the log between phases. SetUp registers Behind at
 * priority 0 without swallowing, then builds and shows a running scene of container > menu >
 * items. TearDown tears down the stage, then unregisters Behind and drops the touch source. A
 * parameterised suite lists arrangements under which the menu must decline a touch, and a
 * standalone test checks the create forms and the menu's defaults.
 */
#include "engine/base/CCArray.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCMenu.h"
#include "engine/core/CCMenuItem.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTouch.h"
#include "engine/core/CCTouchDelegate.h"
#include "engine/core/CCTouchDispatcher.h"
#include "tests/support/DirectorStage.h"
#include "tests/support/DispatcherTouches.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace engine2d;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Log = std::vector<std::string>;

// Logs its selection changes as "select <tag>" / "unselect <tag>".
class ProbeItem : public CCMenuItem {
public:
    // Returns an autoreleased item wired to the listener's selector. The 100x40 content size is
    // what gives the hit rectangles worked out above kOnItem1.
    static ProbeItem* make(Log* log, int tag, CCObject* listener, CCMenuHandlerSelector selector) {
        auto* item = new ProbeItem(log);
        item->initWithTarget(listener, selector);
        item->setTag(tag);
        item->setContentSize(CCSize(100, 40));
        item->autorelease();
        return item;
    }

    // Logs before calling the base, so the log entry always precedes anything the base selection
    // does.
    void select() override {
        log_->push_back("select " + std::to_string(getTag()));
        CCMenuItem::select();
    }
    void unselect() override {
        log_->push_back("unselect " + std::to_string(getTag()));
        CCMenuItem::unselect();
    }

private:
    explicit ProbeItem(Log* log) : log_(log) {}
    Log* log_;
};

// The menu handler: logs "tapped <tag>", then runs the test's reaction.
class Listener : public CCObject {
public:
    explicit Listener(Log* log) : log_(log) {}

    // The static_cast assumes the sender is a menu item, which holds here because only ProbeItems
    // are wired to this selector. onTap runs after the log entry, so tests that tear nodes down
    // from it still see "tapped" before any destruction.
    void tapped(CCObject* sender) {
        auto* item = static_cast<CCMenuItem*>(sender);
        log_->push_back("tapped " + std::to_string(item->getTag()));
        if (onTap) onTap(item);
    }

    // Empty by default; a test sets it to react inside the activation, such as removing the menu
    // or the tapped item.
    std::function<void(CCMenuItem*)> onTap;

private:
    Log* log_;
};

// A handler behind the menu (priority 0, not swallowing) that never claims a touch.
class Behind : public CCObject, public CCTouchDelegate {
public:
    explicit Behind(Log* log) : log_(log) {}
    // Returning false never claims the touch, so this handler only ever logs the began phase.
    // Tests use that entry to see a touch the menu neither claimed nor swallowed.
    bool touchBegan(CCTouch* touch, CCEvent*) override {
        log_->push_back("behind began " + std::to_string(touch->getID()));
        return false;
    }

private:
    Log* log_;
};

// Records its own destruction.
class TrackedMenu : public CCMenu {
public:
    static TrackedMenu* make(Log* log) {
        auto* menu = new TrackedMenu(log);
        menu->init();
        menu->autorelease();
        return menu;
    }
    // Lets tests see when the menu's last reference goes, relative to the unselect and tap
    // entries.
    ~TrackedMenu() override { log_->push_back("menu destroyed"); }

private:
    explicit TrackedMenu(Log* log) : log_(log) {}
    Log* log_;
};

// Points in GL coordinates of the 480x320 window. The menu's origin is the window centre, so
// item 1 at (0, 50) covers x 190-290, y 190-230 and item 2 at (0, -50) covers y 90-130.
const CCPoint kOnItem1(240, 210);
// Item 2's rectangle spans x 190-290 and y 90-130, so (240, 110) lies inside it.
const CCPoint kOnItem2(240, 110);
// y 160 falls in the 130-190 gap between the two items, so it hits neither. It is also the menu's
// origin, which the overlapping-items test relies on.
const CCPoint kBetweenItems(240, 160);

// A running scene holding container > menu > items 1 and 2; touches enter through the
// director's touch dispatcher as the GL view hands them over.
class MenuTouchTest : public testsupport::DirectorStage {
protected:
    // Behind is registered first, but the tests expect the menu, at CCMenu::kHandlerPriority, to
    // see each touch before it. Showing the scene last means the menu enters the running scene
    // with both items already attached.
    void SetUp() override {
        DirectorStage::SetUp();
        fingers.emplace();
        fingers->dispatcher()->addTargetedDelegate(&behind, 0, false);

        menu = TrackedMenu::make(&log);
        item1 = ProbeItem::make(&log, 1, &listener, menuSelector(&Listener::tapped));
        item1->setPosition(CCPoint(0, 50));
        item2 = ProbeItem::make(&log, 2, &listener, menuSelector(&Listener::tapped));
        item2->setPosition(CCPoint(0, -50));
        menu->addChild(item1);
        menu->addChild(item2);
        container = CCNode::create();
        container->addChild(menu);
        CCScene* scene = CCScene::create();
        scene->addChild(container);
        show(scene);
    }

    // Behind is a fixture member, so it must leave the dispatcher before the fixture is destroyed.
    // fingers is reset only afterwards, because the removal goes through it.
    void TearDown() override {
        DirectorStage::TearDown();
        fingers->dispatcher()->removeDelegate(&behind);
        fingers.reset();
    }

    // Every helper defaults to touch id 0, so single-finger tests share one touch.
    void down(const CCPoint& at, int id = 0) { fingers->down(at, id); }
    void move(const CCPoint& at, int id = 0) { fingers->move(at, id); }
    void up(const CCPoint& at, int id = 0) { fingers->up(at, id); }
    void cancel(const CCPoint& at, int id = 0) { fingers->cancel(at, id); }

    // Swapping the log out means each check sees only the events logged since the previous take.
    Log takeLog() {
        Log taken;
        taken.swap(log);
        return taken;
    }

    // Declared before listener and behind, which keep its address; members are destroyed in
    // reverse order, so the log outlives them both.
    Log log;
    Listener listener{&log};
    Behind behind{&log};
    // An optional lets SetUp construct the touch source after the base SetUp, and lets TearDown
    // destroy it at a chosen point.
    std::optional<testsupport::DispatcherTouches> fingers;
    CCNode* container = nullptr;
    // These are unowned pointers into the scene tree and dangle once a test removes the node,
    // which is why one test nulls menu.
    CCMenu* menu = nullptr;
    ProbeItem* item1 = nullptr;
    ProbeItem* item2 = nullptr;
};

}  // namespace

// A down on item 1 puts the menu into tracking with the item selected. The up on the same item
// unselects it before the handler runs, so the log reads "unselect 1" then "tapped 1".
TEST_F(MenuTouchTest, TapOnAnItemSelectsItThenActivatesItOnceOnRelease) {
    down(kOnItem1);
    EXPECT_THAT(takeLog(), ElementsAre("select 1"));  // claimed and swallowed: nothing behind
    EXPECT_EQ(menu->getState(), CCMenu::kStateTrackingTouch);
    EXPECT_TRUE(item1->isSelected());

    up(kOnItem1);
    EXPECT_THAT(takeLog(), ElementsAre("unselect 1", "tapped 1"));
    EXPECT_EQ(menu->getState(), CCMenu::kStateWaiting);
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    EXPECT_FALSE(item1->isSelected());
}

// Moving into the gap unselects item 1 and moving onto item 2 selects it. The last move stays
// inside item 2's rectangle (250 in 190-290, 115 in 90-130) and logs nothing, so selection changes
// only when the item under the finger changes.
TEST_F(MenuTouchTest, SelectionFollowsTheFingerAndTheItemUnderTheReleaseIsActivated) {
    down(kOnItem1);
    move(kBetweenItems);
    move(kOnItem2);
    move(CCPoint(250, 115));  // still item 2
    up(CCPoint(250, 115));
    EXPECT_THAT(takeLog(), ElementsAre("select 1", "unselect 1", "select 2", "unselect 2", "tapped 2"));
}

// Leaving the item unselects it, and the release in the gap finds no item, so no tap is logged.
TEST_F(MenuTouchTest, TouchThatLeavesItsItemAndEndsElsewhereActivatesNothing) {
    down(kOnItem1);
    move(kBetweenItems);
    up(kBetweenItems);
    EXPECT_THAT(takeLog(), ElementsAre("select 1", "unselect 1"));
}

// With no move at all, the release point alone decides: releasing off item 1 unselects it and
// activates nothing.
TEST_F(MenuTouchTest, TouchEndingOffItsItemWithoutAMoveActivatesNothing) {
    down(kOnItem1);
    up(kBetweenItems);
    EXPECT_THAT(takeLog(), ElementsAre("select 1", "unselect 1"));
    EXPECT_EQ(menu->getState(), CCMenu::kStateWaiting);
}

// The menu declines a touch that starts on no item, so Behind logs it with id 0.
TEST_F(MenuTouchTest, TouchBeginningOutsideEveryItemGoesToTheHandlersBehind) {
    down(kBetweenItems);
    EXPECT_THAT(takeLog(), ElementsAre("behind began 0"));
    EXPECT_EQ(menu->getState(), CCMenu::kStateWaiting);
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
}

// Touch 1 goes to Behind even though it lands on item 2, and its release changes nothing. Only
// touch 0's release unselects and activates item 1.
TEST_F(MenuTouchTest, SecondTouchWhileTrackingIsLeftToOthers) {
    down(kOnItem1, 0);
    down(kOnItem2, 1);
    up(kOnItem2, 1);
    up(kOnItem1, 0);
    EXPECT_THAT(takeLog(), ElementsAre("select 1", "behind began 1", "unselect 1", "tapped 1"));
}

// A cancel unselects as a release does but never calls the handler.
TEST_F(MenuTouchTest, CancelledTouchUnselectsWithoutActivating) {
    down(kOnItem1);
    cancel(kOnItem1);
    EXPECT_THAT(takeLog(), ElementsAre("select 1", "unselect 1"));
    EXPECT_EQ(menu->getState(), CCMenu::kStateWaiting);
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
}

// Removing the selected item clears the selection immediately. The later release then neither
// unselects nor taps, so only "select 1" is logged.
TEST_F(MenuTouchTest, RemovingTheSelectedItemDuringATouchActivatesNothing) {
    down(kOnItem1);
    menu->removeChild(item1, true);
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    up(kOnItem1);
    EXPECT_THAT(takeLog(), ElementsAre("select 1"));
}

// Replacing the scene unselects item 1 as the menu exits, then frees the menu. The following up
// logs nothing, not even from Behind, because touch 0 was swallowed when it began.
TEST_F(MenuTouchTest, LeavingTheSceneDuringATouchUnselectsTheItem) {
    down(kOnItem1);
    show(CCScene::create());
    EXPECT_THAT(takeLog(), ElementsAre("select 1", "unselect 1", "menu destroyed"));
    up(kOnItem1);
    EXPECT_THAT(takeLog(), IsEmpty());
}

// Items 3, 4 and 5 keep their default positions at the menu origin, so all three cover
// kBetweenItems. Item 3's z-order 1 sorts it after 4 and 5, so it is never reached. Item 4 takes
// the first touch, and item 5 takes the second once 4 is hidden.
TEST_F(MenuTouchTest, OverlappingItemsGoToTheFirstInTheChildrenOrder) {
    menu->removeAllChildren();
    ProbeItem* top = ProbeItem::make(&log, 3, &listener, menuSelector(&Listener::tapped));
    ProbeItem* early = ProbeItem::make(&log, 4, &listener, menuSelector(&Listener::tapped));
    ProbeItem* late = ProbeItem::make(&log, 5, &listener, menuSelector(&Listener::tapped));
    menu->addChild(top, 1);
    menu->addChild(early, 0);
    menu->addChild(late, 0);
    // Without this frame the children would still be in insertion order, with item 3 first.
    frame();  // the visit sorts the children: z-order, then order of arrival

    down(kBetweenItems);
    up(kBetweenItems);
    early->setVisible(false);
    down(kBetweenItems);
    up(kBetweenItems);
    EXPECT_THAT(takeLog(), ElementsAre("select 4", "unselect 4", "tapped 4", "select 5", "unselect 5", "tapped 5"));
}

// The handler removes the menu during its own activation. The expected log shows the activation
// finishing before the menu is destroyed, after which the pointer is nulled because it dangles.
TEST_F(MenuTouchTest, ActivationThatRemovesTheMenuFromTheSceneFinishesSafely) {
    listener.onTap = [this](CCMenuItem*) { container->removeChild(menu, true); };
    down(kOnItem1);
    up(kOnItem1);
    EXPECT_THAT(takeLog(), ElementsAre("select 1", "unselect 1", "tapped 1", "menu destroyed"));
    menu = nullptr;

    down(kOnItem1);  // nothing left to claim it
    EXPECT_THAT(takeLog(), ElementsAre("behind began 0"));
}

// Removing the item inside its own handler leaves one child and no selection. A fresh touch on the
// item's old spot then falls through to Behind.
TEST_F(MenuTouchTest, ActivationThatRemovesItsOwnItemFinishesSafely) {
    listener.onTap = [](CCMenuItem* item) { item->removeFromParentAndCleanup(true); };
    down(kOnItem1);
    up(kOnItem1);
    EXPECT_THAT(takeLog(), ElementsAre("select 1", "unselect 1", "tapped 1"));
    EXPECT_EQ(menu->getChildren()->count(), 1u);
    EXPECT_EQ(menu->getSelectedItem(), nullptr);

    down(kOnItem1);
    EXPECT_THAT(takeLog(), ElementsAre("behind began 0"));
}

// Names one way to arrange the fixture so that the menu must decline a touch on item 1; the name
// becomes the instance's test-name suffix.
struct IgnoredCase {
    const char* name;
    std::function<void(CCMenu* menu, CCNode* container, CCMenuItem* item)> arrange;
};

class MenuIgnoresTouchTest : public MenuTouchTest, public ::testing::WithParamInterface<IgnoredCase> {};

// Under every arrangement, a full tap on item 1 reaches only Behind and the menu stays waiting.
TEST_P(MenuIgnoresTouchTest, TouchOnTheItemGoesToTheHandlersBehind) {
    GetParam().arrange(menu, container, item1);
    down(kOnItem1);
    up(kOnItem1);
    EXPECT_THAT(takeLog(), ElementsAre("behind began 0"));
    EXPECT_EQ(menu->getState(), CCMenu::kStateWaiting);
}

// The last argument maps each case to its name, so every instance is reported under that name.
INSTANTIATE_TEST_SUITE_P(
    Menu, MenuIgnoresTouchTest,
    ::testing::Values(
        IgnoredCase{"DisabledMenu", [](CCMenu* menu, CCNode*, CCMenuItem*) { menu->setEnabled(false); }},
        IgnoredCase{"InvisibleMenu", [](CCMenu* menu, CCNode*, CCMenuItem*) { menu->setVisible(false); }},
        IgnoredCase{"InvisibleAncestor", [](CCMenu*, CCNode* container, CCMenuItem*) { container->setVisible(false); }},
        IgnoredCase{"DisabledItem", [](CCMenu*, CCNode*, CCMenuItem* item) { item->setEnabled(false); }},
        IgnoredCase{"InvisibleItem", [](CCMenu*, CCNode*, CCMenuItem* item) { item->setVisible(false); }}),
    [](const ::testing::TestParamInfo<IgnoredCase>& testCase) { return std::string(testCase.param.name); });

// Runs without the fixture, so it pushes its own pool and sets the window size that the menu takes
// as its content size. create stops at the first null, so c stays parentless, and the z-orders
// follow argument position: 0 for a, 1 for b.
TEST(Menu, CreateTakesTheItemsUpToTheFirstNullInOrderKeepingTheirTags) {
    CCPoolManager::sharedPoolManager()->push();
    CCDirector::sharedDirector()->setWinSizeInPoints(CCSize(480, 320));
    CCMenuItem* a = CCMenuItem::create(nullptr, nullptr);
    CCMenuItem* b = CCMenuItem::create(nullptr, nullptr);
    CCMenuItem* c = CCMenuItem::create(nullptr, nullptr);
    a->setTag(7);
    b->setTag(9);
    CCMenu* menu = CCMenu::create(a, b, nullptr, c, nullptr);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->getChildren()->count(), 2u);
    EXPECT_EQ(menu->getChildren()->objectAtIndex(0), a);
    EXPECT_EQ(a->getZOrder(), 0);
    EXPECT_EQ(b->getZOrder(), 1);
    EXPECT_EQ(menu->getChildByTag(9), b);
    EXPECT_EQ(c->getParent(), nullptr);

    // Window-sized, placed by its corner at the window centre, taking single touches first.
    EXPECT_TRUE(menu->isIgnoreAnchorPointForPosition());
    EXPECT_TRUE(menu->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
    EXPECT_TRUE(menu->getContentSize().equals(CCSize(480, 320)));
    EXPECT_TRUE(menu->getPosition().equals(CCPoint(240, 160)));
    EXPECT_EQ(menu->getTouchPriority(), CCMenu::kHandlerPriority);
    EXPECT_EQ(menu->getTouchMode(), kCCTouchesOneByOne);
    EXPECT_TRUE(menu->isTouchEnabled());
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_TRUE(menu->isCascadeColorEnabled());
    EXPECT_TRUE(menu->isCascadeOpacityEnabled());
    EXPECT_EQ(menu->getSelectedItem(), nullptr);

    struct Case {
        const char* name;
        CCMenu* menu;
        unsigned int children;
    };
    // c is still unparented at this point, so the array form can adopt it as its one child.
    CCArray* items = CCArray::createWithObjects(c, nullptr);
    // create(nullptr, a, nullptr) ends its list at the first argument, so it yields an empty menu.
    const std::vector<Case> otherForms = {
        {"create()", CCMenu::create(), 0},
        {"create(null, ...)", CCMenu::create(nullptr, a, nullptr), 0},
        {"createWithArray(null)", CCMenu::createWithArray(nullptr), 0},
        {"createWithArray(array)", CCMenu::createWithArray(items), 1},
    };
    for (const Case& form : otherForms) {
        ASSERT_NE(form.menu, nullptr) << form.name;
        // A form that never created a children array counts as 0 children.
        EXPECT_EQ(form.menu->getChildren() ? form.menu->getChildren()->count() : 0u, form.children) << form.name;
    }
    EXPECT_EQ(c->getParent(), otherForms[3].menu);
    // Pops the pool pushed at the start, releasing the autoreleased menus and items made in this
    // test.
    CCPoolManager::sharedPoolManager()->pop();
}
