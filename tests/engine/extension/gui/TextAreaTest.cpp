/*
 * Builds UITextArea widgets and checks that their setters reach the label renderer and that the
 * layer draws the text in the set colour, centred in the set box. A null text, or a null or empty
 * font name, keeps the previous value.
 */
#include "engine/extension/gui/UITextArea.h"
#include "engine/graphics/CCLabelTTF.h"
#include "tests/engine/extension/gui/WidgetPictures.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;
using namespace widgettest;

using TextAreaTest = UIStage;

TEST_F(TextAreaTest, ShowsItsTextInItsBox) {
    UITextArea* area = UITextArea::create();
    EXPECT_EQ(area->getWidgetClass(), kUIWidgetClassTextArea);
    area->setPosition(CCPoint(32, 32));
    area->setText("\xE2\x96\x88\xE2\x96\x88");  // full blocks
    // A null text keeps the blocks set just above, as the later getStringValue check shows.
    area->setText(nullptr);
    area->setTextColor(0, 0, 255);
    area->setFontSize(20);
    // The 48 by 48 box, centred on (32, 32), spans 8 to 56 on each axis.
    area->setTextAreaSize(CCSize(48, 48));
    area->setTextHorizontalAlignment(kCCTextAlignmentCenter);
    area->setTextVerticalAlignment(kCCVerticalTextAlignmentCenter);
    layer->getRootWidget()->addChild(area);
    EXPECT_STREQ(area->getStringValue(), "\xE2\x96\x88\xE2\x96\x88");
    EXPECT_TRUE(area->getContentSize().equals(CCSize(48, 48)));
    EXPECT_EQ(area->getValidNode(), area->getTextRenderer());
    frame();
    const Pixel centre = testsupport::GLTestContext::shared().readPixel(32, 32);
    // Blue is high and red low, matching setTextColor(0, 0, 255).
    EXPECT_GT(centre[2], 200);
    EXPECT_LT(centre[0], 50);
    EXPECT_TRUE(pixelIs(10, 10, kBlackPixel));  // inside the box, away from the centred text
}

TEST_F(TextAreaTest, KeepsItsFontWithoutAName) {
    UITextArea* area = UITextArea::create();
    area->setFontName("Thonburi");
    area->setFontName(nullptr);
    area->setFontName("");
    EXPECT_STREQ(area->getTextRenderer()->getFontName(), "Thonburi");
    area->setAnchorPoint(CCPoint(0, 1));
    EXPECT_TRUE(area->getTextRenderer()->getAnchorPoint().equals(CCPoint(0, 1)));
    area->setFlipY(true);
    EXPECT_TRUE(area->isFlipY());
    // The area was never added to the tree, so the test releases it.
    area->release();
}
