/*
 * Exercises the widget tree: the defaults of new widgets, child order by widget z-order, the rules
 * for adding and removing children and the retain counts that show who owns them, press-state
 * notifications, how disable and activate spread, hit testing, rectangles and absolute scales,
 * colour forwarding and the name and tag searches. Each test builds a small tree from factory
 * functions and checks it through public getters and through the fixture's log, which widgets made
 * with &log write their events into. Each test ends its tree with
 * removeFromParentAndCleanup(true), even on widgets that have no parent.
 */
#include "engine/base/CCArray.h"
#include "engine/core/CCNode.h"
#include "engine/extension/gui/UIHelper.h"
#include "tests/engine/extension/gui/WidgetTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;
using namespace widgettest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class WidgetTreeTest : public GLViewStage {
protected:
    // Swaps the log out, so each check sees only the entries since the previous take and the
    // fixture's log starts empty again.
    Log takeLog() {
        Log taken;
        taken.swap(log);
        return taken;
    }

    // Reads names in the order of the parent's children array, which is how the tests observe
    // sorting; every entry is cast to UIWidget, so the array must hold only widgets.
    std::vector<std::string> childNames(UIWidget* parent) {
        std::vector<std::string> names;
        for (CCObject* child : *parent->getChildren()) names.emplace_back(static_cast<UIWidget*>(child)->getName());
        return names;
    }

    // Passed by address to BoxWidget::make; entries appear in the order the events happen.
    Log log;
};

// A widget whose renderer is a plain node, without colour.
class ColourlessWidget : public UIWidget {
public:
    // The init result is only checked with a non-fatal expectation, so a failed init still returns
    // the widget; the caller ends it with removeFromParentAndCleanup.
    static ColourlessWidget* make() {
        auto* widget = new ColourlessWidget();
        EXPECT_TRUE(widget->init());
        return widget;
    }

protected:
    // Installs a plain CCNode as the renderer, so colour and opacity have nowhere to be stored;
    // the colour test checks the values reported then.
    void initNodes() override { m_pRenderer.reset(CCNode::create()); }
};

}  // namespace

TEST_F(WidgetTreeTest, NewWidgetHasTheDocumentedDefaults) {
    UIWidget* widget = UIWidget::create();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->retainCount(), 1u);  // the caller's, not autoreleased
    EXPECT_EQ(widget->autoreleaseCount(), 0u);
    EXPECT_STREQ(widget->getName(), "default");
    EXPECT_EQ(widget->getWidgetTag(), -1);
    EXPECT_EQ(widget->getPressState(), kUIPressStateNone);
    EXPECT_EQ(widget->getWidgetType(), kUIWidgetTypeWidget);
    EXPECT_EQ(widget->getWidgetClass(), kUIWidgetClassWidget);
    EXPECT_TRUE(widget->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
    EXPECT_TRUE(widget->isActive());
    EXPECT_FALSE(widget->isTouchEnabled());
    EXPECT_TRUE(widget->isCascadeColorEnabled());
    EXPECT_TRUE(widget->isCascadeOpacityEnabled());
    // Ends the widget even though it was never given a parent.
    widget->removeFromParentAndCleanup(true);

    UIContainerWidget* container = UIContainerWidget::create();
    EXPECT_EQ(container->getWidgetType(), kUIWidgetTypeContainer);
    EXPECT_EQ(container->getWidgetClass(), kUIWidgetClassContainerWidget);
    EXPECT_FALSE(container->isCascadeColorEnabled());
    // A container's renderer starts with zero size until setSize is called.
    EXPECT_TRUE(container->getRenderer()->getContentSize().equals(CCSizeZero));
    container->removeFromParentAndCleanup(true);

    UIRootWidget* root = UIRootWidget::create();
    EXPECT_EQ(root->getWidgetClass(), kUIWidgetClassRootWidget);
    root->release();  // a last release ends a widget as cleanly as a removal
}

// Children sort by ascending widget z-order, and equal z-orders keep their order of addition:
// z-orders 1, 0, 1, 0 give second and fourth (z 0) before first and third (z 1).
TEST_F(WidgetTreeTest, ChildrenKeepWidgetZOrderThenOrderOfAddition) {
    UIWidget* parent = BoxWidget::make("parent", CCSize(10, 10));
    const struct {
        const char* name;
        int zOrder;
    } children[] = {{"first", 1}, {"second", 0}, {"third", 1}, {"fourth", 0}};
    for (const auto& c : children) {
        BoxWidget* child = BoxWidget::make(c.name, CCSize(1, 1));
        child->setWidgetZOrder(c.zOrder);
        ASSERT_TRUE(parent->addChild(child));
        EXPECT_EQ(child->getRenderer()->getZOrder(), c.zOrder);
        EXPECT_EQ(child->getRenderer()->getParent(), parent->getRenderer());
        EXPECT_EQ(child->retainCount(), 2u);  // the owner's (given to the tree) and the array's
    }
    EXPECT_THAT(childNames(parent), ElementsAre("second", "fourth", "first", "third"));

    // After sorting, index 0 holds "second".
    auto* second = static_cast<UIWidget*>(parent->getChildren()->objectAtIndex(0));
    // Raising a child's z-order re-sorts the parent's array at once (it moves to the end) and is
    // mirrored in the renderer's z-order.
    second->setWidgetZOrder(5);
    EXPECT_THAT(childNames(parent), ElementsAre("fourth", "first", "third", "second"));
    EXPECT_EQ(second->getRenderer()->getZOrder(), 5);
    parent->removeFromParentAndCleanup(true);
}

// addChild returns false for null, for the widget itself, for a child it already has and for a
// child of another widget; the counts show that refused adds change neither array.
TEST_F(WidgetTreeTest, AddingRefusesNullDuplicatesAndWidgetsWithAParent) {
    UIWidget* a = BoxWidget::make("a", CCSize(1, 1));
    UIWidget* b = BoxWidget::make("b", CCSize(1, 1));
    UIWidget* child = BoxWidget::make("child", CCSize(1, 1));
    EXPECT_FALSE(a->addChild(nullptr));
    EXPECT_FALSE(a->addChild(a));
    EXPECT_TRUE(a->addChild(child));
    EXPECT_FALSE(a->addChild(child));
    // Refused because child already belongs to a.
    EXPECT_FALSE(b->addChild(child));
    EXPECT_EQ(a->getChildren()->count(), 1u);
    EXPECT_EQ(b->getChildren()->count(), 0u);
    a->removeFromParentAndCleanup(true);
    b->removeFromParentAndCleanup(true);
}

// With cleanup, removal releases and destroys the child before removeChild returns; without it
// nothing is logged, both the widget link and the renderer link are cut, and the single remaining
// reference belongs to the caller.
TEST_F(WidgetTreeTest, RemovingWithCleanupEndsTheChildAtOnceWhileDetachingHandsItBack) {
    UIWidget* parent = BoxWidget::make("parent", CCSize(10, 10), &log);
    BoxWidget* ended = BoxWidget::make("ended", CCSize(1, 1), &log);
    BoxWidget* detached = BoxWidget::make("detached", CCSize(1, 1), &log);
    BoxWidget* grandchild = BoxWidget::make("grandchild", CCSize(1, 1), &log);
    parent->addChild(ended);
    parent->addChild(detached);
    detached->addChild(grandchild);
    detached->setCheckParentClipping(true);

    EXPECT_TRUE(parent->removeChild(ended, true));
    EXPECT_THAT(takeLog(), ElementsAre("ended released", "ended destroyed"));

    CCNode* detachedRenderer = detached->getRenderer();
    EXPECT_TRUE(parent->removeChild(detached, false));
    EXPECT_THAT(takeLog(), IsEmpty());
    EXPECT_EQ(detached->getWidgetParent(), nullptr);
    EXPECT_EQ(detachedRenderer->getParent(), nullptr);
    EXPECT_EQ(detached->retainCount(), 1u);  // the detacher's now
    EXPECT_EQ(parent->getChildren()->count(), 0u);

    // It can join another parent, or be ended by its owner with its subtree.
    detached->removeFromParentAndCleanup(true);
    // Ending a subtree logs the top widget's release first, then fully ends the grandchild, and
    // only then destroys the top widget.
    EXPECT_THAT(takeLog(), ElementsAre("detached released", "grandchild released", "grandchild destroyed",
                                       "detached destroyed"));
    parent->removeFromParentAndCleanup(true);
    // The parent has no children left, so only its own two entries appear.
    EXPECT_THAT(takeLog(), ElementsAre("parent released", "parent destroyed"));
}

// removeAllChildrenAndCleanUp ends children in reverse order of addition: c, b, then a.
TEST_F(WidgetTreeTest, RemoveAllChildrenEndsTheLastFirst) {
    UIWidget* parent = BoxWidget::make("parent", CCSize(10, 10));
    for (const char* name : {"a", "b", "c"}) parent->addChild(BoxWidget::make(name, CCSize(1, 1), &log));
    parent->removeAllChildrenAndCleanUp(true);
    EXPECT_THAT(takeLog(), ElementsAre("c released", "c destroyed", "b released", "b destroyed", "a released",
                                       "a destroyed"));
    EXPECT_EQ(parent->getRenderer()->getChildren()->count(), 1u);  // only its own body is left
    parent->removeFromParentAndCleanup(true);
}

// Only real transitions notify: the second setFocus(true) logs nothing, and neither does
// setPressState(kUIPressStateNormal) after setFocus(false) has already made the state normal.
// setPressStateWithoutNotify changes the state silently, and a state with no handler, such as 7,
// also logs nothing.
TEST_F(WidgetTreeTest, PressStatesRunTheirHandlersOnTransitionsOnly) {
    BoxWidget* box = BoxWidget::make("box", CCSize(1, 1), &log);
    box->setFocus(true);
    box->setFocus(true);
    box->setFocus(false);
    box->setPressState(kUIPressStateNormal);
    box->setPressStateWithoutNotify(kUIPressStateDisabled);
    EXPECT_EQ(box->getPressState(), kUIPressStateDisabled);
    // The previous state is recorded even by the silent setter.
    EXPECT_EQ(box->getPrevPressState(), kUIPressStateNormal);
    box->setPressState(7);  // no handler for it
    EXPECT_THAT(takeLog(), ElementsAre("box pressed", "box normal"));
    box->removeFromParentAndCleanup(true);
}

// disable(true) visits the whole subtree in pre-order (top, child, grandchild); activate(true)
// reaches only the widget and its direct children, so the grandchild stays inactive and disabled.
TEST_F(WidgetTreeTest, DisableReachesTheSubtreeButActivateOnlyTheFirstLevel) {
    BoxWidget* top = BoxWidget::make("top", CCSize(1, 1), &log);
    BoxWidget* child = BoxWidget::make("child", CCSize(1, 1), &log);
    BoxWidget* grandchild = BoxWidget::make("grandchild", CCSize(1, 1), &log);
    top->addChild(child);
    child->addChild(grandchild);

    top->disable(true);
    EXPECT_THAT(takeLog(), ElementsAre("top disabled", "child disabled", "grandchild disabled"));
    EXPECT_FALSE(grandchild->isActive());

    top->activate(true);
    EXPECT_THAT(takeLog(), ElementsAre("top normal", "child normal"));
    EXPECT_TRUE(top->isActive());
    EXPECT_TRUE(child->isActive());
    EXPECT_FALSE(grandchild->isActive());
    EXPECT_EQ(grandchild->getPressState(), kUIPressStateDisabled);
    top->removeFromParentAndCleanup(true);
}

// With the default centre anchor, the 20 x 20 box at (50, 50) covers 40..60 on both axes with
// edges included, so 61 misses; hiding any ancestor makes the box not absolutely visible and fails
// every hit.
TEST_F(WidgetTreeTest, HitTestNeedsEveryAncestorVisible) {
    UIContainerWidget* panel = UIContainerWidget::create();
    panel->setSize(CCSize(100, 100));
    BoxWidget* box = BoxWidget::make("box", CCSize(20, 20));
    box->setPosition(CCPoint(50, 50));
    panel->addChild(box);

    EXPECT_TRUE(box->hitTest(CCPoint(40, 40)));  // edges included
    EXPECT_TRUE(box->hitTest(CCPoint(60, 60)));
    EXPECT_FALSE(box->hitTest(CCPoint(61, 50)));

    panel->setVisible(false);
    EXPECT_FALSE(box->isAbsoluteVisible());
    EXPECT_FALSE(box->hitTest(CCPoint(50, 50)));
    panel->setVisible(true);
    EXPECT_TRUE(box->hitTest(CCPoint(50, 50)));
    panel->removeFromParentAndCleanup(true);
}

// Worked numbers: the panel, anchored at its corner and scaled 2, covers (10, 20, 200, 100). The
// box's absolute scale is 2 * 1.5 = 3 by 2, its world position is (10 + 30 * 2, 20 + 15 * 2) =
// (70, 50), and its size is 60 x 20, so centring gives an origin of (40, 40).
TEST_F(WidgetTreeTest, RectanglesFollowAnchorsAbsoluteScalesAndTheWidgetType) {
    UIContainerWidget* panel = UIContainerWidget::create();
    panel->setSize(CCSize(100, 50));
    panel->setPosition(CCPoint(10, 20));
    panel->setAnchorPoint(CCPointZero);  // scales about its lower-left corner
    panel->setScale(2);
    BoxWidget* box = BoxWidget::make("box", CCSize(20, 10));
    box->setPosition(CCPoint(30, 15));
    box->setScaleX(1.5f);
    panel->addChild(box);

    EXPECT_TRUE(panel->getRect().equals(CCRect(10, 20, 200, 100)));  // by its lower-left corner
    EXPECT_FLOAT_EQ(box->getAbsoluteScaleX(), 3);
    EXPECT_FLOAT_EQ(box->getAbsoluteScaleY(), 2);
    // World position (70, 50), size 60 x 20, centred by the anchor.
    EXPECT_TRUE(box->getRect().equals(CCRect(40, 40, 60, 20)));
    // The relative rect uses only the box's own scale: the size is 30 x 10, centred on (30, 15),
    // so the origin is (15, 10), the right edge 15 + 30 = 45 and the top 10 + 10 = 20.
    EXPECT_TRUE(box->getRelativeRect().equals(CCRect(15, 10, 30, 10)));
    EXPECT_FLOAT_EQ(box->getRelativeRightPos(), 45);
    EXPECT_FLOAT_EQ(box->getRelativeTopPos(), 20);

    // A changed ancestor scale reaches the cache.
    panel->setScaleY(1);
    // The box's absolute Y scale becomes 1 * 1.
    EXPECT_FLOAT_EQ(box->getAbsoluteScaleY(), 1);
    // So does a new parent.
    panel->removeChild(box, false);
    // Without a parent, the absolute X scale is the box's own 1.5.
    EXPECT_FLOAT_EQ(box->getAbsoluteScaleX(), 1.5f);
    box->removeFromParentAndCleanup(true);
    panel->removeFromParentAndCleanup(true);
}

// The default renderer stores colour, so the values read back; the colourless widget reports
// white, opacity 0 and cascading opacity off, whatever was set.
TEST_F(WidgetTreeTest, ColourGoesThroughTheRendererWhenItHasColour) {
    UIWidget* widget = UIWidget::create();
    widget->setColor(CCColor3B{1, 2, 3});
    widget->setOpacity(40);
    EXPECT_EQ(widget->getColor().b, 3);
    EXPECT_EQ(widget->getOpacity(), 40);
    widget->removeFromParentAndCleanup(true);

    ColourlessWidget* plain = ColourlessWidget::make();
    plain->setColor(CCColor3B{1, 2, 3});
    plain->setOpacity(40);
    EXPECT_EQ(plain->getColor().r, 255);
    EXPECT_EQ(plain->getColor().b, 255);
    EXPECT_EQ(plain->getOpacity(), 0);
    EXPECT_FALSE(plain->isCascadeOpacityEnabled());
    plain->removeFromParentAndCleanup(true);
}

// applyScaleFactor multiplies onto the current scale: X becomes 2 * 1.5 * 1.5 = 4.5 and Y 2 * 3 *
// 1 = 6. With no parent, the absolute Y scale matches.
TEST_F(WidgetTreeTest, ScaleFactorsCompound) {
    UIWidget* widget = UIWidget::create();
    widget->setScale(2);
    widget->applyScaleFactor(1.5f, 3);
    widget->applyScaleFactor(1.5f, 1);
    EXPECT_FLOAT_EQ(widget->getScaleX(), 4.5f);
    EXPECT_FLOAT_EQ(widget->getScaleY(), 6);
    EXPECT_FLOAT_EQ(widget->getAbsoluteScaleY(), 6);
    widget->removeFromParentAndCleanup(true);
}

TEST_F(WidgetTreeTest, SearchesAreDepthFirstPreOrder) {
    // root > a (tag 1) > a1 ("default", action tag 7)
    //      > b ("default", tag 1, action tag 7)
    UIWidget* root = BoxWidget::make("root", CCSize(1, 1));
    UIWidget* a = BoxWidget::make("a", CCSize(1, 1));
    UIWidget* a1 = UIWidget::create();
    UIWidget* b = UIWidget::create();
    a->setWidgetTag(1);
    b->setWidgetTag(1);
    a1->setActionTag(7);
    b->setActionTag(7);
    a->setRelativeName("left");
    b->setRelativeName("right");
    a1->setRelativeName("right");
    root->addChild(a);
    a->addChild(a1);
    root->addChild(b);

    // a1 and b are both named "default", and a1 wins because a's subtree is searched before b; the
    // start widget itself is checked first, and a null start gives null.
    EXPECT_EQ(UIHelper::findWidgetByName(root, "default"), a1);
    EXPECT_EQ(UIHelper::findWidgetByName(root, "root"), root);
    EXPECT_EQ(UIHelper::findWidgetByName(root, "none"), nullptr);
    EXPECT_EQ(UIHelper::findWidgetByName(nullptr, "root"), nullptr);
    // Tag and action-tag searches also reach a (tag 1) and a1 (action tag 7) before b.
    EXPECT_EQ(UIHelper::findWidgetByTag(root, 1), a);
    // The root's default tag is -1, so getChildByTag checks the widget itself before its children.
    EXPECT_EQ(root->getChildByTag(-1), root);
    EXPECT_EQ(UIHelper::findWidgetByActionTag(root, 7), a1);
    EXPECT_EQ(UIHelper::findChildByName(root, "right"), b);  // direct children only
    EXPECT_EQ(UIHelper::findChildByName(root, "nothing"), nullptr);
    root->removeFromParentAndCleanup(true);
}
