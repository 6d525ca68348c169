#include "engine/core/CCLayerGradient.h"
#include "engine/extension/gui/UIClippingLayer.h"
#include "engine/extension/gui/UIContainerWidget.h"
#include "engine/graphics/CCQuadBatcher.h"
#include "engine/graphics/ccGLStateCache.h"
#include "tests/engine/extension/gui/WidgetPixels.h"
#include "tests/engine/extension/gui/WidgetTestSupport.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace engine2d;
using namespace engine2d::extension;
using namespace widgettest;

namespace {

class ClippingTest : public UIStage {
protected:
    UIContainerWidget* container(const CCPoint& at, const CCSize& size, bool clipping, UIWidget* parent = nullptr) {
        UIContainerWidget* widget = UIContainerWidget::create();
        widget->setPosition(at);
        widget->setSize(size);
        widget->setClippingEnabled(clipping);
        (parent ? parent : layer->getRootWidget())->addChild(widget);
        return widget;
    }

    BoxWidget* box(const CCPoint& at, const CCSize& size, CCColor3B colour, UIWidget* parent = nullptr) {
        BoxWidget* widget = BoxWidget::make("box", size, nullptr, colour);
        widget->setPosition(at);
        (parent ? parent : layer->getRootWidget())->addChild(widget);
        return widget;
    }

    static CCRect clipOf(UIContainerWidget* widget) { return widget->getClippingLayer()->getClippingRect(); }
};

}  // namespace

TEST_F(ClippingTest, ClippingRectangleIsTheWorldRectangleInPoints) {
    UIContainerWidget* panel = container(CCPoint(10, 20), CCSize(200, 100), true);
    EXPECT_TRUE(clipOf(panel).equals(CCRect(10, 20, 200, 100)));
    EXPECT_EQ(panel->getClippingLayer()->getClippingParent(), nullptr);

    // Scaled by an ancestor (about its lower-left corner).
    UIContainerWidget* scaled = container(CCPoint(0, 0), CCSize(10, 10), false);
    scaled->setAnchorPoint(CCPointZero);
    scaled->setScale(2);
    UIContainerWidget* inside = container(CCPoint(10, 20), CCSize(50, 25), true, scaled);
    EXPECT_TRUE(clipOf(inside).equals(CCRect(20, 40, 100, 50)));
}

TEST_F(ClippingTest, NestedClipsIntersect) {
    UIContainerWidget* outer = container(CCPoint(0, 0), CCSize(100, 100), true);
    UIContainerWidget* inner = container(CCPoint(50, 50), CCSize(100, 100), true, outer);
    EXPECT_EQ(inner->getClippingLayer()->getClippingParent(), outer->getClippingLayer());
    EXPECT_TRUE(clipOf(inner).equals(CCRect(50, 50, 50, 50)));

    const struct {
        CCPoint at;
        CCSize size;
        CCRect expected;
    } cases[] = {
        {CCPoint(-20, -30), CCSize(50, 50), CCRect(0, 0, 30, 20)},   // over the lower-left corner
        {CCPoint(150, 20), CCSize(30, 30), CCRect(150, 20, 0, 30)},  // wholly to the right
        {CCPoint(20, -60), CCSize(30, 30), CCRect(20, 0, 30, 0)},    // wholly below
    };
    for (const auto& c : cases) {
        UIContainerWidget* clipped = container(c.at, c.size, true, outer);
        EXPECT_TRUE(clipOf(clipped).equals(c.expected))
            << "(" << c.at.x << ", " << c.at.y << "): " << clipOf(clipped).origin.x << ", "
            << clipOf(clipped).origin.y << ", " << clipOf(clipped).size.width << ", " << clipOf(clipped).size.height;
    }
}

TEST_F(ClippingTest, NestedClipsNarrowTheScissorAndGiveTheOuterOneBack) {
    // outer: (8, 8, 32, 32); inner: (24, 24, 32, 32) inside it, so drawing (24, 24, 16, 16).
    UIContainerWidget* outer = container(CCPoint(8, 8), CCSize(32, 32), true);
    UIContainerWidget* inner = container(CCPoint(16, 16), CCSize(32, 32), true, outer);
    box(CCPoint(0, 0), CCSize(200, 200), CCColor3B{255, 0, 0}, inner);
    // Drawn after the inner container, in the outer one: covers -12 to 28 in world points.
    box(CCPoint(0, 0), CCSize(40, 40), CCColor3B{0, 255, 0}, outer);
    // Outside every clip, drawn last.
    box(CCPoint(52, 8), CCSize(8, 8), CCColor3B{0, 0, 255});
    frame();

    EXPECT_TRUE(pixelIs(30, 30, kRedPixel));
    EXPECT_TRUE(pixelIs(39, 39, kRedPixel));
    EXPECT_TRUE(pixelIs(45, 45, kBlackPixel));   // red, clipped by both
    EXPECT_TRUE(pixelIs(20, 35, kBlackPixel));   // inside the outer clip, outside the inner one
    EXPECT_TRUE(pixelIs(26, 26, kGreenPixel));   // later content over the red
    EXPECT_TRUE(pixelIs(10, 10, kGreenPixel));   // the outer rectangle is back for later siblings
    EXPECT_TRUE(pixelIs(7, 7, kBlackPixel));     // green, clipped by the outer rectangle
    EXPECT_TRUE(pixelIs(40, 30, kBlackPixel));   // just right of the outer rectangle
    EXPECT_TRUE(pixelIs(55, 10, kBluePixel));    // nothing clips what follows
    EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_FALSE);

    // Without the outer clip, the inner container clips by itself.
    outer->setClippingEnabled(false);
    EXPECT_EQ(inner->getClippingLayer()->getClippingParent(), nullptr);
    frame();
    EXPECT_TRUE(pixelIs(50, 50, kRedPixel));
    EXPECT_TRUE(pixelIs(57, 30, kBlackPixel));
    EXPECT_TRUE(pixelIs(5, 5, kGreenPixel));
    EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_FALSE);
}

TEST_F(ClippingTest, ClippingParentIsFoundAgainWhenTheTreeEntersTheScene) {
    UIContainerWidget* outer = UIContainerWidget::create();
    outer->setSize(CCSize(100, 100));
    UIContainerWidget* inner = UIContainerWidget::create();
    inner->setSize(CCSize(50, 50));
    inner->setClippingEnabled(true);
    outer->addChild(inner);
    outer->setClippingEnabled(true);  // switched on above: the inner layer learns it at once
    EXPECT_EQ(inner->getClippingLayer()->getClippingParent(), outer->getClippingLayer());

    layer->addWidget(outer);
    layer->getRootWidget()->removeChild(outer, false);  // leaving the scene forgets it
    EXPECT_EQ(inner->getClippingLayer()->getClippingParent(), nullptr);
    layer->addWidget(outer);  // entering finds it again
    EXPECT_EQ(inner->getClippingLayer()->getClippingParent(), outer->getClippingLayer());
}

TEST_F(ClippingTest, BackgroundColourSitsBelowTheChildren) {
    UIContainerWidget* panel = container(CCPoint(4, 4), CCSize(20, 20), false);
    UIClippingLayer* clipping = panel->getClippingLayer();
    clipping->setColorType(kUIColorTypeSolid);
    clipping->setSolidColor(CCColor3B{0, 0, 255});
    ASSERT_NE(clipping->getColorRender(), nullptr);
    EXPECT_EQ(clipping->getColorRender()->getZOrder(), -2);
    box(CCPoint(14, 14), CCSize(4, 4), CCColor3B{255, 0, 0}, panel);
    frame();
    EXPECT_TRUE(pixelIs(6, 6, kBluePixel));
    EXPECT_TRUE(pixelIs(18, 18, kRedPixel));
    EXPECT_TRUE(pixelIs(25, 25, kBlackPixel));

    panel->setSize(CCSize(30, 30));  // the colour follows the size
    clipping->setColorType(kUIColorTypeGradient);
    EXPECT_EQ(clipping->getColorRender(), nullptr);
    ASSERT_NE(clipping->getGradientRender(), nullptr);
    EXPECT_TRUE(clipping->getGradientRender()->getContentSize().equals(CCSize(30, 30)));
    clipping->setColorType(kUIColorTypeNone);
    EXPECT_EQ(clipping->getGradientRender(), nullptr);
    frame();
    EXPECT_TRUE(pixelIs(6, 6, kBlackPixel));
}

TEST_F(ClippingTest, ColourBoxesOfAClippedPanelShareOneDrawCall) {
    // Two clipped panels with solid backgrounds, each with a row of boxes, half of them leaving
    // the panel; a box outside both, drawn last.
    for (int p = 0; p < 2; ++p) {
        UIContainerWidget* panel = container(CCPoint(static_cast<float>(p * 32), 8), CCSize(32, 24), true);
        UIClippingLayer* clipping = panel->getClippingLayer();
        clipping->setColorType(kUIColorTypeSolid);
        clipping->setSolidColor(CCColor3B{0, 0, 255});
        for (int b = 0; b < 6; ++b) {
            box(CCPoint(static_cast<float>(b * 7), static_cast<float>(b * 5)), CCSize(5, 5),
                CCColor3B{255, static_cast<std::uint8_t>(40 * b), 0}, panel);
        }
    }
    box(CCPoint(20, 48), CCSize(24, 8), CCColor3B{0, 255, 0});

    struct Picture {
        std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(64 * 64 * 4);
        unsigned int draws = 0;
    };
    const auto draw = [this](bool batching) {
        const bool saved = CCQuadBatcher::shared().isEnabled();
        CCQuadBatcher::shared().setEnabled(batching);
        ccResetGLDraws();
        frame();
        Picture picture;
        picture.draws = ccGetGLDraws();
        glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
        CCQuadBatcher::shared().setEnabled(saved);
        return picture;
    };
    const Picture unbatched = draw(false);
    const Picture batched = draw(true);
    EXPECT_EQ(unbatched.draws, 15u);
    EXPECT_EQ(batched.draws, 3u) << "one per scissor box";
    EXPECT_TRUE(batched.pixels == unbatched.pixels) << "the pictures differ";
    EXPECT_TRUE(pixelIs(10, 20, kBluePixel));
    EXPECT_TRUE(pixelIs(1, 9, kRedPixel));     // the first box over its panel's background
    EXPECT_TRUE(pixelIs(1, 7, kBlackPixel));   // the first box, below its panel
    EXPECT_TRUE(pixelIs(34, 33, kBlackPixel));  // the first panel's last box, above both panels
    EXPECT_TRUE(pixelIs(30, 50, kGreenPixel));
    EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_FALSE);
}
