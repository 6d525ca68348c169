/*
 * Checks where a container places its children under the horizontal, vertical and relative layout
 * types, with linear gravity, relative alignment and margins. Positions are read right after
 * setLayoutType or setSize. Boxes are placed by their centre and child containers by their
 * lower-left corner, and the expected numbers reflect this. Each case holds its container in a
 * ContainerHolder, so every tree is removed with cleanup when the case ends.
 */
#include "engine/extension/gui/UIContainerWidget.h"
#include "tests/engine/extension/gui/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine2d;
using namespace engine2d::extension;
using namespace widgettest;

namespace {

::testing::AssertionResult at(UIWidget* widget, const CCPoint& expected) {
    // Compares within a small tolerance, and on failure names the widget and both positions.
    const CCPoint& actual = widget->getPosition();
    if (std::abs(actual.x - expected.x) < 1e-4f && std::abs(actual.y - expected.y) < 1e-4f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << widget->getName() << " at (" << actual.x << ", " << actual.y
                                         << ") instead of (" << expected.x << ", " << expected.y << ")";
}

// A container that ends its widget tree when the test ends.
struct ContainerHolder {
    // The destructor removes the container with cleanup, so even a case that fails early ends its
    // tree.
    UIContainerWidget* container = UIContainerWidget::create();
    ~ContainerHolder() { container->removeFromParentAndCleanup(true); }
};

UIContainerWidget* childContainer(const char* name, const CCSize& size) {
    UIContainerWidget* container = UIContainerWidget::create();
    container->setName(name);
    container->setSize(size);
    return container;
}

class LayoutTest : public GLViewStage {};

}  // namespace

TEST_F(LayoutTest, HorizontalLayoutRunsLeftToRightWithGravityAndMargins) {
    struct Case {
        const char* name;
        int gravity;
        float y;  // of a 40 x 40 box in a container 100 high
    };
    // Top gravity puts the 40-high box centre at 100 - 20 = 80, bottom at 20 and centre at 50.
    for (const Case& c : {Case{"top", 0, 80}, Case{"bottom", kUILinearGravityBottom, 20},
                          Case{"centre", kUILinearGravityCenterVertical, 50}}) {
        ContainerHolder holder;
        UIContainerWidget* row = holder.container;
        row->setSize(CCSize(200, 100));
        BoxWidget* first = BoxWidget::make("first", CCSize(40, 40));
        BoxWidget* second = BoxWidget::make("second", CCSize(40, 40));
        first->setLinearGravity(c.gravity);
        second->setLinearGravity(c.gravity);
        row->addChild(first);
        row->addChild(second);
        row->setLayoutType(kUILayoutLinearHorizontal);
        // The first box spans 0 to 40, centre 20; the second follows at 40 to 80, centre 60.
        EXPECT_TRUE(at(first, CCPoint(20, c.y))) << c.name;
        EXPECT_TRUE(at(second, CCPoint(60, c.y))) << c.name;
    }

    ContainerHolder holder;
    UIContainerWidget* row = holder.container;
    row->setSize(CCSize(200, 100));
    BoxWidget* first = BoxWidget::make("first", CCSize(40, 40));
    // Margins run left, top, right, bottom: left 5 moves the first box to x 25, and top 3 lowers
    // it to 77.
    first->getMargin() = UIMargin{5, 3, 7, 0};
    BoxWidget* second = BoxWidget::make("second", CCSize(40, 40));
    row->addChild(first);
    row->addChild(second);
    UIContainerWidget* panel = childContainer("panel", CCSize(30, 30));
    row->addChild(panel);
    row->setLayoutType(kUILayoutLinearHorizontal);
    EXPECT_TRUE(at(first, CCPoint(25, 77)));
    // The cursor is the right edge of the first (45) plus its right margin.
    EXPECT_TRUE(at(second, CCPoint(72, 80)));
    // The second box's right edge is 92, and the 30-high panel at the top has its bottom at 100 -
    // 30 = 70.
    EXPECT_TRUE(at(panel, CCPoint(92, 70)));  // containers by their lower-left corner
}

TEST_F(LayoutTest, VerticalLayoutRunsTopDownWithGravityAndMargins) {
    struct Case {
        const char* name;
        int gravity;
        float boxX;    // 40 x 20 box in a container 200 wide
        float panelX;  // 50 x 30 container
    };
    // Right gravity puts the box centre at 200 - 20 = 180 and the panel's left edge at 200 - 50 =
    // 150; centre gravity gives 100 and 75.
    for (const Case& c : {Case{"left", 0, 20, 0}, Case{"right", kUILinearGravityRight, 180, 150},
                          Case{"centre", kUILinearGravityCenterHorizontal, 100, 75}}) {
        ContainerHolder holder;
        UIContainerWidget* column = holder.container;
        column->setSize(CCSize(200, 100));
        BoxWidget* box = BoxWidget::make("box", CCSize(40, 20));
        box->setLinearGravity(c.gravity);
        // Only the bottom margin of 6 is set, so the box's centre stays at 100 - 10 = 90.
        box->getMargin() = UIMargin{0, 0, 0, 6};
        UIContainerWidget* panel = childContainer("panel", CCSize(50, 30));
        panel->setLinearGravity(c.gravity);
        column->addChild(box);
        column->addChild(panel);
        column->setLayoutType(kUILayoutLinearVertical);
        EXPECT_TRUE(at(box, CCPoint(c.boxX, 90))) << c.name;
        // The relative right position is the centre plus half the 40 width.
        EXPECT_FLOAT_EQ(box->getRelativeRightPos(), c.boxX + 20) << c.name;
        // Below the box's bottom (80) and its bottom margin.
        EXPECT_TRUE(at(panel, CCPoint(c.panelX, 44))) << c.name;
    }
}

TEST_F(LayoutTest, RelativeLayoutPlacesInTheContainerOrAgainstTheRelativeWidget) {
    // In a 200 x 100 container, the relative widget "mark" (40 x 20) sits at the centre:
    // left 80, right 120, bottom 40, top 60. The placed child is 30 x 10.
    struct Case {
        const char* name;
        int align;
        int secondary;
        const char* relativeTo;
        bool margins;  // mark's (1, 2, 3, 4) and the child's (10, 20, 30, 40)
        CCPoint expected;
    };
    // Worked case: "left of" puts the child's centre at 80 - 15 = 65 with tops aligned at 60 - 5 =
    // 55. With margins, mark's left 1 and the child's right 30 give 80 - 1 - 30 - 15 = 34. "above"
    // uses 60 + 2 + 40 + 5 = 107. An unknown align or a missing widget falls to the top-left, 15
    // and 95, with no margins applied.
    const Case cases[] = {
        {"top right", kUIRelativeAlignTopRight, 0, "", false, CCPoint(185, 95)},
        {"bottom left", kUIRelativeAlignBottomLeft, 0, "", false, CCPoint(15, 5)},
        {"centre", kUIRelativeAlignCenter, 0, "", false, CCPoint(100, 50)},
        {"top centre", kUIRelativeAlignTopCenter, 0, "", false, CCPoint(100, 95)},
        {"left centre", kUIRelativeAlignLeftCenter, 0, "", false, CCPoint(15, 50)},
        {"unknown align", 0, 0, "mark", true, CCPoint(15, 95)},
        {"left of", kUIRelativeAlignLeftOf, 0, "mark", false, CCPoint(65, 55)},
        {"left of, bottoms", kUIRelativeAlignLeftOf, kUIRelativeSecondaryAlignBottom, "mark", false, CCPoint(65, 45)},
        {"right of", kUIRelativeAlignRightOf, 0, "mark", false, CCPoint(135, 55)},
        {"above", kUIRelativeAlignAbove, 0, "mark", false, CCPoint(95, 65)},
        {"above, right edges", kUIRelativeAlignAbove, kUIRelativeSecondaryAlignRight, "mark", false,
         CCPoint(105, 65)},
        {"below", kUIRelativeAlignBelow, 0, "mark", false, CCPoint(95, 35)},
        {"left of with margins", kUIRelativeAlignLeftOf, 0, "mark", true, CCPoint(34, 55)},
        {"right of with margins", kUIRelativeAlignRightOf, 0, "mark", true, CCPoint(148, 55)},
        {"above with margins", kUIRelativeAlignAbove, 0, "mark", true, CCPoint(95, 107)},
        {"below with margins", kUIRelativeAlignBelow, 0, "mark", true, CCPoint(95, 11)},
        {"right of a missing widget", kUIRelativeAlignRightOf, 0, "nobody", true, CCPoint(15, 95)},
    };
    for (const Case& c : cases) {
        ContainerHolder holder;
        UIContainerWidget* container = holder.container;
        container->setSize(CCSize(200, 100));
        BoxWidget* mark = BoxWidget::make("mark", CCSize(40, 20));
        mark->setRelativeName("mark");
        mark->setRelativeAlign(kUIRelativeAlignCenter);
        BoxWidget* child = BoxWidget::make("child", CCSize(30, 10));
        child->setRelativeAlign(c.align);
        child->setRelativeSecondaryAlign(c.secondary);
        child->setRelativeWidgetName(c.relativeTo);
        if (c.margins) {
            mark->getMargin() = UIMargin{1, 2, 3, 4};
            child->getMargin() = UIMargin{10, 20, 30, 40};
        }
        container->addChild(mark);
        container->addChild(child);
        container->setLayoutType(kUILayoutRelative);
        // "mark" is centred at (100, 50) in every case, with or without its margins.
        EXPECT_TRUE(at(mark, CCPoint(100, 50))) << c.name;
        EXPECT_TRUE(at(child, c.expected)) << c.name;
    }
}

TEST_F(LayoutTest, RelativeLayoutPlacesContainersByTheirCorner) {
    ContainerHolder holder;
    holder.container->setSize(CCSize(200, 100));
    UIContainerWidget* panel = childContainer("panel", CCSize(50, 30));
    panel->setRelativeAlign(kUIRelativeAlignCenter);
    holder.container->addChild(panel);
    holder.container->setLayoutType(kUILayoutRelative);
    // The corner lands at (200 - 50) / 2 = 75 and (100 - 30) / 2 = 35.
    EXPECT_TRUE(at(panel, CCPoint(75, 35)));
}

TEST_F(LayoutTest, OnlyANewLayoutTypeOrASizeRunsTheLayoutAgain) {
    ContainerHolder holder;
    UIContainerWidget* row = holder.container;
    row->setSize(CCSize(200, 100));
    BoxWidget* box = BoxWidget::make("box", CCSize(40, 40));
    row->addChild(box);
    row->setLayoutType(kUILayoutLinearHorizontal);
    EXPECT_EQ(row->getLayoutType(), kUILayoutLinearHorizontal);
    // Setting the same type again does not rerun the layout, so the hand-set position survives.
    box->setPosition(CCPoint(1, 1));
    row->setLayoutType(kUILayoutLinearHorizontal);
    EXPECT_TRUE(at(box, CCPoint(1, 1)));
    // A new size reruns it: the 40 x 40 box at the top of a 60-high row is centred at (20, 40).
    row->setSize(CCSize(200, 60));
    EXPECT_TRUE(at(box, CCPoint(20, 40)));
    EXPECT_FLOAT_EQ(row->getWidth(), 200);
    EXPECT_FLOAT_EQ(row->getHeight(), 60);
}

TEST_F(LayoutTest, ChildIsVisibleInItsParentWhileTheRectanglesTouch) {
    ContainerHolder holder;
    UIContainerWidget* view = holder.container;
    view->setSize(CCSize(100, 100));
    BoxWidget* box = BoxWidget::make("box", CCSize(20, 20));
    view->addChild(box);
    // The 20 x 20 box spans 10 either side of its position. At x 110 its left edge meets the
    // view's right edge at 100 and still counts; at 111 it is one point clear, and likewise in y.
    const struct {
        CCPoint position;
        bool visible;
    } cases[] = {
        {CCPoint(50, 50), true},  {CCPoint(110, 50), true},   // touches the right edge
        {CCPoint(111, 50), false}, {CCPoint(-10, 50), true},  // touches the left edge
        {CCPoint(50, -11), false}, {CCPoint(50, 110), true},  {CCPoint(50, 111), false},
    };
    for (const auto& c : cases) {
        box->setPosition(c.position);
        EXPECT_EQ(view->checkChildVisibleInParent(view, box), c.visible)
            << "(" << c.position.x << ", " << c.position.y << ")";
    }
}
