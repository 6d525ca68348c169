/*
 * Loads the two hand-written UI files, current.json and older.json, through the stage fixture and
 * checks widget by widget what the reader set from each record's options. Each test loads one file
 * with loadFile, looks widgets up by name with widget<>(), and reads back renderers, strings,
 * colours and sizes. Tests that cover both formats clear the layer and load the second file into
 * the same root member. Pictures are checked by the file or frame they show, and nine-slice
 * pictures also by their original size, which tells a stretched 16 by 16 file from an 8 by 8
 * frame.
 */
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCLayerGradient.h"
#include "engine/extension/gui/UIButton.h"
#include "engine/extension/gui/UICCLabelAtlas.h"
#include "engine/extension/gui/UICCTextField.h"
#include "engine/extension/gui/UICheckBox.h"
#include "engine/extension/gui/UIClippingLayer.h"
#include "engine/extension/gui/UIDragPanel.h"
#include "engine/extension/gui/UIImageView.h"
#include "engine/extension/gui/UILabel.h"
#include "engine/extension/gui/UILabelAtlas.h"
#include "engine/extension/gui/UILabelBMFont.h"
#include "engine/extension/gui/UILoadingBar.h"
#include "engine/extension/gui/UIPageView.h"
#include "engine/extension/gui/UIPanel.h"
#include "engine/extension/gui/UIScrollView.h"
#include "engine/extension/gui/UISlider.h"
#include "engine/extension/gui/UITextArea.h"
#include "engine/extension/gui/UITextButton.h"
#include "engine/extension/gui/UITextField.h"
#include "engine/graphics/CCLabelTTF.h"
#include "tests/engine/extension/gui/UIFileTestSupport.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;
using namespace widgettest;

// Each widget class read from the hand-written files of both formats: the pictures, texts,
// sizes and flags its options set.

namespace {

// Compares only the red, green and blue channels; where opacity matters, the tests check it
// separately.
bool sameColor(const CCColor3B& actual, const CCColor3B& expected) {
    return actual.r == expected.r && actual.g == expected.g && actual.b == expected.b;
}

// Gives the untouched size of a nine-slice picture, or (-1, -1) when the node is not a
// CCScale9Sprite. No real picture has that size, so a check against a positive size also proves
// the renderer is nine-slice.
CCSize originalSize(CCNode* node) {
    auto* nineSlice = dynamic_cast<CCScale9Sprite*>(node);
    return nineSlice ? nineSlice->getOriginalSize() : CCSize(-1, -1);
}

class UIFileOptionsTest : public UIFileStage {
protected:
    // The static_cast does not check the class. Each name used below belongs, in the fixture
    // files, to a widget of the class it is cast to.
    template <class Widget>
    Widget* widget(const char* name) {
        return static_cast<Widget*>(find(root, name));
    }

    // Replaces root, which widget() searches from. The assertion fails the test when the file
    // yields no tree.
    void loadFile(const char* file) {
        root = load(file);
        ASSERT_NE(root, nullptr);
    }

    // Holds the tree of the most recent loadFile call; the tests clear the layer before loading
    // the other file into it.
    UIWidget* root = nullptr;
};

}  // namespace

TEST_F(UIFileOptionsTest, ButtonsOfTheCurrentFormat) {
    loadFile("ui/current.json");
    auto* button = widget<UIButton>("button");
    // With nine-slice on, each state picture is a CCScale9Sprite. Its original size shows where
    // the picture came from: 16 by 16 for a picture file, 8 by 8 for a sheet frame.
    EXPECT_TRUE(button->isScale9Enabled());
    EXPECT_TRUE(originalSize(button->getNormalRenderer()).equals(CCSize(16, 16)));  // the file red.png
    EXPECT_TRUE(originalSize(button->getPressedRenderer()).equals(CCSize(8, 8)));   // the frame sheet-green
    EXPECT_TRUE(showsNothing(button->getDisabledRenderer()));                       // resource type 2
    EXPECT_TRUE(button->getCapInsets().equals(CCRect(2, 3, 4, 5)));
    // The nine-slice size of 30 by 20 is also the normal picture's content size, so the 16 by 16
    // source is stretched while its original size stays as read.
    EXPECT_TRUE(button->getScale9Size().equals(CCSize(30, 20)));
    EXPECT_TRUE(button->getNormalRenderer()->getContentSize().equals(CCSize(30, 20)));

    auto* textButton = widget<UITextButton>("textButton");
    // Nine-slice is off here, so the normal picture is a plain sprite and is checked by the file
    // it shows.
    EXPECT_FALSE(textButton->isScale9Enabled());
    EXPECT_TRUE(showsFile(textButton->getNormalRenderer(), "ui/green.png"));
    EXPECT_STREQ(textButton->getTitle()->getString(), "OK");
    // The title colour comes from the record's own channels, not the default white that the
    // older-format button below keeps.
    EXPECT_TRUE(sameColor(textButton->getTitle()->getColor(), CCColor3B{10, 20, 255}));
    EXPECT_FLOAT_EQ(textButton->getTitle()->getFontSize(), 18);
    EXPECT_STREQ(textButton->getTitle()->getFontName(), "Helvetica");
}

TEST_F(UIFileOptionsTest, ButtonsOfTheOlderFormat) {
    loadFile("ui/older.json");
    // A merged texture still gets the directory-joined names, as sprite-frame names.
    auto* merged = widget<UIButton>("mergedButton");
    EXPECT_TRUE(showsFrame(merged->getNormalRenderer(), "ui/merged"));
    EXPECT_TRUE(showsNothing(merged->getPressedRenderer()));
    EXPECT_TRUE(showsNothing(merged->getDisabledRenderer()));  // there is no frame "ui/sheet-red"

    auto* textButton = widget<UITextButton>("textButton");
    EXPECT_TRUE(showsFile(textButton->getNormalRenderer(), "ui/white.png"));
    EXPECT_STREQ(textButton->getTitle()->getString(), "Go");
    EXPECT_TRUE(sameColor(textButton->getTitle()->getColor(), CCColor3B{255, 255, 255}));
}

TEST_F(UIFileOptionsTest, CheckBoxes) {
    loadFile("ui/current.json");
    auto* box = widget<UICheckBox>("checkBox");
    // All five checkbox picture slots are read from the current-format record; the two disabled
    // slots have no picture, so they show nothing.
    EXPECT_TRUE(showsFile(box->getPicture(UICheckBox::kBackGround), "ui/white.png"));
    EXPECT_TRUE(showsFrame(box->getPicture(UICheckBox::kBackGroundSelected), "sheet-red"));
    EXPECT_TRUE(showsFile(box->getPicture(UICheckBox::kFrontCross), "ui/blue.png"));
    EXPECT_TRUE(showsNothing(box->getPicture(UICheckBox::kBackGroundDisabled)));
    EXPECT_TRUE(showsNothing(box->getPicture(UICheckBox::kFrontCrossDisabled)));
    EXPECT_FALSE(box->getSelectedState());

    layer->clear();
    loadFile("ui/older.json");
    box = widget<UICheckBox>("checkBox");
    // In the older format, background and cross both take the merged texture's directory-joined
    // name as a frame, as the merged button above does.
    EXPECT_TRUE(showsFrame(box->getPicture(UICheckBox::kBackGround), "ui/merged"));
    EXPECT_TRUE(showsFrame(box->getPicture(UICheckBox::kFrontCross), "ui/merged"));
    EXPECT_TRUE(showsNothing(box->getPicture(UICheckBox::kBackGroundSelected)));
}

TEST_F(UIFileOptionsTest, SlidersOfTheCurrentFormat) {
    loadFile("ui/current.json");
    auto* slider = widget<UISlider>("slider");
    // Bar, ball states and progress bar are read from separate keys; the disabled ball reuses
    // ball.png because the file names that picture for it.
    EXPECT_TRUE(showsFile(slider->getBarRenderer(), "ui/bar.png"));
    EXPECT_TRUE(showsFile(slider->getSlidBall()->getNormalRenderer(), "ui/ball.png"));
    EXPECT_TRUE(showsFrame(slider->getSlidBall()->getPressedRenderer(), "sheet-green"));
    EXPECT_TRUE(showsFile(slider->getSlidBall()->getDisabledRenderer(), "ui/ball.png"));
    EXPECT_TRUE(showsFile(slider->getProgressBarRenderer(), "ui/progress.png"));
    EXPECT_TRUE(slider->getProgressBarRenderer()->isVisible());
    // A 48-point bar and an 8-point ball: 40 points of travel, half of it at 50 percent, and
    // the progress bar cut to 20 + 4 points.
    EXPECT_EQ(slider->getPercent(), 50);
    EXPECT_FLOAT_EQ(slider->getBarLength(), 40);
    EXPECT_FLOAT_EQ(slider->getSlidBall()->getPosition().x, 0);
    // The progress renderer is read as a sprite, so its texture rectangle gives the width left
    // after the cut.
    EXPECT_FLOAT_EQ(static_cast<CCSprite*>(slider->getProgressBarRenderer())->getTextureRect().size.width, 24);
}

TEST_F(UIFileOptionsTest, SlidersOfTheOlderFormat) {
    loadFile("ui/older.json");
    auto* slider = widget<UISlider>("slider");
    EXPECT_TRUE(showsFile(slider->getBarRenderer(), "ui/bar.png"));
    EXPECT_TRUE(showsFile(slider->getSlidBall()->getPressedRenderer(), "ui/ball.png"));
    // The older slider's ball sits at x 20, not at the 0 of the current-format slider.
    EXPECT_FLOAT_EQ(slider->getSlidBall()->getPosition().x, 20);
    // Without a visible progress bar the reader makes no progress-bar call.
    EXPECT_FALSE(slider->getProgressBarRenderer()->isVisible());
    // The hidden progress bar shows no picture, since no picture call was made for it.
    EXPECT_TRUE(showsNothing(slider->getProgressBarRenderer()));

    auto* progress = widget<UISlider>("progressSlider");
    EXPECT_TRUE(progress->getProgressBarRenderer()->isVisible());
    // A second older-format slider, with a visible progress bar, shows progress.png, so the
    // visibility flag alone decides whether the picture is read.
    EXPECT_TRUE(showsFile(progress->getProgressBarRenderer(), "ui/progress.png"));
}

TEST_F(UIFileOptionsTest, ImageViews) {
    loadFile("ui/current.json");
    auto* image = widget<UIImageView>("image");
    EXPECT_TRUE(image->isScale9Enabled());
    // The 16 by 16 red.png is stretched to the 40 by 30 widget size, with cap insets of (1, 1, 2,
    // 2) from the record.
    EXPECT_TRUE(originalSize(image->getImageRenderer()).equals(CCSize(16, 16)));
    EXPECT_TRUE(image->getImageRenderer()->getContentSize().equals(CCSize(40, 30)));
    EXPECT_TRUE(static_cast<CCScale9Sprite*>(image->getImageRenderer())->getCapInsets().equals(CCRect(1, 1, 2, 2)));
    // The scroll view's child is read like any other image view; its picture is a sheet frame.
    EXPECT_TRUE(showsFrame(widget<UIImageView>("scrollItem")->getImageRenderer(), "sheet-red"));

    layer->clear();
    loadFile("ui/older.json");
    // A merged texture takes the plain name.
    EXPECT_TRUE(showsFrame(widget<UIImageView>("mergedImage")->getImageRenderer(), "sheet-red"));
    auto* file = widget<UIImageView>("fileImage");
    // An original size other than (-1, -1) shows that this older-format image is nine-slice too: a
    // 24 by 24 source stretched to 40 by 30.
    EXPECT_TRUE(originalSize(file->getImageRenderer()).equals(CCSize(24, 24)));
    EXPECT_TRUE(file->getImageRenderer()->getContentSize().equals(CCSize(40, 30)));
}

TEST_F(UIFileOptionsTest, LoadingBars) {
    loadFile("ui/current.json");
    auto* bar = widget<UILoadingBar>("loadingBar");
    EXPECT_TRUE(showsFile(bar->getBarRenderer(), "ui/bar.png"));
    // The current file sets direction right and 25 percent. The bar is cut to 12 of the 48 points
    // of bar.png, the bar picture the slider test also uses.
    EXPECT_EQ(bar->getDirection(), kUILoadingBarDirectionRight);
    EXPECT_EQ(bar->getPercent(), 25);
    EXPECT_FLOAT_EQ(bar->getBarRenderer()->getTextureRect().size.width, 12);

    layer->clear();
    loadFile("ui/older.json");
    bar = widget<UILoadingBar>("loadingBar");
    EXPECT_TRUE(showsFile(bar->getBarRenderer(), "ui/bar.png"));
    EXPECT_EQ(bar->getDirection(), kUILoadingBarDirectionLeft);
    // The older bar runs left and is cut to 24 points, half of the 48.
    EXPECT_FLOAT_EQ(bar->getBarRenderer()->getTextureRect().size.width, 24);
}

TEST_F(UIFileOptionsTest, Panels) {
    loadFile("ui/current.json");
    // The root of current.json is a Panel, so the cast holds and its clipping layer carries the
    // background colour.
    auto* rootPanel = static_cast<UIPanel*>(root);
    UIClippingLayer* background = rootPanel->getClippingLayer();
    // Colour type solid with blue 255 and opacity 255 gives an opaque blue colour layer; clipping
    // stays off because the root does not set it.
    EXPECT_EQ(background->getColorType(), kUIColorTypeSolid);
    ASSERT_NE(background->getColorRender(), nullptr);
    EXPECT_TRUE(sameColor(background->getColorRender()->getColor(), CCColor3B{0, 0, 255}));
    EXPECT_EQ(background->getColorRender()->getOpacity(), 255);
    EXPECT_FALSE(rootPanel->isClippingEnabled());

    auto* panel = widget<UIPanel>("panel");
    EXPECT_TRUE(panel->getContentSize().equals(CCSize(64, 48)));
    EXPECT_TRUE(panel->isBackGroundImageScale9Enabled());
    // The nine-slice background comes from an 8 by 8 frame stretched to the panel's 64 by 48.
    EXPECT_TRUE(originalSize(panel->getBackGroundImage()).equals(CCSize(8, 8)));
    EXPECT_TRUE(panel->getBackGroundImage()->getContentSize().equals(CCSize(64, 48)));
    // The background picture is centred in the panel: half of 64 by 48 is (32, 24).
    EXPECT_TRUE(panel->getBackGroundImage()->getPosition().equals(CCPoint(32, 24)));
    EXPECT_TRUE(panel->getBackGroundImageCapInsets().equals(CCRect(2, 2, 4, 4)));
    // This panel sets no colour type, so no colour or gradient layer is made for it.
    EXPECT_EQ(panel->getClippingLayer()->getColorType(), kUIColorTypeNone);

    auto* pages = widget<UIPageView>("pages");
    EXPECT_TRUE(pages->getContentSize().equals(CCSize(100, 80)));
    EXPECT_TRUE(pages->isClippingEnabled());
    // A gradient colour type creates the gradient layer instead of the solid one; the start and
    // end colours, opacity 200 and the vector (1, 0) all come from the page view's record.
    CCLayerGradient* gradient = pages->getClippingLayer()->getGradientRender();
    ASSERT_NE(gradient, nullptr);
    EXPECT_TRUE(sameColor(gradient->getStartColor(), CCColor3B{255, 0, 0}));
    EXPECT_TRUE(sameColor(gradient->getEndColor(), CCColor3B{0, 255, 0}));
    EXPECT_EQ(gradient->getOpacity(), 200);
    EXPECT_TRUE(gradient->getVector().equals(CCPoint(1, 0)));
}

TEST_F(UIFileOptionsTest, ScrollViewsAndDragPanels) {
    loadFile("ui/current.json");
    auto* scroll = widget<UIScrollView>("scroll");
    EXPECT_TRUE(scroll->getContentSize().equals(CCSize(100, 80)));
    EXPECT_TRUE(scroll->isClippingEnabled());
    EXPECT_EQ(scroll->getDirection(), kUIScrollViewDirVertical);
    // A vertical scroll view whose inner container is 300 tall inside an 80-tall view.
    EXPECT_TRUE(scroll->getInnerContainer()->getContentSize().equals(CCSize(100, 300)));
    // The inner container starts at y = 80 − 300 = −220.
    EXPECT_TRUE(scroll->getInnerContainer()->getPosition().equals(CCPoint(0, -220)));  // top edges meet

    auto* drag = widget<UIDragPanel>("drag");
    EXPECT_TRUE(drag->getContentSize().equals(CCSize(100, 80)));
    EXPECT_TRUE(drag->isBounceEnabled());
    // The drag panel's inner size of 200 by 200 comes from its record, apart from its 100 by 80
    // content size.
    EXPECT_TRUE(drag->getInnerContainer()->getContentSize().equals(CCSize(200, 200)));

    layer->clear();
    loadFile("ui/older.json");
    // Without both inner sizes the inner container keeps the panel's size.
    drag = widget<UIDragPanel>("drag");
    EXPECT_FALSE(drag->isBounceEnabled());
    // The older drag panel keeps the 50 by 50 of its own size and has bounce off.
    EXPECT_TRUE(drag->getInnerContainer()->getContentSize().equals(CCSize(50, 50)));
}

TEST_F(UIFileOptionsTest, Labels) {
    loadFile("ui/current.json");
    auto* label = widget<UILabel>("label");
    // The touch-scale flag, the text and the font are read into the label's text renderer, while
    // the colour is set on the widget itself.
    EXPECT_TRUE(label->getTouchScaleChangeAble());
    EXPECT_STREQ(label->getStringValue(), "Hi");
    EXPECT_FLOAT_EQ(label->getTextRenderer()->getFontSize(), 20);
    EXPECT_STREQ(label->getTextRenderer()->getFontName(), "Helvetica");
    EXPECT_TRUE(sameColor(label->getColor(), CCColor3B{255, 0, 0}));

    auto* atlas = widget<UILabelAtlas>("atlas");
    EXPECT_STREQ(atlas->getStringValue(), "0123");
    // Four atlas characters make the label 32 by 8, 8 points per character.
    EXPECT_TRUE(atlas->getContentSize().equals(CCSize(32, 8)));

    auto* bmFont = widget<UILabelBMFont>("bmFont");
    EXPECT_STREQ(bmFont->getStringValue(), "AA");
    // Two glyphs make the bitmap-font label 16 by 8, 8 points per glyph.
    EXPECT_TRUE(bmFont->getContentSize().equals(CCSize(16, 8)));

    layer->clear();
    loadFile("ui/older.json");
    EXPECT_STREQ(widget<UILabelAtlas>("atlas")->getStringValue(), "42");
    // One of the five atlas keys missing: the label stays empty.
    EXPECT_STREQ(widget<UILabelAtlas>("incompleteAtlas")->getStringValue(), "");
    // The older bitmap-font label takes its text from the older record, "A" instead of "AA".
    EXPECT_STREQ(widget<UILabelBMFont>("bmFont")->getStringValue(), "A");
}

TEST_F(UIFileOptionsTest, TextAreasAndTextFields) {
    loadFile("ui/current.json");
    auto* area = widget<UITextArea>("textArea");
    EXPECT_STREQ(area->getStringValue(), "Area");
    EXPECT_FLOAT_EQ(area->getTextRenderer()->getFontSize(), 14);
    // Dimensions of 100 by 40 and the centre and bottom alignments come from the record; the font
    // size is 14.
    EXPECT_TRUE(sameColor(area->getTextRenderer()->getColor(), CCColor3B{0, 0, 0}));  // black without colours
    EXPECT_STREQ(area->getTextRenderer()->getFontName(), "Helvetica");                // no name: kept
    EXPECT_TRUE(area->getTextRenderer()->getDimensions().equals(CCSize(100, 40)));
    EXPECT_EQ(area->getTextRenderer()->getHorizontalAlignment(), kCCTextAlignmentCenter);
    EXPECT_EQ(area->getTextRenderer()->getVerticalAlignment(), kCCVerticalTextAlignmentBottom);

    auto* field = widget<UITextField>("textField");
    UICCTextField* input = field->getTextFieldRenderer();
    // Placeholder, text, font size, a max length of 5, password mode with "#" and the update flag
    // are each read from the current-format text field record.
    EXPECT_STREQ(input->getPlaceHolder(), "name");
    EXPECT_STREQ(field->getStringValue(), "abc");
    EXPECT_FLOAT_EQ(input->getFontSize(), 16);
    EXPECT_TRUE(input->isMaxLengthEnabled());
    EXPECT_EQ(input->getMaxLength(), 5);
    EXPECT_TRUE(input->isPasswordEnabled());
    EXPECT_STREQ(input->getPasswordStyleText(), "#");
    EXPECT_TRUE(field->isUpdateEnabled());

    layer->clear();
    loadFile("ui/older.json");
    area = widget<UITextArea>("textArea");
    // The older text area gives a plain string and, like the current one, black text.
    EXPECT_STREQ(area->getStringValue(), "plain");
    EXPECT_TRUE(sameColor(area->getTextRenderer()->getColor(), CCColor3B{0, 0, 0}));
}
