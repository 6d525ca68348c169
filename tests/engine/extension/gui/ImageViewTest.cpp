/*
 * Checks the image view widget through its renderer, content size and drawn pixels. A picture
 * loaded from a file or a sprite frame sets the content size. Nine-slice mode swaps the renderer
 * for a scale-9 sprite that keeps the insets and size given earlier. A failed load logs one line
 * and leaves nothing drawn. The tests use the layer, frame(), pixelIs(), sheetFrame() and logLines
 * inherited from PictureStage.
 */
#include "engine/core/CCNodeRGBA.h"
#include "engine/extension/controls/CCScale9Sprite.h"
#include "engine/extension/gui/UIImageView.h"
#include "engine/graphics/CCSprite.h"
#include "tests/engine/extension/gui/WidgetPictures.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;
using namespace widgettest;

namespace {

class ImageViewTest : public PictureStage {
protected:
    // Places the view at (24, 24) under the root widget. The first test's pixel checks show a 16 x
    // 16 picture then covers 16 to 32 in both axes.
    UIImageView* addView(const char* picture, int kind = kUITextureKindFile) {
        UIImageView* view = UIImageView::create();
        view->setPosition(CCPoint(24, 24));
        view->loadTexture(picture, kind);
        layer->getRootWidget()->addChild(view);
        return view;
    }
};

}  // namespace

TEST_F(ImageViewTest, ShowsItsPicture) {
    UIImageView* view = addView("red.png");
    EXPECT_EQ(view->getWidgetClass(), kUIWidgetClassImageView);
    EXPECT_EQ(view->getValidNode(), view->getImageRenderer());
    EXPECT_TRUE(view->getContentSize().equals(CCSize(16, 16)));
    frame();
    // Points 17 and 31 lie just inside the 16 to 32 square and 33 just outside it.
    EXPECT_TRUE(pixelIs(17, 17, kRedPixel));
    EXPECT_TRUE(pixelIs(31, 31, kRedPixel));
    EXPECT_TRUE(pixelIs(33, 24, kBlackPixel));

    // The content size follows the texture rect, not the whole picture.
    view->setTextureRect(CCRect(0, 0, 8, 16));
    EXPECT_TRUE(view->getContentSize().equals(CCSize(8, 16)));
}

TEST_F(ImageViewTest, PicturesComeFromSpriteFramesAndFollowTheAnchor) {
    sheetFrame("left", "sheet.png", CCRect(0, 0, 10, 16));
    UIImageView* view = UIImageView::create();
    // The anchor is set before any picture exists, and the renderer still takes it on load.
    view->setAnchorPoint(CCPointZero);
    view->loadTexture("left", kUITextureKindSpriteFrame);
    EXPECT_TRUE(view->getContentSize().equals(CCSize(10, 16)));
    EXPECT_TRUE(view->getImageRenderer()->getAnchorPoint().equals(CCPointZero));

    sheetFrame("right", "sheet.png", CCRect(20, 0, 12, 16));
    view->setDisplayFrame(CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName("right"));
    // A null frame leaves the last one in place, so the size stays that of "right", 12 x 16.
    view->setDisplayFrame(nullptr);
    EXPECT_TRUE(view->getContentSize().equals(CCSize(12, 16)));
    // The view was never added to a parent, so it is released here.
    view->release();
}

TEST_F(ImageViewTest, NineSliceModeKeepsThePictureAndTheRememberedInsetsAndSize) {
    UIImageView* view = addView("red.png");
    view->setCapInsets(CCRect(4, 4, 8, 8));
    view->setScale9Size(CCSize(40, 12));
    view->setScale9Size(CCSizeZero);  // ignored
    view->setScale9Enabled(true);
    // Enabling nine-slice replaces the image renderer with a scale-9 sprite, which takes the
    // insets and size given beforehand.
    auto* nine = dynamic_cast<CCScale9Sprite*>(view->getImageRenderer());
    ASSERT_NE(nine, nullptr);
    EXPECT_TRUE(nine->getCapInsets().equals(CCRect(4, 4, 8, 8)));
    EXPECT_TRUE(nine->getContentSize().equals(CCSize(40, 12)));
    EXPECT_EQ(view->getPressState(), kUIPressStateNone);
    frame();
    EXPECT_TRUE(pixelIs(5, 19, kRedPixel));  // 4 to 44 across, 18 to 30 up
    EXPECT_TRUE(pixelIs(43, 29, kRedPixel));
    EXPECT_TRUE(pixelIs(24, 32, kBlackPixel));

    // While nine-slice is on, flipping, a display frame and a texture rect have no effect: flip
    // reads false and the scale-9 size stays 40 x 12.
    view->setFlipX(true);
    EXPECT_FALSE(view->isFlipX());
    view->setDisplayFrame(CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName("none"));
    view->setTextureRect(CCRect(0, 0, 2, 2));
    EXPECT_TRUE(nine->getContentSize().equals(CCSize(40, 12)));

    // Switching nine-slice off returns to the plain picture's 16 x 16, and flipping works again.
    view->setScale9Enabled(false);
    EXPECT_TRUE(view->getContentSize().equals(CCSize(16, 16)));
    view->setFlipX(true);
    EXPECT_TRUE(view->isFlipX());
}

TEST_F(ImageViewTest, AMissingPictureIsLoggedAndLeavesNoPicture) {
    UIImageView* view = addView("red.png");
    view->loadTexture("no-such.png");
    view->loadTexture("green.png", 5);  // an unknown kind is remembered, nothing loaded
    // Only the missing file is logged; the unknown kind writes nothing.
    EXPECT_EQ(logLines, std::vector<std::string>{"gui: image view: cannot load image 'no-such.png'"});
    frame();
    // The last call left no picture, so even the centre of the view is black.
    EXPECT_TRUE(pixelIs(24, 24, kBlackPixel));

    view->setScale9Enabled(true);
    view->loadTexture("no-such-frame", kUITextureKindSpriteFrame);
    view->setCapInsets(CCRect(1, 1, 2, 2));
    frame();
    EXPECT_TRUE(pixelIs(24, 24, kBlackPixel));
    // A failed sprite-frame load in nine-slice mode still leaves the image renderer attached under
    // the view's renderer.
    EXPECT_EQ(view->getImageRenderer()->getParent(), view->getRenderer());
}
