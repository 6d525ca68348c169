/*
 * Exercises the game's menu items, buttons, labels and text-fitting helpers on the GameUiStage
 * fixture. That fixture provides the scene, frame(), the down/up/tap touch helpers, solidFrame
 * pictures and captured logLines. Each test builds a widget, drives it with touches or direct
 * calls, and checks positions, visibility, font sizes, scales, texture formats and the sounds
 * started. The fitting tests derive their expected sizes from a label's measured width, using the
 * same arithmetic the helpers are expected to use.
 */
#include "engine/base/CCArray.h"
#include "engine/core/CCMenu.h"
#include "engine/extension/gui/UILabel.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/ccGLStateCache.h"
#include "game/foundation/LayoutConstants.h"
#include "game/ui/BVScrollLabelTTF.h"
#include "game/ui/CCBubbleSprite.h"
#include "game/ui/CCMenuItemSingleImage.h"
#include "game/ui/CCMenuItemToggeImage.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/LabelTTF16Bit.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/UIAdjustLabelAltasHelper.h"
#include "game/ui/UISounds.h"
#include "tests/game/ui/GameUiStage.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine2d;
using namespace Brivel;
using gameuitest::GameUiStage;
using gameuitest::near;

namespace {

// Menu target that counts its selector calls, so a test can check how many taps reached the item.
class Taps : public CCObject {
public:
    void tapped(CCObject*) { ++count; }
    int count = 0;
};

const char* const kLongText = "A caption far too long for the place it has to fit in";

}  // namespace

// A press moves the normal picture and its overlay together by (2, -2). The release that ends the
// tap puts them back and flips the overlay, so two taps give two callbacks and two button sounds.
TEST_F(GameUiStage, ToggleItemFlipsItsOverlayOnEachTap) {
    gameuitest::SoundCount buttonSounds(kSoundButton);
    Taps taps;
    CCMenuItemToggeImage* item =
        CCMenuItemToggeImage::create(solidFrame(40, 40), solidFrame(40, 40), &taps, menuSelector(&Taps::tapped));
    ASSERT_NE(item, nullptr);
    CCNode* normal = item->getNormalImage();
    CCNode* overlay = item->getDisabledImage();
    ASSERT_NE(overlay, nullptr);
    // This item has no selected image; its overlay is held in the disabled-image slot and starts
    // hidden.
    EXPECT_EQ(item->getSelectedImage(), nullptr);
    EXPECT_FALSE(overlay->isVisible());
    CCMenu* menu = CCMenu::create(item, nullptr);
    menu->setPosition(CCPoint(100, 100));
    scene->addChild(menu);
    frame();

    const CCPoint normalAt = normal->getPosition();
    down(CCPoint(100, 100));
    EXPECT_TRUE(near(normal->getPosition(), normalAt + CCPoint(2, -2)));
    EXPECT_TRUE(near(overlay->getPosition(), normalAt + CCPoint(2, -2)));
    up(CCPoint(100, 100));
    // A press followed by a release on the item counts as the first tap, which shows the overlay.
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_TRUE(near(normal->getPosition(), normalAt));
    EXPECT_TRUE(near(overlay->getPosition(), normalAt));

    tap(CCPoint(100, 100));
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_TRUE(normal->isVisible());
    EXPECT_EQ(taps.count, 2);
    EXPECT_EQ(buttonSounds.started(), 2u);

    // Shows both pictures whatever the toggle state, which is why both are expected visible after
    // the second tap hid the overlay.
    item->showBothImages();
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_TRUE(normal->isVisible());
}

// With null frames, target and selector, none of these calls may crash; the item simply has no
// pictures.
TEST_F(GameUiStage, ToggleItemWithoutFramesHasNoPictures) {
    gameuitest::SoundCount buttonSounds(kSoundButton);
    CCMenuItemToggeImage* item = CCMenuItemToggeImage::create(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getNormalImage(), nullptr);
    item->select();
    item->unselect();
    item->activate();
    item->showBothImages();
}

TEST_F(GameUiStage, SingleImageItemMovesItsPictureWhilePressed) {
    gameuitest::SoundCount buttonSounds(kSoundButton);
    Taps taps;
    CCMenuItemSingleImage* item = CCMenuItemSingleImage::create(
        solidFrame(60, 30), "", &taps, menuSelector(&Taps::tapped), false, true, "Arial", 10, 0, CCPoint(3, -4));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->pressEnabled);
    CCNode* image = item->getNormalImage();
    const CCPoint at = image->getPosition();
    item->select();
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(near(image->getPosition(), at + CCPoint(3, -4)));
    EXPECT_EQ(buttonSounds.started(), 1u);
    item->unselect();
    EXPECT_TRUE(near(image->getPosition(), at));

    // A bare item (as the HUD's buttons construct it) does nothing at all on a press.
    auto* bare = new CCMenuItemSingleImage();
    // A default-constructed item has pressing turned off, so select() does not even mark it
    // selected.
    EXPECT_FALSE(bare->pressEnabled);
    bare->select();
    EXPECT_FALSE(bare->isSelected());
    // Made with new rather than create, so the test releases it itself.
    bare->release();
}

TEST_F(GameUiStage, SingleImageItemCaptions) {
    // With the fifth argument true, the picture is flipped in X and "Go" is centred in the 80x40
    // frame at (40, 20). Size 10 is drawn at 20 with scale 0.5.
    CCMenuItemSingleImage* centred = CCMenuItemSingleImage::create(solidFrame(80, 40), "Go", nullptr, nullptr, true,
                                                                   true, "Arial", 10, 0, CCPointZero);
    auto* image = static_cast<CCSprite*>(centred->getNormalImage());
    EXPECT_TRUE(image->isFlipX());
    ASSERT_NE(image->getChildren(), nullptr);
    auto* caption = static_cast<CCLabelTTF*>(image->getChildren()->objectAtIndex(0));
    EXPECT_STREQ(caption->getString(), "Go");
    EXPECT_FLOAT_EQ(caption->getFontSize(), 20.0f);
    EXPECT_FLOAT_EQ(caption->getScale(), 0.5f);
    EXPECT_TRUE(near(caption->getPosition(), CCPoint(40, 20)));

    // With it false, the caption sits low, at 0.17 of the height (40 * 0.17 = 6.8), and the long
    // text is shrunk below the doubled size of 20.
    CCMenuItemSingleImage* low = CCMenuItemSingleImage::create(solidFrame(80, 40), kLongText, nullptr, nullptr,
                                                               false, false, "Arial", 10, 0, CCPointZero);
    auto* lowCaption =
        static_cast<CCLabelTTF*>(static_cast<CCNode*>(low->getNormalImage()->getChildren()->objectAtIndex(0)));
    EXPECT_TRUE(near(lowCaption->getPosition(), CCPoint(40, 40 * 0.17f)));
    EXPECT_LT(lowCaption->getFontSize(), 20.0f);  // fitted to 0.6 x 80 at half scale
}

// Text is rendered into an RGBA4444 texture, on creation and on every setString. Afterwards the
// default alpha format is expected to be back at the layout default.
TEST_F(GameUiStage, Label16BitRendersItsTextIn16BitColour) {
    LabelTTF16Bit* label = LabelTTF16Bit::createWithText("Hello", "Arial", 20);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->getTexture(), nullptr);
    EXPECT_EQ(label->getTexture()->getPixelFormat(), kCCTexture2DPixelFormat_RGBA4444);
    EXPECT_EQ(CCTexture2D::getDefaultAlphaPixelFormat(), LayoutConstants::defaultTextureFormat);
    EXPECT_EQ(label->getHorizontalAlignment(), kCCTextAlignmentCenter);
    label->setString("World");
    EXPECT_EQ(label->getTexture()->getPixelFormat(), kCCTexture2DPixelFormat_RGBA4444);

    // Plain create gives the default size 12 and left alignment; createWithText centres.
    LabelTTF16Bit* empty = LabelTTF16Bit::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_FLOAT_EQ(empty->getFontSize(), 12.0f);
    EXPECT_EQ(empty->getHorizontalAlignment(), kCCTextAlignmentLeft);
}

// The caption helpers double the font size and draw at scale 0.5, so 14 becomes 28.
// createFittedLabel doubles its box too: 200x100 becomes 400x200, with top alignment.
TEST_F(GameUiStage, CaptionsAreDrawnAtTwiceTheirSizeAndHalfScale) {
    LabelTTF16Bit* caption = createCaptionLabel("Shop", "Arial", 14);
    EXPECT_FLOAT_EQ(caption->getFontSize(), 28.0f);
    EXPECT_FLOAT_EQ(caption->getScale(), 0.5f);

    LabelTTF16Bit* fitted = createFittedLabel("One line", "Arial", 10, CCSize(200, 100), kCCTextAlignmentLeft);
    EXPECT_FLOAT_EQ(fitted->getFontSize(), 20.0f);
    EXPECT_TRUE(fitted->getDimensions().equals(CCSize(400, 200)));
    EXPECT_EQ(fitted->getVerticalAlignment(), kCCVerticalTextAlignmentTop);
    EXPECT_FLOAT_EQ(fitted->getScale(), 0.5f);

    // A text running taller than its box is shrunk until its half height fits.
    std::string tall;
    // Twelve lines in a 20-high box. The scale becomes 20 / halfHeight * 0.5; for example, a
    // 120-point content height gives a half height of 60 and a scale of 20 / 60 * 0.5 ≈ 0.167.
    for (int i = 0; i < 12; ++i) tall += "line\n";
    LabelTTF16Bit* shrunk = createFittedLabel(tall.c_str(), "Arial", 10, CCSize(200, 20), kCCTextAlignmentLeft);
    const float halfHeight = shrunk->getContentSize().height / 2;
    ASSERT_GT(halfHeight, 20.0f);
    EXPECT_FLOAT_EQ(shrunk->getScale(), 20.0f / halfHeight * 0.5f);

    // So is a paragraph that wraps onto more lines than the box holds: all of it shows.
    std::string paragraph;
    for (int i = 0; i < 30; ++i) paragraph += "word ";
    LabelTTF16Bit* wrapped = createFittedLabel(paragraph.c_str(), "Arial", 10, CCSize(100, 20), kCCTextAlignmentLeft);
    EXPECT_LT(wrapped->getScale(), 0.5f);
    // The wrapped paragraph ends up exactly as tall as the box once scaled, so no line is cut off.
    EXPECT_FLOAT_EQ(wrapped->getContentSize().height * wrapped->getScale(), 20.0f);
}

// Each case gives the size before the doubling that createLabelFittedToBox applies. For instance,
// 30 bytes at size 20 fill two 100-point lines, which gives 200 / 30 ≈ 6.67. A box too short for
// one whole line gives 0.
TEST_F(GameUiStage, LabelFittedToBoxLowersItsSizeByTheBytesPerLine) {
    const struct {
        const char* text;
        float size;
        CCSize box;
        float expected;  // before doubling
    } cases[] = {
        {"short", 10, CCSize(200, 40), 10},                                      // fits
        {"thirty bytes of text in a row.", 20, CCSize(100, 40), 200.0f / 30.0f},  // two lines of 100
        {"tall", 50, CCSize(200, 30), 0},  // no whole line: nothing fits
        {"x", 50, CCSize(200, 60), 50},
    };
    for (const auto& c : cases) {
        LabelTTF16Bit* label = createLabelFittedToBox(c.text, "Arial", c.size, c.box, kCCTextAlignmentCenter);
        ASSERT_NE(label, nullptr) << c.text;
        EXPECT_FLOAT_EQ(label->getFontSize(), 2 * c.expected) << c.text;
        EXPECT_FLOAT_EQ(label->getScale(), 0.5f);
    }
}

// The width limit is divided by the label's scale (100 / 0.5 = 200). The new size is int(24 * 200
// / measured), truncated; for example, a measured width of 400 gives 12. Sizes are clamped at 1,
// and a text that already fits keeps 24 and is still set as the string.
TEST_F(GameUiStage, FittingAFontToAWidth) {
    LabelTTF16Bit* label = LabelTTF16Bit::createWithText("", "Arial", 24);
    label->setScale(0.5f);
    label->setString(kLongText);
    const float measured = label->getContentSize().width;
    ASSERT_GT(measured, 200.0f);
    label->setString("");
    fitLabelFontToWidth(label, kLongText, 100);  // the limit is 100 / 0.5
    EXPECT_FLOAT_EQ(label->getFontSize(), static_cast<float>(static_cast<int>(24 * 200 / measured)));

    fitLabelFontToWidth(label, kLongText, 0.01f);
    EXPECT_FLOAT_EQ(label->getFontSize(), 1.0f);  // never below 1

    LabelTTF16Bit* narrow = LabelTTF16Bit::createWithText("", "Arial", 24);
    fitLabelFontToWidth(narrow, "ok", 400);
    EXPECT_FLOAT_EQ(narrow->getFontSize(), 24.0f);
    EXPECT_STREQ(narrow->getString(), "ok");
}

TEST_F(GameUiStage, AFittedTextEndsInsideItsWidthAtEverySize) {
    // The names and captions the game fits, at widths that make the first shrink fall short.
    const char* const texts[] = {"strawberry", "screwdriver", "trafficlight", "Load  & Continue", "1234567",
                                 "Experience", "Final Award Add", kLongText};
    // For every text and every width from 20 to 119 in steps of 3, the scaled result must fit its
    // width. Results clamped at size 1 are exempt, since they cannot shrink further.
    for (const char* text : texts) {
        for (float width = 20; width <= 120; width += 3) {
            LabelTTF16Bit* label = LabelTTF16Bit::createWithText("", "Arial", 36);
            label->setScale(0.5f);
            fitLabelFontToWidth(label, text, width);
            if (label->getFontSize() > 1) {
                EXPECT_LE(label->getContentSize().width * label->getScale(), width) << text << " in " << width;
            }
        }
    }
}

// Null entries are skipped. Every label gets the size the widest one needs, which equals fitting
// that label alone, and the strings stay unchanged.
TEST_F(GameUiStage, CaptionsSideBySideFitInOneSize) {
    LabelTTF16Bit* shorter = LabelTTF16Bit::createWithText("give up", "Arial", 30);
    LabelTTF16Bit* longer = LabelTTF16Bit::createWithText("Save & Quit", "Arial", 30);
    LabelTTF16Bit* alone = LabelTTF16Bit::createWithText("Save & Quit", "Arial", 30);
    const float width = 0.6f * longer->getContentSize().width;
    fitLabelsToOneSize({shorter, nullptr, longer}, width);
    fitLabelFontToWidth(alone, "Save & Quit", width);
    EXPECT_FLOAT_EQ(longer->getFontSize(), alone->getFontSize());  // the one that needs it most
    EXPECT_FLOAT_EQ(shorter->getFontSize(), longer->getFontSize());
    EXPECT_LE(longer->getContentSize().width, width);
    EXPECT_STREQ(shorter->getString(), "give up");
}

// The text is measured at the widget's current size of 30, while the base size of 20.7 is
// truncated to 20. The result is max(1, int(20 * 100 / measured)), and a text that fits gets just
// the truncated base of 20.
TEST_F(GameUiStage, FittingAWidgetFontMeasuresBeforeTheNewSize) {
    extension::UILabel* label = extension::UILabel::create();
    label->setFontSize(30);
    label->setText(kLongText);
    const float measured = label->getContentSize().width;
    label->setText("");
    fitWidgetFontToWidth(label, 20.7f, kLongText, 100);
    EXPECT_FLOAT_EQ(label->getTextRenderer()->getFontSize(),
                    static_cast<float>(std::max(1, static_cast<int>(20 * 100 / measured))));
    fitWidgetFontToWidth(label, 20.7f, "ok", 1000);
    EXPECT_FLOAT_EQ(label->getTextRenderer()->getFontSize(), 20.0f);
    label->release();
}

TEST_F(GameUiStage, AtlasTextIsCentredOrNarrowedToItsWidth) {
    // A 100x20 white image cached as "digits.png". With 10x20 characters, each digit is 10 points
    // wide.
    auto* image = new CCImage();
    std::vector<std::uint8_t> pixels(100 * 20 * 4, 255);
    ASSERT_TRUE(image->initWithRawData(pixels.data(), 100, 20));
    CCTextureCache::sharedTextureCache()->addImageWithKey(image, "digits.png");
    image->release();

    // Centre (200, 50), maximum width 60 and base scale 1.5. The helper comes back holding one
    // reference, which the test releases at the end.
    UIAdjustLabelAltasHelper* label = UIAdjustLabelAltasHelper::create(CCPoint(200, 50), 60, 1.5f);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->retainCount(), 1u);  // not autoreleased: the caller's reference
    label->setProperty("0", "digits.png", 10, 20, "0");

    // Three digits are 30 points, 45 at scale 1.5: centred, at the base scale.
    setLabelTextFitted(label, "123", label->centre, label->maxWidth, label->baseScale);
    // 3 digits are 30 points, 45 at scale 1.5, within 60: the label keeps scale 1.5 and its left
    // edge is 200 - 22.5.
    EXPECT_FLOAT_EQ(label->getScale(), 1.5f);
    EXPECT_TRUE(near(label->getPosition(), CCPoint(200 - 22.5f, 50)));
    const CCRect drawn = label->getRect();
    EXPECT_NEAR(drawn.getMidX(), 200.0f, 0.01f);
    // Exactly the width: still the base scale, its left edge at centre - max / 2.
    setLabelTextFitted(label, "1234", label->centre, label->maxWidth, label->baseScale);
    // 4 digits are 40 points, 60 at scale 1.5, which equals the maximum: it keeps scale 1.5 and
    // its left edge is 200 - 30 = 170.
    EXPECT_FLOAT_EQ(label->getScale(), 1.5f);
    EXPECT_TRUE(near(label->getPosition(), CCPoint(170, 50)));
    // Wider: narrowed to the width.
    setLabelTextFitted(label, "123456", label->centre, label->maxWidth, label->baseScale);
    // 6 digits are 60 points, 90 at scale 1.5, which is over 60. The scale becomes 60 / 90 * 1.5 =
    // 1.0, and the left edge stays at 170.
    EXPECT_FLOAT_EQ(label->getScale(), 60.0f / 90.0f * 1.5f);
    EXPECT_TRUE(near(label->getPosition(), CCPoint(170, 50)));
    label->release();
}

namespace {

// Records the sender of each release callback in call order.
class ButtonEvents : public CCObject {
public:
    void released(CCObject* sender) { senders.push_back(sender); }
    std::vector<CCObject*> senders;
};

}  // namespace

// create(true) sets the global gMyUIButtonReleaseOnly to 1. A press moves the whole renderer by
// (5, -5), while the normal picture keeps its own position; the release moves the renderer back.
TEST_F(GameUiStage, MyButtonMovesWhollyWhilePressed) {
    MyUIButton* button = MyUIButton::create(true);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(gMyUIButtonReleaseOnly, 1);
    button->setPosition(CCPoint(100, 100));
    CCNode* picture = button->getNormalRenderer();
    const CCPoint pictureAt = picture->getPosition();
    button->onTouchBegan(CCPoint(100, 100));
    EXPECT_TRUE(near(button->getRenderer()->getPosition(), CCPoint(105, 95)));
    EXPECT_TRUE(near(picture->getPosition(), pictureAt));  // the picture itself stays
    button->onTouchEnded(CCPoint(100, 100));
    EXPECT_TRUE(near(button->getRenderer()->getPosition(), CCPoint(100, 100)));

    button->setTitlePosition(CCPoint(3, 4));
    button->setTitleRotation(30);
    button->setTitleColor(10, 20, 30);
    EXPECT_TRUE(near(button->getTitle()->getPosition(), CCPoint(3, 4)));
    EXPECT_FLOAT_EQ(button->getTitle()->getRotation(), 30.0f);
    EXPECT_EQ(button->getTitle()->getColor().g, 20);
    button->release();
}

// Whether a touch that leaves the button and ends off it still fires the release event follows the
// global set by the latest create before addReleaseEvent. A registered after B's create(false) and
// so fires; C registered after create(true) and so does not.
TEST_F(GameUiStage, MyButtonListensToCancelsUnlessTheLastCreateWasReleaseOnly) {
    ButtonEvents events;
    MyUIButton* a = MyUIButton::create(true);
    MyUIButton* b = MyUIButton::create(false);  // before A's listener: A reports cancels too
    a->addReleaseEvent(&events, menuSelector(&ButtonEvents::released));
    MyUIButton* c = MyUIButton::create(true);
    c->addReleaseEvent(&events, menuSelector(&ButtonEvents::released));

    for (MyUIButton* button : {a, c}) {
        // Pressed, then the finger leaves it (a move off the empty picture), then lifts.
        button->onTouchBegan(CCPoint(0, 0));
        button->onTouchMoved(CCPoint(300, 300));
        button->onTouchEnded(CCPoint(300, 300));
    }
    EXPECT_EQ(events.senders, std::vector<CCObject*>{a});
    for (MyUIButton* button : {a, b, c}) button->release();
}

// The bubble is built from a sprite frame in the shared cache, and isShown follows its visibility.
// An unknown frame name gives null and exactly one log line.
TEST_F(GameUiStage, BubbleSpriteComesFromACachedFrame) {
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(solidFrame(8, 8), "bubble.png");
    CCBubbleSprite* bubble = CCBubbleSprite::create("bubble.png");
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->isShown());
    bubble->setVisible(false);
    EXPECT_FALSE(bubble->isShown());

    logLines.clear();
    EXPECT_EQ(CCBubbleSprite::create("missing.png"), nullptr);
    EXPECT_EQ(logLines.size(), 1u);
}

// After one frame in the scene, the label's texture is set to repeat on both axes. The texture is
// bound first so the glGetTexParameteriv queries read this texture.
TEST_F(GameUiStage, ScrollLabelDrawsItsTextureRepeating) {
    BVScrollLabelTTF* label = BVScrollLabelTTF::create("Prize", "Arial", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getHorizontalAlignment(), kCCTextAlignmentCenter);
    label->setPosition(CCPoint(32, 32));
    scene->addChild(label);
    frame();
    GLint wrapS = 0;
    GLint wrapT = 0;
    ccGLBindTexture2D(label->getTexture()->getName());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    EXPECT_EQ(wrapS, GL_REPEAT);
    EXPECT_EQ(wrapT, GL_REPEAT);
}
