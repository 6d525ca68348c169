/*
 * Checks the panel container. Its background image is centred in the panel and, in nine-slice
 * mode, stretched to the panel's size. The panel draws its background colour first, then the
 * image, then its children, and passes its colour and opacity on to the image. Images that fail to
 * load or have empty names are also covered. Each test adds a panel of a given position and size
 * to the layer's root widget, then reads back the image node or samples rendered pixels.
 */
#include "engine/extension/controls/CCScale9Sprite.h"
#include "engine/extension/gui/UIClippingLayer.h"
#include "engine/extension/gui/UIPanel.h"
#include "engine/graphics/CCSprite.h"
#include "tests/engine/extension/gui/WidgetPictures.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;
using namespace widgettest;

namespace {

class PanelTest : public PictureStage {
protected:
    // Sets the position before the size and attaches the panel to the root, so frames draw it.
    UIPanel* addPanel(const CCPoint& at, const CCSize& size) {
        UIPanel* panel = UIPanel::create();
        panel->setPosition(at);
        panel->setSize(size);
        layer->getRootWidget()->addChild(panel);
        return panel;
    }
};

}  // namespace

TEST_F(PanelTest, IsAContainerOfClassPanel) {
    UIPanel* panel = addPanel(CCPointZero, CCSize(10, 10));
    EXPECT_EQ(panel->getWidgetClass(), kUIWidgetClassPanel);
    EXPECT_EQ(panel->getWidgetType(), kUIWidgetTypeContainer);
    // Before any image is set, the background node is already a plain sprite, drawn under the
    // children at z-order -1.
    EXPECT_NE(dynamic_cast<CCSprite*>(panel->getBackGroundImage()), nullptr);
    EXPECT_EQ(panel->getBackGroundImage()->getZOrder(), -1);
}

TEST_F(PanelTest, BackgroundImageSitsInTheMiddleAndTakesTheSizeInNineSliceMode) {
    UIPanel* panel = addPanel(CCPointZero, CCSize(200, 100));
    panel->setBackGroundImage("green.png");
    // The 16-point image is centred at half of the 200 x 100 panel.
    EXPECT_TRUE(panel->getBackGroundImage()->getPosition().equals(CCPoint(100, 50)));
    EXPECT_TRUE(panel->getBackGroundImage()->getContentSize().equals(CCSize(16, 16)));

    panel->setBackGroundImageCapInsets(CCRect(4, 4, 4, 4));
    // Enabling nine-slice replaces the node with a scale-9 sprite that keeps the insets already
    // set.
    panel->setBackGroundImageScale9Enabled(true);
    auto* nine = dynamic_cast<CCScale9Sprite*>(panel->getBackGroundImage());
    ASSERT_NE(nine, nullptr);
    EXPECT_TRUE(nine->getContentSize().equals(CCSize(200, 100)));
    EXPECT_TRUE(nine->getCapInsets().equals(CCRect(4, 4, 4, 4)));
    EXPECT_TRUE(nine->getPosition().equals(CCPoint(100, 50)));

    // Resizing the panel stretches the nine-slice image and centres it again.
    panel->setSize(CCSize(60, 40));
    EXPECT_TRUE(nine->getContentSize().equals(CCSize(60, 40)));
    EXPECT_TRUE(nine->getPosition().equals(CCPoint(30, 20)));

    // Turning nine-slice off restores the image's own size, still at the current centre.
    panel->setBackGroundImageScale9Enabled(false);
    EXPECT_TRUE(panel->getBackGroundImage()->getContentSize().equals(CCSize(16, 16)));
    EXPECT_TRUE(panel->getBackGroundImage()->getPosition().equals(CCPoint(30, 20)));
}

TEST_F(PanelTest, DrawsItsColourThenItsImageThenItsChildren) {
    // The panel covers world 8 to 56 on both axes.
    UIPanel* panel = addPanel(CCPoint(8, 8), CCSize(48, 48));
    panel->setBackGroundColorType(kUIColorTypeSolid);
    panel->setBackGroundColor(CCColor3B{255, 0, 0});
    panel->setBackGroundImage("big-green.png");
    BoxWidget* child = BoxWidget::make("child", CCSize(8, 8), nullptr, CCColor3B{0, 0, 255});
    child->setPosition(CCPoint(24, 24));
    panel->addChild(child);
    frame();

    EXPECT_TRUE(pixelIs(10, 10, kRedPixel));    // colour only
    // The 24-point image centred at 32 covers 20 to 44, so x 22 shows image and x 10 shows colour
    // only.
    EXPECT_TRUE(pixelIs(22, 22, kGreenPixel));  // the image, centred: 20 to 44
    // The child, at (24, 24) in the panel, stands at world 32 and is drawn over the image.
    EXPECT_TRUE(pixelIs(32, 32, kBluePixel));   // the child, on top
    EXPECT_TRUE(pixelIs(60, 60, kBlackPixel));

    panel->setBackGroundColorType(kUIColorTypeGradient);
    // A gradient with both ends blue fills the corner with blue.
    panel->setBackGroundColor(CCColor3B{0, 0, 255}, CCColor3B{0, 0, 255});
    frame();
    EXPECT_TRUE(pixelIs(10, 10, kBluePixel));
}

TEST_F(PanelTest, ColourAndOpacityReachTheBackgroundImage) {
    UIPanel* panel = addPanel(CCPointZero, CCSize(20, 20));
    panel->setBackGroundImage("white.png");
    panel->setColor(CCColor3B{1, 2, 3});
    panel->setOpacity(40);
    EXPECT_EQ(panel->getBackGroundImage()->getColor().b, 3);
    EXPECT_EQ(panel->getBackGroundImage()->getOpacity(), 40);
    // The panel keeps the colour it was given.
    EXPECT_EQ(panel->getColor().g, 2);
}

TEST_F(PanelTest, AMissingBackgroundImageIsLoggedAndLeavesNoImage) {
    UIPanel* panel = addPanel(CCPoint(8, 8), CCSize(48, 48));
    panel->setBackGroundImage("big-green.png");
    // A failed load leaves the background empty instead of keeping the previous image, so nothing
    // is drawn at the centre.
    panel->setBackGroundImage("missing.png");
    EXPECT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines.at(0).find("panel: cannot load image"), std::string::npos) << logLines.at(0);
    frame();
    EXPECT_TRUE(pixelIs(32, 32, kBlackPixel));

    // In nine-slice mode the empty image stays empty when the insets rebuild it.
    panel->setBackGroundImage("big-green.png");
    panel->setBackGroundImageScale9Enabled(true);
    panel->setBackGroundImage("no-such-frame", kUITextureKindSpriteFrame);
    // Rebuilding the nine-slice node for new insets keeps it empty, parented to the renderer at
    // z-order -1, with one more log line for the missing frame.
    panel->setBackGroundImageCapInsets(CCRect(2, 2, 4, 4));
    EXPECT_EQ(logLines.size(), 2u);
    frame();
    EXPECT_TRUE(pixelIs(32, 32, kBlackPixel));
    EXPECT_EQ(panel->getBackGroundImage()->getParent(), panel->getRenderer());
    EXPECT_EQ(panel->getBackGroundImage()->getZOrder(), -1);
}

TEST_F(PanelTest, EmptyNamesAreIgnored) {
    UIPanel* panel = addPanel(CCPointZero, CCSize(20, 20));
    panel->setBackGroundImage("white.png");
    panel->setBackGroundImage(nullptr);
    panel->setBackGroundImage("");
    // The white image's 8 x 8 size survives both ignored calls, and nothing is logged.
    EXPECT_TRUE(panel->getBackGroundImage()->getContentSize().equals(CCSize(8, 8)));
    EXPECT_TRUE(logLines.empty());
}
