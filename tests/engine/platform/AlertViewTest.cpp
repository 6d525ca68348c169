/*
 * Tests show engine-drawn alerts over a red scene and check the drawn pixels, that touches outside
 * a button are taken by the alert, the delegate's click reports, and the order in which waiting
 * alerts appear. The fixture registers SceneTouches on the dispatcher that DispatcherTouches
 * drives, so a test can count the touches that reach the scene. frame() draws before any pixel or
 * button rectangle is read. TearDown removes every alert before the next test.
 */
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTouchDelegate.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/platform/sdl/AlertView.h"
#include "engine/platform/sdl/AlertViewDelegate.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "tests/support/DirectorStage.h"
#include "tests/support/DispatcherTouches.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Alerts drawn by the engine over a red scene: the director draws its 480 x 320 points onto the
// 64 x 64 pixels of the test surface; touches enter through the director's touch dispatcher.

using namespace engine2d;
using engine2d::platform::AlertView;
using engine2d::platform::AlertViewDelegate;

namespace {

using Pixel = std::array<std::uint8_t, 4>;

// Records each click as the alert's message and the button index, in click order.
class ButtonRecorder final : public AlertViewDelegate {
public:
    void alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex) override {
        clicks.emplace_back(alert->getMessage(), buttonIndex);
    }
    std::vector<std::pair<std::string, int>> clicks;
};

// Sees the touches that reach the scene.
class SceneTouches : public CCObject, public CCTouchDelegate {
public:
    // Claims every touch that begins and counts it. An alert that takes a touch first leaves the
    // count unchanged.
    bool touchBegan(CCTouch*, CCEvent*) override {
        ++began;
        return true;
    }
    int began = 0;
};

class AlertViewTest : public testsupport::DirectorStage {
protected:
    void SetUp() override {
        DirectorStage::SetUp();
        // The optional lets the touch helper be built after DirectorStage::SetUp and destroyed
        // before DirectorStage::TearDown.
        fingers.emplace();
        fingers->dispatcher()->addTargetedDelegate(&scene, 0, true);
        CCScene* red = CCScene::create();
        red->addChild(CCLayerColor::create(CCColor4B{255, 0, 0, 255}));
        show(red);
    }

    void TearDown() override {
        // Alerts go first, so none outlives the test into the next one's scene.
        AlertView::removeAll();
        fingers->dispatcher()->removeDelegate(&scene);
        fingers.reset();
        DirectorStage::TearDown();
    }

    void tap(const CCPoint& at) { fingers->tap(at); }

    // The pixel under a point of the window, after a frame.
    static Pixel pixelAt(const CCPoint& point) {
        // Window points map to surface pixels by the ratios 64 / 480 and 64 / 320. For example
        // (240, 160) maps to (32, 32) and (4, 4) to (0, 0).
        return testsupport::GLTestContext::shared().readPixel(static_cast<int>(point.x * 64 / 480),
                                                              static_cast<int>(point.y * 64 / 320));
    }

    static void expectNear(const Pixel& actual, const Pixel& expected, const char* where) {
        // Only red, green and blue are compared, each within 2. Alpha is ignored.
        for (int i = 0; i < 3; ++i) EXPECT_LE(std::abs(actual[i] - expected[i]), 2) << where << ", channel " << i;
    }

    static CCPoint centre(const CCRect& rect) { return CCPoint(rect.getMidX(), rect.getMidY()); }

    std::optional<testsupport::DispatcherTouches> fingers;
    SceneTouches scene;
};

}  // namespace

TEST_F(AlertViewTest, AnAlertMessageIsDrawnOverTheDimmedSceneUntilItsButtonIsTouched) {
    testsupport::LogCapture log;
    showAlertMessage("Purchase failed");
    // Showing an alert message also logs its text.
    EXPECT_EQ(log.texts(), std::vector<std::string>{"alert: Purchase failed"});
    AlertView* alert = AlertView::visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getTitle(), "");
    EXPECT_EQ(alert->getMessage(), "Purchase failed");
    EXPECT_EQ(alert->getNumberOfButtons(), 1);
    // The visible alert is installed as the director's notification node.
    EXPECT_EQ(director->getNotificationNode(), alert);

    frame();
    const CCRect panel = alert->getPanelRect();
    const CCRect button = alert->getButtonRect(0);
    EXPECT_TRUE(panel.containsPoint(CCPoint(240, 160))) << "in the middle of the window";
    // Pure red dimmed to about half gives 127.
    expectNear(pixelAt(CCPoint(4, 4)), {127, 0, 0, 255}, "the window around the panel is dimmed");
    expectNear(pixelAt(CCPoint(panel.getMinX() + 5, panel.getMaxY() - 5)), {242, 242, 242, 255}, "the panel");
    expectNear(pixelAt(CCPoint(button.getMinX() + 5, button.getMinY() + 5)), {222, 226, 234, 255}, "the button");

    // Modal: a touch anywhere else is the alert's, and leaves it up.
    tap(CCPoint(4, 4));
    tap(CCPoint(panel.getMidX(), panel.getMaxY() - 5));
    // Neither tap reached the scene.
    EXPECT_EQ(scene.began, 0);
    EXPECT_EQ(AlertView::visibleAlert(), alert);

    tap(centre(button));
    EXPECT_EQ(AlertView::visibleAlert(), nullptr);
    EXPECT_EQ(director->getNotificationNode(), nullptr);
    // A frame must be drawn after the alert closes before the pixels show the scene again.
    frame();
    expectNear(pixelAt(CCPoint(4, 4)), {255, 0, 0, 255}, "the scene again");
    expectNear(pixelAt(CCPoint(240, 160)), {255, 0, 0, 255}, "the scene again");
    tap(CCPoint(4, 4));
    EXPECT_EQ(scene.began, 1) << "touches reach the scene again";
}

TEST_F(AlertViewTest, TheDelegateHearsWhichButtonAndWaitingAlertsComeInTurn) {
    ButtonRecorder recorder;
    AlertView* first = AlertView::create("Shop", "Buy 60 coins?", {"Cancel", "Buy"}, &recorder);
    AlertView* second = AlertView::create("", "Thank you", {"OK"}, &recorder);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->show();
    second->show();
    first->show();  // already up: nothing more
    EXPECT_EQ(AlertView::visibleAlert(), first);
    frame();
    const CCRect cancel = first->getButtonRect(0);
    const CCRect buy = first->getButtonRect(1);
    // The two buttons sit side by side with the same bottom edge.
    EXPECT_LT(cancel.getMaxX(), buy.getMidX()) << "side by side";
    EXPECT_FLOAT_EQ(cancel.getMinY(), buy.getMinY());

    // A touch that leaves the button it began on closes nothing.
    fingers->down(centre(cancel));
    fingers->up(centre(buy));
    EXPECT_TRUE(recorder.clicks.empty());

    tap(centre(buy));
    EXPECT_EQ(recorder.clicks, (std::vector<std::pair<std::string, int>>{{"Buy 60 coins?", 1}}));
    // Closing the first alert shows the one waiting behind it.
    EXPECT_EQ(AlertView::visibleAlert(), second);
    frame();
    tap(centre(second->getButtonRect(0)));
    EXPECT_EQ(recorder.clicks.back(), (std::pair<std::string, int>{"Thank you", 0}));
    EXPECT_EQ(AlertView::visibleAlert(), nullptr);
}

TEST_F(AlertViewTest, AnAlertNeedsAButton) {
    // An alert with no buttons is not created.
    EXPECT_EQ(AlertView::create("Title", "Message", {}, nullptr), nullptr);
}
