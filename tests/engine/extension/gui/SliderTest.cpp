/*
 * Drives UISlider widgets on the picture stage: each test builds a slider, sends presses, moves,
 * lifts or cancels at world points, and checks the percent, the ball's position in the slider's
 * own space, the log and the drawn pixels. The slider maps a touch's x onto its bar length, which
 * is the bar's width less the ball's width. With the fixture's 48 wide bar and 8 wide ball, a
 * touch at x 22 gives (22 - 12) / 40 = 25 percent. The stage's listener logs push and release, and
 * PercentListener logs percent changes. The onChange hook lets a test act inside the callback, for
 * example by destroying the slider.
 */
#include "engine/core/CCNodeRGBA.h"
#include "engine/extension/controls/CCScale9Sprite.h"
#include "engine/extension/gui/UIButton.h"
#include "engine/extension/gui/UISlider.h"
#include "engine/graphics/CCSprite.h"
#include "tests/engine/extension/gui/WidgetPictures.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;
using namespace widgettest;

namespace {

// Logs "<name> percent <value>", then runs the test's reaction.
class PercentListener : public CCObject {
public:
    // Borrows the log pointer; the fixture passes its own log, which outlives this member.
    explicit PercentListener(Log* log) : log_(log) {}
    void changed(CCObject* sender) {
        // Only sliders register this listener, through addPercentChangedEvent, so the sender is
        // cast to UISlider.
        auto* slider = static_cast<UISlider*>(sender);
        log_->push_back(std::string(slider->getName()) + " percent " + std::to_string(slider->getPercent()));
        if (onChange) onChange(slider);
    }
    // Empty unless a test sets it; it runs after the log line is written, so a slider removed here
    // has already logged its percent.
    std::function<void(UISlider*)> onChange;

private:
    Log* log_;
};

// Builds touch-enabled sliders from the stage's test pictures and wires both listeners to them.
class SliderTest : public PictureStage {
protected:
    // At (32, 20): the 48 x 8 bar covers x 8 to 56; the 8 x 8 ball travels 40 points, its
    // middle from 12 to 52 in the world.
    UISlider* addSlider(const char* name = "slider") {
        UISlider* slider = UISlider::create();
        slider->setName(name);
        slider->setPosition(CCPoint(32, 20));
        slider->setTouchEnabled(true);
        slider->loadBarTexture("bar.png");
        slider->loadSlidBallTextures("ball.png", "ball.png", "ball.png");
        slider->loadProgressBarTexture("progress.png");
        slider->setProgressBarVisible(true);
        // The stage's listener writes the "<name> push" and "<name> release" lines that the tests
        // expect.
        listener.listenTo(slider);
        slider->addPercentChangedEvent(&percent, menuSelector(&PercentListener::changed));
        layer->getRootWidget()->addChild(slider);
        return slider;
    }

    // Points at the log member of the base class, which is built before this member, so the
    // pointer is valid from the start.
    PercentListener percent{&log};
};

}  // namespace

TEST_F(SliderTest, BarLengthIsTheBarLessTheBall) {
    UISlider* slider = UISlider::create();
    EXPECT_EQ(slider->getWidgetClass(), kUIWidgetClassSlider);
    EXPECT_EQ(slider->getValidNode(), slider->getBarRenderer());
    EXPECT_EQ(slider->getSlidBall()->getWidgetZOrder(), 1);
    EXPECT_FALSE(slider->getProgressBarRenderer()->isVisible());
    slider->loadBarTexture("wide-bar.png");
    slider->loadSlidBallTextures("wide-ball.png", nullptr, nullptr);
    // 260 is the wide bar's width less the wide ball's width. setPercent puts the ball's middle at
    // percent / 100 * 260 - 130, so 50 gives 0, 150 gives 260 and 0 gives -130.
    EXPECT_FLOAT_EQ(slider->getBarLength(), 260);

    slider->setPercent(50);
    EXPECT_TRUE(slider->getSlidBall()->getPosition().equals(CCPointZero));
    slider->setPercent(150);  // not clamped
    EXPECT_FLOAT_EQ(slider->getSlidBall()->getPosition().x, 260);
    slider->setPercent(0);
    EXPECT_FLOAT_EQ(slider->getSlidBall()->getPosition().x, -130);

    // A plain progress bar is cropped: 130 + 20 points of its image at 50 percent, its left
    // edge on the bar's.
    slider->loadProgressBarTexture("wide-bar.png");
    slider->setPercent(50);
    slider->updateProgressBar();
    auto* progress = static_cast<CCSprite*>(slider->getProgressBarRenderer());
    EXPECT_FLOAT_EQ(progress->getTextureRect().size.width, 150);
    // The crop adds the ball's half width of 20 to the travel, and 0.5 * 260 + 20 = 150. The bar
    // is 260 + 40 = 300 wide, so its left edge, where the anchor (0, 0.5) pins the progress bar,
    // is at -150.
    EXPECT_FLOAT_EQ(progress->getPosition().x, -150);
    EXPECT_TRUE(progress->getAnchorPoint().equals(CCPoint(0, 0.5f)));
    EXPECT_FALSE(progress->isVisible());  // updated while hidden
    // The slider was never added to the layer's tree, so the test balances create with release.
    slider->release();
}

TEST_F(SliderTest, DraggingGivesThePercentOfTheBallAndClampsIt) {
    UISlider* slider = addSlider();
    // Touch points come back from the view through the projection, a fraction of a point off.
    down(CCPoint(22, 20));  // 10 points into the travel of 40
    EXPECT_EQ(slider->getPercent(), 25);
    // Local x = 25% of 40 - 20 = -10, within the projection's small error.
    EXPECT_NEAR(slider->getSlidBall()->getPosition().x, -10, 0.5);
    EXPECT_EQ(slider->getSlidBall()->getPressState(), kUIPressStatePressed);
    // (63, 30) lies past the bar's right end and above it. A pressed slider still tracks the
    // touch, and the percent clamps at 100 with the ball at +20, half the travel.
    move(CCPoint(63, 30));
    EXPECT_EQ(slider->getPercent(), 100);
    EXPECT_FLOAT_EQ(slider->getSlidBall()->getPosition().x, 20);
    // x 1 lies left of where the travel starts at 12, so the percent clamps to 0.
    move(CCPoint(1, 20));
    EXPECT_EQ(slider->getPercent(), 0);
    // (42 - 12) / 40 = 75 percent, and the ball's local x is 30 - 20 = 10, or 42 in the world.
    move(CCPoint(42, 20));
    EXPECT_EQ(slider->getPercent(), 75);
    up(CCPoint(42, 20));
    EXPECT_EQ(slider->getSlidBall()->getPressState(), kUIPressStateNormal);
    // Each move writes one percent line between the push and release lines.
    EXPECT_EQ(takeLog(), (Log{"slider push", "slider percent 25", "slider percent 100", "slider percent 0",
                              "slider percent 75", "slider release"}));

    // Ball at 42 (38 to 46); progress bar 30 + 4 wide from the bar's left edge at 8.
    frame();
    EXPECT_TRUE(pixelIs(10, 20, kBluePixel));
    EXPECT_TRUE(pixelIs(36, 20, kBluePixel));
    EXPECT_TRUE(pixelIs(44, 20, kRedPixel));
    EXPECT_TRUE(pixelIs(50, 20, kGreenPixel));
    EXPECT_TRUE(pixelIs(50, 26, kBlackPixel));
}

TEST_F(SliderTest, ACancelledDragKeepsItsPercentAndCallsNoMoreListeners) {
    UISlider* slider = addSlider();
    // x 52 is the right end of the travel: (52 - 12) / 40 = 100 percent.
    down(CCPoint(52, 20));
    cancel(CCPoint(52, 20));
    EXPECT_EQ(slider->getPercent(), 100);
    EXPECT_EQ(slider->getSlidBall()->getPressState(), kUIPressStateNormal);
    // The cancel writes no release line.
    EXPECT_EQ(takeLog(), (Log{"slider push", "slider percent 100"}));
}

TEST_F(SliderTest, TheBallIsPartOfTheBody) {
    UISlider* slider = UISlider::create();
    slider->loadBarTexture("bar.png");
    slider->loadSlidBallTextures("red.png", nullptr, nullptr);  // 16 high over an 8 high bar
    slider->setPosition(CCPoint(32, 20));
    layer->getRootWidget()->addChild(slider);
    // 48 - 16 = 32, because the taller ball is also 16 wide.
    EXPECT_FLOAT_EQ(slider->getBarLength(), 32);
    // At percent 0 the ball's middle sits at 8 + 8 = 16, so it covers x 8 to 24 and y 12 to 28.
    // The bar covers y 16 to 24 only.
    EXPECT_TRUE(slider->hitTest(CCPoint(16, 26)));   // the ball, above the bar
    EXPECT_FALSE(slider->hitTest(CCPoint(32, 26)));  // above the bar, off the ball
    EXPECT_TRUE(slider->hitTest(CCPoint(32, 20)));
    // A hidden slider misses even on its bar.
    slider->setVisible(false);
    EXPECT_FALSE(slider->hitTest(CCPoint(32, 20)));
}

TEST_F(SliderTest, ASliderWithoutTravelTakesTouchesWithoutAPercent) {
    UISlider* slider = UISlider::create();
    slider->setName("bare");
    slider->setPosition(CCPoint(32, 20));
    slider->setTouchEnabled(true);
    slider->loadSlidBallTextures("big-green.png", nullptr, nullptr);  // no bar: the ball is the body
    listener.listenTo(slider);
    slider->addPercentChangedEvent(&percent, menuSelector(&PercentListener::changed));
    // The percent is set while there is no travel, so the ball stays at the origin whatever the
    // percent.
    slider->setPercent(30);
    layer->getRootWidget()->addChild(slider);
    EXPECT_FLOAT_EQ(slider->getBarLength(), 0);
    EXPECT_TRUE(slider->getSlidBall()->getPosition().equals(CCPointZero));

    // Press, move and lift still log push and release, but the percent stays 30 and no percent
    // line is written.
    down(CCPoint(36, 20));
    move(CCPoint(40, 22));
    up(CCPoint(40, 22));
    EXPECT_EQ(slider->getPercent(), 30);
    EXPECT_TRUE(slider->getSlidBall()->getPosition().equals(CCPointZero));
    EXPECT_EQ(takeLog(), (Log{"bare push", "bare release"}));
}

TEST_F(SliderTest, NineSliceBarsTakeTheirSizeAndTheProgressBarNeverGetsNarrowerThanTheBall) {
    UISlider* slider = addSlider();
    slider->setScale9Enabled(true);
    ASSERT_NE(dynamic_cast<CCScale9Sprite*>(slider->getBarRenderer()), nullptr);
    EXPECT_TRUE(slider->getBarRenderer()->getContentSize().equals(CCSize(48, 8)));
    slider->setCapInsets(CCRect(2, 2, 4, 4));
    slider->setScale9Size(CCSizeZero);
    slider->setScale9Size(CCSize(28, 8));
    EXPECT_FLOAT_EQ(slider->getBarLength(), 20);
    EXPECT_TRUE(static_cast<CCScale9Sprite*>(slider->getBarRenderer())->getCapInsets().equals(CCRect(2, 2, 4, 4)));

    slider->setProgressBarScale9Enabled(true);
    auto* progress = dynamic_cast<CCScale9Sprite*>(slider->getProgressBarRenderer());
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_TRUE(progress->getAnchorPoint().equals(CCPoint(0, 0.5f)));
    slider->setProgressBarCapInsets(CCRect(1, 1, 2, 2));
    slider->setProgressBarScale9Size(CCSize(10, 8));
    EXPECT_TRUE(progress->getCapInsets().equals(CCRect(1, 1, 2, 2)));
    EXPECT_TRUE(progress->getContentSize().equals(CCSize(10, 8)));

    slider->setPercent(0);
    slider->updateProgressBar();
    EXPECT_TRUE(progress->getContentSize().equals(CCSize(8, 8)));
    slider->setPercent(100);
    slider->updateProgressBar();
    EXPECT_TRUE(progress->getContentSize().equals(CCSize(24, 8)));
    EXPECT_FLOAT_EQ(progress->getPosition().x, -14);
}

TEST_F(SliderTest, AMissingPictureIsLoggedAndLeavesNoTravel) {
    UISlider* slider = addSlider();
    slider->loadBarTexture("no-such.png");
    // logLines, from the stage, collects engine log output; the failed load is its only line.
    EXPECT_EQ(logLines, std::vector<std::string>{"gui: slider: cannot load image 'no-such.png'"});
    // The failed bar picture leaves no bar width, so there is no travel.
    EXPECT_FLOAT_EQ(slider->getBarLength(), 0);
    tap(CCPoint(32, 20));  // on the ball
    EXPECT_EQ(takeLog(), (Log{"slider push", "slider release"}));
}

TEST_F(SliderTest, ListenersMayDestroyTheSlider) {
    addSlider("first");
    // The push listener removes the first slider, so it logs no percent or release line, though
    // the press lands 10 points into its travel.
    listener.onPush = [](UIWidget* widget) { widget->removeFromParentAndCleanup(true); };
    tap(CCPoint(22, 20));

    addSlider("second");
    listener.onPush = nullptr;
    // The second slider is removed inside its first percent event. The move to 45 percent and the
    // lift that follow log nothing more.
    percent.onChange = [](UISlider* slider) { slider->removeFromParentAndCleanup(true); };
    down(CCPoint(22, 20));
    move(CCPoint(30, 20));
    up(CCPoint(30, 20));
    // Both sliders are gone from the root widget.
    EXPECT_EQ(layer->getRootWidget()->getChildren()->count(), 0u);
    EXPECT_EQ(takeLog(), (Log{"first push", "second push", "second percent 25"}));
}
