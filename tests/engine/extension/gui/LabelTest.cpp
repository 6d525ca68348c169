/*
 * Checks the plain, character-map and bitmap-font label widgets by their renderers, content sizes
 * and drawn pixels. A missing character map or font is logged once and leaves nothing drawn. The
 * fixture registers the one-glyph font.fnt among the stage's extra entries so that setFntFile can
 * find it by name.
 */
#include "engine/extension/gui/UICCLabelAtlas.h"
#include "engine/extension/gui/UILabel.h"
#include "engine/extension/gui/UILabelAtlas.h"
#include "engine/extension/gui/UILabelBMFont.h"
#include "engine/graphics/CCLabelBMFont.h"
#include "engine/graphics/CCLabelTTF.h"
#include "tests/engine/extension/gui/WidgetPictures.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;
using namespace widgettest;

namespace {

// One 8 x 8 white glyph for "A" on the 8 x 8 white picture.
const char* const kFont =
    "common lineHeight=8 base=8 scaleW=8 scaleH=8 pages=1\n"
    "page id=0 file=\"white.png\"\n"
    "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8\n";

class LabelTest : public PictureStage {
protected:
    LabelTest() { extraEntries.push_back({"font.fnt", testsupport::toBytes(kFont)}); }

    // Names each label "label" and places it at (32, 32) under the root widget, the point the
    // pixel checks are measured from.
    template <class Widget>
    Widget* add(Widget* widget, const CCPoint& at = CCPoint(32, 32)) {
        widget->setName("label");
        widget->setPosition(at);
        layer->getRootWidget()->addChild(widget);
        return widget;
    }
};

}  // namespace

TEST_F(LabelTest, ALabelShowsItsText) {
    UILabel* label = add(UILabel::create());
    EXPECT_EQ(label->getWidgetClass(), kUIWidgetClassLabel);
    EXPECT_EQ(label->getPressState(), kUIPressStateNormal);
    EXPECT_EQ(label->getValidNode(), label->getTextRenderer());
    label->setText("\xE2\x96\x88\xE2\x96\x88");  // full blocks
    // A null text is ignored and the previous string stays.
    label->setText(nullptr);
    EXPECT_STREQ(label->getStringValue(), "\xE2\x96\x88\xE2\x96\x88");
    label->setFontSize(24);
    label->setFontName("Thonburi");
    EXPECT_FLOAT_EQ(label->getTextRenderer()->getFontSize(), 24);
    EXPECT_STREQ(label->getTextRenderer()->getFontName(), "Thonburi");
    frame();
    // The drawn text is not an exact colour, so only the red channel is checked against a
    // threshold.
    const Pixel centre = testsupport::GLTestContext::shared().readPixel(32, 32);
    EXPECT_GT(centre[0], 200);
    EXPECT_TRUE(pixelIs(2, 60, kBlackPixel));

    // The factor 3 goes into the font size, 24 times 3 giving 72, while the widget's own scale
    // stays 1.
    label->applyScaleFactor(2, 3);
    EXPECT_FLOAT_EQ(label->getTextRenderer()->getFontSize(), 72);
    EXPECT_FLOAT_EQ(label->getScale(), 1);

    label->setAnchorPoint(CCPoint(0, 1));
    EXPECT_TRUE(label->getTextRenderer()->getAnchorPoint().equals(CCPoint(0, 1)));
    // The flip is passed on to the text renderer.
    label->setFlipX(true);
    EXPECT_TRUE(label->isFlipX());
    EXPECT_TRUE(label->getTextRenderer()->isFlipX());
}

TEST_F(LabelTest, ATouchScalingLabelGrowsWhilePressed) {
    UILabel* label = add(UILabel::create());
    label->setText("\xE2\x96\x88\xE2\x96\x88");
    label->setTouchEnabled(true);
    // Once touch scaling is on, pressing scales the label to 1.5 and releasing brings it back to
    // 1.
    label->setTouchScaleChangeAble(true);
    down(CCPoint(32, 32));
    EXPECT_FLOAT_EQ(label->getScale(), 1.5f);
    EXPECT_FLOAT_EQ(label->getAbsoluteScaleX(), 1.5f);
    up(CCPoint(32, 32));
    EXPECT_FLOAT_EQ(label->getScale(), 1.0f);

    // The normal scale is taken once, when the flag is set.
    label->setScale(2);
    // The explicit scale of 2 is not taken as the normal scale, so press and release still give
    // 1.5 and 1.
    down(CCPoint(32, 32));
    EXPECT_FLOAT_EQ(label->getScale(), 1.5f);
    up(CCPoint(32, 32));
    EXPECT_FLOAT_EQ(label->getScale(), 1.0f);

    // Disabling returns the label to its normal scale.
    label->disable();
    EXPECT_FLOAT_EQ(label->getScale(), 1.0f);
}

TEST_F(LabelTest, AnAtlasLabelDrawsNothingUntilItHasACharacterMap) {
    UILabelAtlas* label = add(UILabelAtlas::create());
    EXPECT_EQ(label->getWidgetClass(), kUIWidgetClassLabelAtlas);
    // Before any map, the atlas renderer already has an anchor of (0.5, 0.25).
    EXPECT_TRUE(label->getAtlasRenderer()->getAnchorPoint().equals(CCPoint(0.5f, 0.25f)));
    label->setStringValue("12");  // no map yet: ignored
    label->setOpacity(200);
    frame();
    EXPECT_TRUE(pixelIs(32, 32, kBlackPixel));

    // Two 8 x 8 characters give a content size of 16 x 8.
    label->setProperty("12", "digits.png", 8, 8, "0");
    EXPECT_STREQ(label->getStringValue(), "12");
    EXPECT_TRUE(label->getContentSize().equals(CCSize(16, 8)));
    label->setOpacity(255);
    frame();
    // 16 x 8 anchored at (0.5, 0.25): x 24 to 40, y 30 to 38.
    EXPECT_TRUE(pixelIs(25, 31, kWhitePixel));
    EXPECT_TRUE(pixelIs(39, 37, kWhitePixel));
    EXPECT_TRUE(pixelIs(25, 28, kBlackPixel));
    EXPECT_TRUE(pixelIs(42, 33, kBlackPixel));

    label->setAnchorPoint(CCPointZero);
    // The renderer's anchor keeps a quarter-height offset below the widget's, so a zero anchor
    // gives (0, -0.25).
    EXPECT_TRUE(label->getAtlasRenderer()->getAnchorPoint().equals(CCPoint(0, -0.25f)));
    label->setStringValue("1234");
    // Four characters widen the size to 32 x 8.
    EXPECT_TRUE(label->getContentSize().equals(CCSize(32, 8)));
}

TEST_F(LabelTest, AnAtlasLabelTakesItsParentsOpacity) {
    UILabelAtlas* label = add(UILabelAtlas::create());
    label->setProperty("1", "digits.png", 8, 8, "0");
    label->setOpacity(128);
    EXPECT_EQ(label->getAtlasRenderer()->getOpacity(), 128);
    // Both the set and the displayed opacity of the renderer read 128.
    EXPECT_EQ(label->getAtlasRenderer()->getDisplayedOpacity(), 128);
}

TEST_F(LabelTest, AMissingCharacterMapIsLoggedAndShowsNothing) {
    UILabelAtlas* label = add(UILabelAtlas::create());
    label->setProperty("12", "no-such-map.png", 8, 8, "0");
    // Only the missing map is logged, in one line.
    EXPECT_EQ(logLines, std::vector<std::string>{"gui: label atlas: cannot load character map 'no-such-map.png'"});
    frame();

    label->setProperty("12", "digits.png", 8, 8, "0");
    // A failed load with a null start character leaves the string empty, and nothing is drawn.
    label->setProperty("12", "no-such-map.png", 8, 8, nullptr);
    EXPECT_STREQ(label->getStringValue(), "");
    frame();
    EXPECT_TRUE(pixelIs(32, 32, kBlackPixel));
}

TEST_F(LabelTest, ABitmapFontLabelShowsItsTextOnceItHasAFont) {
    UILabelBMFont* label = add(UILabelBMFont::create());
    EXPECT_EQ(label->getWidgetClass(), kUIWidgetClassLabelBMFont);
    label->setText("AA");
    frame();
    EXPECT_TRUE(pixelIs(32, 32, kBlackPixel));

    label->setFntFile("font.fnt");
    EXPECT_STREQ(label->getStringValue(), "");  // the font drops the text
    label->setText("AA");
    // A null text is ignored and "AA" stays.
    label->setText(nullptr);
    EXPECT_STREQ(label->getStringValue(), "AA");
    // Two 8-wide glyphs of the 8-high font give 16 x 8.
    EXPECT_TRUE(label->getContentSize().equals(CCSize(16, 8)));
    frame();
    EXPECT_TRUE(pixelIs(25, 29, kWhitePixel));  // 24 to 40, 28 to 36
    EXPECT_TRUE(pixelIs(39, 35, kWhitePixel));
    EXPECT_TRUE(pixelIs(41, 32, kBlackPixel));

    label->setAnchorPoint(CCPointZero);
    // Loading the font again keeps the widget's zero anchor on the font renderer.
    label->setFntFile("font.fnt");
    EXPECT_TRUE(label->getFontRenderer()->getAnchorPoint().equals(CCPointZero));
}

TEST_F(LabelTest, AMissingFontIsLoggedAndLeavesALabelWithoutAFont) {
    UILabelBMFont* label = add(UILabelBMFont::create());
    label->setFntFile("font.fnt");
    label->setFntFile("no-such.fnt");
    // Only the missing font is logged; the first load succeeded.
    EXPECT_EQ(logLines, std::vector<std::string>{"gui: bitmap-font label: cannot load font 'no-such.fnt'"});
    label->setText("AA");
    frame();
    // After the failed load the label has no font, so the text draws nothing.
    EXPECT_TRUE(pixelIs(32, 32, kBlackPixel));
}
