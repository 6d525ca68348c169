/*
 * Checks the loading bar widget by drawing it on the picture stage and sampling pixels. A fresh
 * bar shows its whole image, and a percent crops the texture rectangle from the side its direction
 * names. Loading a new image applies the direction again but not the percent, and sprite-sheet
 * frames are cropped inside their own rectangle. A bar whose image failed to load logs once and
 * ignores percents. Each test builds its bar through the fixture's helper, which places it and
 * adds it to the layer's root widget before any frame is drawn.
 */
#include "engine/extension/gui/UILoadingBar.h"
#include "engine/graphics/CCSprite.h"
#include "tests/engine/extension/gui/WidgetPictures.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;
using namespace widgettest;

namespace {

class LoadingBarTest : public PictureStage {
protected:
    // At (32, 20): the 48 x 8 green bar covers x 8 to 56, y 16 to 24.
    UILoadingBar* addBar(const char* picture = "bar.png", int kind = kUITextureKindFile) {
        UILoadingBar* bar = UILoadingBar::create();
        bar->setPosition(CCPoint(32, 20));
        bar->loadTexture(picture, kind);
        layer->getRootWidget()->addChild(bar);
        return bar;
    }
};

}  // namespace

TEST_F(LoadingBarTest, AFreshBarShowsItsWholePicture) {
    UILoadingBar* bar = addBar();
    EXPECT_EQ(bar->getWidgetClass(), kUIWidgetClassLoadingBar);
    EXPECT_EQ(bar->getPercent(), 100);
    EXPECT_EQ(bar->getValidNode(), bar->getBarRenderer());
    frame();
    // Both inner corners of the 48 x 8 area are green, and x 57 lies just past its right edge.
    EXPECT_TRUE(pixelIs(9, 17, kGreenPixel));
    EXPECT_TRUE(pixelIs(55, 23, kGreenPixel));
    EXPECT_TRUE(pixelIs(57, 20, kBlackPixel));
}

TEST_F(LoadingBarTest, APercentCropsThePictureFromItsDirection) {
    UILoadingBar* bar = addBar();
    // At 50 percent the 48-point-wide texture keeps its left 24 points, so green runs from x 8 to
    // 32 and x 33 is beyond it.
    bar->setPercent(50);
    EXPECT_TRUE(bar->getBarRenderer()->getTextureRect().equals(CCRect(0, 0, 24, 8)));
    frame();
    EXPECT_TRUE(pixelIs(9, 20, kGreenPixel));
    EXPECT_TRUE(pixelIs(31, 20, kGreenPixel));
    EXPECT_TRUE(pixelIs(33, 20, kBlackPixel));

    // A rightward bar flips the sprite and anchors it at its right edge, so the same 24 points now
    // fill x 32 to 56.
    bar->setDirection(kUILoadingBarDirectionRight);
    EXPECT_TRUE(bar->getBarRenderer()->isFlipX());
    EXPECT_TRUE(bar->getBarRenderer()->getAnchorPoint().equals(CCPoint(1, 0.5f)));
    frame();
    EXPECT_TRUE(pixelIs(31, 20, kBlackPixel));
    EXPECT_TRUE(pixelIs(33, 20, kGreenPixel));
    EXPECT_TRUE(pixelIs(55, 20, kGreenPixel));

    // Values above 100 or below 0 leave the stored percent as it was.
    for (int ignored : {101, -1}) {
        bar->setPercent(ignored);
        EXPECT_EQ(bar->getPercent(), 50);
    }
    // Zero shows nothing, even at x 50, inside the bar's right half.
    bar->setPercent(0);
    frame();
    EXPECT_TRUE(pixelIs(50, 20, kBlackPixel));
}

TEST_F(LoadingBarTest, LoadingAPictureAppliesTheDirectionAgainButNotThePercent) {
    UILoadingBar* bar = addBar();
    bar->setDirection(kUILoadingBarDirectionRight);
    bar->setPercent(25);
    bar->loadTexture("progress.png");
    EXPECT_TRUE(bar->getBarRenderer()->isFlipX());
    // The renderer sits half of the 48-point width right of the widget's centre, where a
    // right-anchored sprite meets the bar's right edge, yet the 25 percent crop is not redone.
    EXPECT_TRUE(bar->getBarRenderer()->getPosition().equals(CCPoint(24, 0)));
    EXPECT_FLOAT_EQ(bar->getBarRenderer()->getContentSize().width, 48);  // whole again

    // Moving the renderer by hand shows whether a later setDirection lays it out again.
    bar->getBarRenderer()->setPosition(CCPoint(1, 1));
    bar->setDirection(kUILoadingBarDirectionRight);  // unchanged: nothing happens
    EXPECT_TRUE(bar->getBarRenderer()->getPosition().equals(CCPoint(1, 1)));
    bar->setDirection(7);  // only stored
    EXPECT_EQ(bar->getDirection(), 7);
    EXPECT_TRUE(bar->getBarRenderer()->getPosition().equals(CCPoint(1, 1)));
}

TEST_F(LoadingBarTest, ASheetFrameIsCroppedWithinItsRectangle) {
    sheetFrame("bar-frame", "sheet.png", CCRect(8, 4, 16, 8));
    UILoadingBar* bar = addBar("bar-frame", kUITextureKindSpriteFrame);
    bar->setPercent(50);
    // The crop keeps the frame's origin in the sheet and halves only its 16-point width.
    EXPECT_TRUE(bar->getBarRenderer()->getTextureRect().equals(CCRect(8, 4, 8, 8)));
}

TEST_F(LoadingBarTest, ABarWithoutAPictureIgnoresPercents) {
    UILoadingBar* bar = addBar("no-such.png");
    // Exactly one log line names the image that failed.
    EXPECT_EQ(logLines, std::vector<std::string>{"gui: loading bar: cannot load image 'no-such.png'"});
    bar->setPercent(50);
    EXPECT_EQ(bar->getPercent(), 100);
    // A null or empty name is dropped without a second log line.
    bar->loadTexture(nullptr);
    bar->loadTexture("");
    EXPECT_EQ(logLines.size(), 1u);
}
