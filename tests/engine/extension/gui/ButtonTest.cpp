/*
 * Tests UIButton and UITextButton on a PictureStage. The tests cover which of the normal, pressed
 * and disabled pictures is shown and how a press shifts the normal picture and title by (5, -5).
 * They also cover nine-slice switching, pictures taken from sprite frames, logged load failures,
 * and listeners that disable or destroy the button. addButton gives each button the same place,
 * touch handling and red, green and blue pictures, and registers it with the listener whose events
 * takeLog() reads back. Pixel checks follow frame().
 */
#include "engine/extension/controls/CCScale9Sprite.h"
#include "engine/extension/gui/UIButton.h"
#include "engine/extension/gui/UITextButton.h"
#include "engine/graphics/CCLabelTTF.h"
#include "engine/graphics/CCSprite.h"
#include "tests/engine/extension/gui/WidgetPictures.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;
using namespace widgettest;

namespace {

class ButtonTest : public PictureStage {
protected:
    // At (24, 24): the 16 x 16 pictures cover 16 to 32 on both axes.
    template <class Button>
    Button* addButton(Button* button, const char* name = "button") {
        // The name prefixes each logged event, as in "button push" or "first push".
        button->setName(name);
        button->setPosition(CCPoint(24, 24));
        button->setTouchEnabled(true);
        button->loadTextures("red.png", "green.png", "blue.png");
        listener.listenTo(button);
        layer->getRootWidget()->addChild(button);
        return button;
    }

    // Checks only the visibility flags of the three renderers, not what is drawn.
    static void expectShown(UIButton* button, bool normal, bool pressed, bool disabled) {
        EXPECT_EQ(button->getNormalRenderer()->isVisible(), normal);
        EXPECT_EQ(button->getPressedRenderer()->isVisible(), pressed);
        EXPECT_EQ(button->getDisabledRenderer()->isVisible(), disabled);
    }
};

}  // namespace

TEST_F(ButtonTest, StartsNormalWithEmptyPictures) {
    UIButton* button = UIButton::create();
    EXPECT_EQ(button->getWidgetClass(), kUIWidgetClassButton);
    EXPECT_EQ(button->getPressState(), kUIPressStateNormal);
    // A fresh button's valid node is its normal renderer, which sits at z-order -1, and only the
    // normal picture is visible.
    EXPECT_EQ(button->getValidNode(), button->getNormalRenderer());
    EXPECT_EQ(button->getNormalRenderer()->getZOrder(), -1);
    expectShown(button, true, false, false);
    button->release();
}

TEST_F(ButtonTest, APressMovesTheNormalPictureAndTheReleaseMovesItBack) {
    UIButton* button = addButton(UIButton::create());
    frame();
    EXPECT_TRUE(pixelIs(17, 17, kRedPixel));
    EXPECT_TRUE(pixelIs(34, 20, kBlackPixel));

    down(CCPoint(24, 24));
    // The press moves the normal picture by (5, -5), so the red square's 16 to 32 becomes 21 to 37
    // across and 11 to 27 up.
    EXPECT_TRUE(button->getNormalRenderer()->getPosition().equals(CCPoint(5, -5)));
    // The valid node switches to the pressed renderer although the pressed picture stays hidden.
    EXPECT_EQ(button->getValidNode(), button->getPressedRenderer());
    expectShown(button, true, false, false);  // the pressed picture is never shown
    frame();
    EXPECT_TRUE(pixelIs(34, 12, kRedPixel));  // 21 to 37, 11 to 27
    EXPECT_TRUE(pixelIs(18, 30, kBlackPixel));

    up(CCPoint(24, 24));
    EXPECT_TRUE(button->getNormalRenderer()->getPosition().equals(CCPointZero));
    EXPECT_EQ(takeLog(), (Log{"button push", "button release"}));

    down(CCPoint(24, 24));
    // A cancelled press also puts the picture back.
    cancel(CCPoint(24, 24));
    EXPECT_TRUE(button->getNormalRenderer()->getPosition().equals(CCPointZero));
}

TEST_F(ButtonTest, LeavingTheButtonWhilePressedMovesThePictureBackOnce) {
    UIButton* button = addButton(UIButton::create());
    down(CCPoint(24, 24));
    // The first move outside undoes the offset, the second outside move leaves the picture where
    // it is, and moving back in applies the offset again. Every move is logged, inside or outside.
    move(CCPoint(50, 50));
    move(CCPoint(55, 50));
    EXPECT_TRUE(button->getNormalRenderer()->getPosition().equals(CCPointZero));
    move(CCPoint(24, 24));
    EXPECT_TRUE(button->getNormalRenderer()->getPosition().equals(CCPoint(5, -5)));
    up(CCPoint(24, 24));
    EXPECT_TRUE(button->getNormalRenderer()->getPosition().equals(CCPointZero));
    EXPECT_EQ(takeLog(), (Log{"button push", "button move", "button move", "button move", "button release"}));
}

TEST_F(ButtonTest, DisablingAndActivatingLeavesThePicturesWhereTheyWere) {
    UIButton* button = addButton(UIButton::create());
    button->disable();
    expectShown(button, false, false, true);
    frame();
    EXPECT_TRUE(pixelIs(17, 17, kBluePixel));

    button->activate();
    expectShown(button, true, false, false);
    EXPECT_TRUE(button->getNormalRenderer()->getPosition().equals(CCPointZero));
    frame();
    EXPECT_TRUE(pixelIs(17, 17, kRedPixel));
    EXPECT_TRUE(pixelIs(31, 31, kRedPixel));

    // Disabled while pressed (by a listener): the activation takes the press offset back.
    listener.onPush = [](UIWidget* widget) { widget->disable(); };
    down(CCPoint(24, 24));
    up(CCPoint(24, 24));
    button->activate();
    EXPECT_TRUE(button->getNormalRenderer()->getPosition().equals(CCPointZero));
}

TEST_F(ButtonTest, ADisabledButtonTakesNoTouch) {
    UIButton* button = addButton(UIButton::create());
    button->disable();
    tap(CCPoint(24, 24));
    // The tap passes through to what lies behind the button.
    EXPECT_EQ(takeLog(), (Log{"behind began"}));
}

TEST_F(ButtonTest, ATextButtonTitleIsCentredAndMovesWithTheNormalPicture) {
    UITextButton* button = addButton(UITextButton::create());
    EXPECT_EQ(button->getWidgetClass(), kUIWidgetClassTextButton);
    button->setText("OK");
    // A null text leaves the title unchanged.
    button->setText(nullptr);
    EXPECT_STREQ(button->getTitle()->getString(), "OK");
    EXPECT_TRUE(button->getTitle()->getPosition().equals(CCPointZero));
    EXPECT_FALSE(button->isCascadeColorEnabled());

    button->setAnchorPoint(CCPoint(0, 0));  // the title stays on the picture's middle
    // With anchor (0, 0) the middle of the 16 x 16 picture is (8, 8) in the button.
    EXPECT_TRUE(button->getTitle()->getPosition().equals(CCPoint(8, 8)));
    button->setAnchorPoint(CCPoint(0.5f, 0.5f));

    down(CCPoint(24, 24));
    // The title follows the normal picture's (5, -5) press offset and returns with it.
    EXPECT_TRUE(button->getTitle()->getPosition().equals(CCPoint(5, -5)));
    up(CCPoint(24, 24));
    EXPECT_TRUE(button->getTitle()->getPosition().equals(CCPointZero));
    button->disable();
    button->activate();
    EXPECT_TRUE(button->getTitle()->getPosition().equals(CCPointZero));

    // Each setter reaches the title label.
    button->setTextColor(1, 2, 3);
    button->setFontSize(20);
    button->setFontName("Thonburi");
    EXPECT_EQ(button->getTitle()->getColor().g, 2);
    EXPECT_FLOAT_EQ(button->getTitle()->getFontSize(), 20);
    EXPECT_STREQ(button->getTitle()->getFontName(), "Thonburi");
}

TEST_F(ButtonTest, TheTitleDrawsAboveThePictures) {
    UITextButton* button = addButton(UITextButton::create());
    button->loadNormalTexture("big-green.png");
    button->setText("\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88");  // full blocks
    button->setFontSize(16);
    button->setTextColor(0, 0, 255);
    frame();
    // big-green.png reaches (13, 13), outside the 16 to 32 square, so the new normal picture is
    // larger than the others.
    EXPECT_TRUE(pixelIs(13, 13, kGreenPixel));
    const Pixel centre = testsupport::GLTestContext::shared().readPixel(24, 24);
    // A strongly blue centre shows that the title is drawn on top of the green picture.
    EXPECT_GT(centre[2], 200) << int(centre[0]) << ", " << int(centre[1]) << ", " << int(centre[2]);
}

TEST_F(ButtonTest, SwitchingNineSliceModeReloadsTheRememberedPictures) {
    UIButton* button = addButton(UIButton::create());
    // The insets and nine-slice size set before nine-slice mode is on are remembered and applied
    // once it is enabled.
    button->setCapInsets(CCRect(4, 4, 8, 8));
    button->setScale9Size(CCSize(40, 20));
    button->setScale9Enabled(true);
    auto* normal = dynamic_cast<CCScale9Sprite*>(button->getNormalRenderer());
    ASSERT_NE(normal, nullptr);
    EXPECT_TRUE(normal->getCapInsets().equals(CCRect(4, 4, 8, 8)));
    EXPECT_TRUE(normal->getContentSize().equals(CCSize(40, 20)));
    EXPECT_TRUE(button->getDisabledRenderer()->getContentSize().equals(CCSize(40, 20)));
    EXPECT_EQ(button->getPressState(), kUIPressStateNormal);
    EXPECT_EQ(button->getPrevPressState(), kUIPressStateNone);
    expectShown(button, true, false, false);
    frame();
    EXPECT_TRUE(pixelIs(5, 15, kRedPixel));  // 4 to 44 across, 14 to 34 up
    EXPECT_TRUE(pixelIs(43, 33, kRedPixel));
    EXPECT_TRUE(pixelIs(45, 24, kBlackPixel));

    // A zero nine-slice size is ignored, and flipping is refused while nine-slice mode is on.
    button->setScale9Size(CCSizeZero);
    EXPECT_TRUE(button->getScale9Size().equals(CCSize(40, 20)));
    button->setFlipX(true);
    EXPECT_FALSE(button->isFlipX());

    // Leaving nine-slice mode reloads plain sprites at the pictures' own 16 x 16 but keeps the
    // insets; flipping then works and reaches the disabled picture too.
    button->setScale9Enabled(false);
    EXPECT_NE(dynamic_cast<CCSprite*>(button->getNormalRenderer()), nullptr);
    EXPECT_TRUE(button->getNormalRenderer()->getContentSize().equals(CCSize(16, 16)));
    EXPECT_TRUE(button->getCapInsets().equals(CCRect(4, 4, 8, 8)));
    button->setFlipX(true);
    EXPECT_TRUE(button->isFlipX());
    EXPECT_TRUE(static_cast<CCSprite*>(button->getDisabledRenderer())->isFlipX());
}

TEST_F(ButtonTest, ATextButtonTitleFlipsInNineSliceModeToo) {
    UITextButton* button = addButton(UITextButton::create());
    button->setScale9Enabled(true);
    button->setFlipY(true);
    // In nine-slice mode the button refuses the flip but still passes it on to its title.
    EXPECT_FALSE(button->isFlipY());
    EXPECT_TRUE(button->getTitle()->isFlipY());
}

TEST_F(ButtonTest, PicturesComeFromSpriteFramesToo) {
    sheetFrame("left", "sheet.png", CCRect(0, 0, 10, 16));
    UIButton* button = addButton(UIButton::create());
    button->loadNormalTexture("left", kUITextureKindSpriteFrame);
    EXPECT_TRUE(button->getNormalRenderer()->getContentSize().equals(CCSize(10, 16)));

    // A null sprite frame logs nothing, as the empty logLines below shows.
    button->setPressedSpriteFrame(nullptr);
    button->setPressedSpriteFrame(CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName("left"));
    EXPECT_TRUE(button->getPressedRenderer()->getContentSize().equals(CCSize(10, 16)));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(ButtonTest, AMissingPictureIsLoggedAndLeavesThatPictureEmpty) {
    UIButton* button = addButton(UIButton::create());
    button->loadNormalTexture("no-such.png");
    button->loadPressedTexture("no-such-frame", kUITextureKindSpriteFrame);
    button->loadDisabledTexture("", kUITextureKindFile);   // ignored
    button->loadDisabledTexture("blue.png", 7);            // unknown kind: nothing loaded
    EXPECT_EQ(logLines, (std::vector<std::string>{"gui: button: cannot load image 'no-such.png'",
                                                  "gui: button: cannot load sprite frame 'no-such-frame'"}));
    // Only the two real failures are logged, the failed normal picture is left empty, and nothing
    // is drawn at the centre.
    EXPECT_TRUE(button->getNormalRenderer()->getContentSize().equals(CCSizeZero));
    frame();
    EXPECT_TRUE(pixelIs(24, 24, kBlackPixel));

    // Nine-slice: the failed picture stays empty when the insets rebuild the pictures.
    button->setScale9Enabled(true);
    // The insets rebuild the nine-slice pictures; the failed one stays empty, yet its renderer
    // stays attached to the button's renderer.
    button->setCapInsets(CCRect(2, 2, 4, 4));
    frame();
    EXPECT_TRUE(pixelIs(24, 24, kBlackPixel));
    EXPECT_EQ(button->getNormalRenderer()->getParent(), button->getRenderer());
}

TEST_F(ButtonTest, AListenerMayDestroyTheButton) {
    addButton(UITextButton::create(), "first");
    // The first button is removed during its push, so the log holds no release for it.
    listener.onPush = [](UIWidget* widget) { widget->removeFromParentAndCleanup(true); };
    down(CCPoint(24, 24));
    up(CCPoint(24, 24));
    EXPECT_EQ(layer->getRootWidget()->getChildren()->count(), 0u);

    addButton(UITextButton::create(), "second");
    listener.onPush = nullptr;
    // The second button is removed during its release, after both of its events are logged.
    listener.onRelease = [](UIWidget* widget) { widget->removeFromParentAndCleanup(true); };
    tap(CCPoint(24, 24));
    EXPECT_EQ(takeLog(), (Log{"first push", "second push", "second release"}));
    EXPECT_EQ(layer->getRootWidget()->getChildren()->count(), 0u);
}
