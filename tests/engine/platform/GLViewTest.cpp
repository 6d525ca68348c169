/*
 * Tests the SDL view stack: device profiles, the EAGLView window and GL surface made by
 * testView(), the CCEGLView the engine talks to, and CCEGLViewProtocol's design-resolution,
 * viewport and scissor maths. Most tests share the one platform view from testView() and read live
 * GL and SDL state, so a test that changes that view puts it back before it ends. The test that
 * builds a second view runs in a child process, because the program keeps one platform view.
 * TestGLView is a protocol object of any frame size with the platform calls stubbed out, so each
 * resolution policy can be checked against scales and viewports worked out by hand.
 */
#include "engine/core/CCDirector.h"
#include "engine/graphics/ccGLStateCache.h"
#include "engine/platform/sdl/CCDirectorCaller.h"
#include "engine/platform/sdl/CCEGLView.h"
#include "engine/platform/sdl/EAGLView.h"
#include "tests/engine/platform/PlatformTestView.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ThreadsAtExit.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

using namespace engine2d;
using namespace engine2d::platform;

namespace {

using testsupport::testView;

// An engine view with a surface of any size; the abstract platform calls do nothing.
class TestGLView : public CCEGLViewProtocol {
public:
    // Only the frame size is set; scale, policy and viewport keep the protocol's defaults, which
    // StartsWithUnitScalesAndUnknownPolicy checks.
    TestGLView(float width, float height) { setFrameSize(width, height); }
    void end() override {}
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
    void setIMEKeyboardState(bool) override {}
    bool setContentScaleFactor(float) override { return true; }
};

// Expected scales and viewports are fractions such as 42.6667, so they are compared within this
// absolute margin.
constexpr float kTolerance = 0.01f;

}  // namespace

// Phone profiles halve their pixel size to give view bounds equal to the design size, while the
// tablet's view bounds are its full 1024x768 pixels, not its 480x360 design.
TEST(DeviceProfile, ProfilesGiveLandscapeViewBoundsAndSurfaceScale) {
    struct Case {
        const char* name;
        CCSize design;
        CCSize pixels;
        CCSize viewBounds;
        DeviceProfile::Idiom idiom;
    };
    const Case cases[] = {
        {"phone", {480, 320}, {960, 640}, {480, 320}, DeviceProfile::Idiom::Phone},
        {"phone4", {568, 320}, {1136, 640}, {568, 320}, DeviceProfile::Idiom::Phone},
        {"tablet", {480, 360}, {1024, 768}, {1024, 768}, DeviceProfile::Idiom::Tablet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A name not in the table gives null, as "watch" shows below.
        const DeviceProfile* profile = DeviceProfile::named(c.name);
        ASSERT_NE(profile, nullptr);
        EXPECT_TRUE(profile->designSize.equals(c.design));
        EXPECT_TRUE(profile->pixelSize.equals(c.pixels));
        EXPECT_TRUE(profile->viewBounds().equals(c.viewBounds));
        EXPECT_EQ(profile->idiom, c.idiom);
    }
    EXPECT_EQ(DeviceProfile::named("watch"), nullptr);
}

// testView()'s phone window is 960x640 pixels at content scale 2, which makes 480x320 points; the
// GL queries check 8-bit RGBA, at least 16 depth bits and no multisampling.
TEST(EAGLView, PhoneWindowHasRetinaSurfaceAndRgba8Depth16) {
    EAGLView& view = testView();
    EXPECT_EQ(view.getWidth(), 960);
    EXPECT_EQ(view.getHeight(), 640);
    EXPECT_FLOAT_EQ(view.contentScaleFactor(), 2.0f);
    EXPECT_TRUE(view.surfaceSize().equals(CCSize(960, 640)));
    EXPECT_TRUE(view.bounds().size.equals(CCSize(480, 320)));
    EXPECT_STREQ(view.pixelFormat(), EAGLView::kEAGLColorFormatRGBA8);

    GLint red = 0, alpha = 0, depth = 0, samples = -1;
    glGetIntegerv(GL_RED_BITS, &red);
    glGetIntegerv(GL_ALPHA_BITS, &alpha);
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_SAMPLES, &samples);
    EXPECT_EQ(red, 8);
    EXPECT_EQ(alpha, 8);
    EXPECT_GE(depth, 16);
    EXPECT_EQ(samples, 0);
}

// Text input starts stopped, and both SDL hints that turn touches into mouse events and mouse into
// touches read "0".
TEST(EAGLView, StartsWithTextInputStoppedAndSyntheticEventsOff) {
    testView();
    EXPECT_FALSE(SDL_IsTextInputActive());
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
}

// Points map to pixels through content scale 2: (240, 100) becomes (480, 200), and a rect's origin
// and size both double.
TEST(EAGLView, ConvertsViewPointsToSurfacePixels) {
    EAGLView& view = testView();
    const CCPoint point = view.convertPointFromViewToSurface(CCPoint(240, 100));
    EXPECT_FLOAT_EQ(point.x, 480);
    EXPECT_FLOAT_EQ(point.y, 200);
    const CCRect rect = view.convertRectFromViewToSurface(CCRect(10, 20, 30, 40));
    EXPECT_TRUE(rect.equals(CCRect(20, 40, 60, 80)));
}

TEST(EAGLView, PixelFormatNamesMapToGlFormats) {
    using Renderer = CCES2Renderer;
    // Any name other than the two known formats maps to RGBA8.
    EXPECT_EQ(EAGLView::convertPixelFormat(EAGLView::kEAGLColorFormatRGB565), Renderer::kRGB565);
    EXPECT_EQ(EAGLView::convertPixelFormat(EAGLView::kEAGLColorFormatRGBA8), Renderer::kRGBA8);
    EXPECT_EQ(EAGLView::convertPixelFormat("anything else"), CCES2Renderer::kRGBA8);
}

// The pixel is read before the swap, so the red clear must read back as 255 red and 0 green; the
// swap must then raise no GL error.
TEST(EAGLView, SwapBuffersPresentsTheClearedFrame) {
    testView();
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    GLubyte pixel[4] = {};
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    CCEGLView::sharedOpenGLView()->swapBuffers();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A scale whose window cannot be: no smaller than a quarter of the device's, no larger than a
// GL surface goes (or the display). Refused with one line before any window is made.
TEST(EAGLView, WindowScalesOutOfBoundsAreRefusedWithOneLine) {
    testView();
    EAGLView* const shared = EAGLView::sharedEGLView();
    const DeviceProfile& phone = *DeviceProfile::named("phone");
    for (float scale : {1e30f, std::numeric_limits<float>::infinity(), 17.5f, 0.2f, 0.0f, -1.0f}) {
        SCOPED_TRACE(scale);
        testsupport::LogCapture log;
        EXPECT_EQ(EAGLView::viewWithProfile(phone, scale, EAGLView::kEAGLColorFormatRGBA8,
                                            CCES2Renderer::kDepthComponent16),
                  nullptr);
        ASSERT_EQ(log.lines().size(), 1u) << log.text();
        EXPECT_NE(log.text().find("does not fit"), std::string::npos) << log.text();
        EXPECT_EQ(EAGLView::sharedEGLView(), shared);
    }
}

// A window scale that leaves fractions: the phone at 0.27 is a 259x173 window, whose height is
// not 320 points times 259/480. Own process: the program has one platform view.
TEST(EAGLViewDeathTest, FrameSizeIsTheWholeSurfaceAtAnyWindowScale) {
    // The threadsafe style runs the child from a fresh start of the test program, so it has no
    // view yet. 960×0.27 = 259.2 and 640×0.27 = 172.8, so both the drawable and the engine's frame
    // must be 259x173; the child exits 0 only then.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            EAGLView* view = EAGLView::viewWithProfile(*DeviceProfile::named("phone"), 0.27f,
                                                       EAGLView::kEAGLColorFormatRGBA8,
                                                       CCES2Renderer::kDepthComponent16);
            int width = 0;
            int height = 0;
            if (view != nullptr) SDL_GL_GetDrawableSize(view->window(), &width, &height);
            const CCSize& frame = CCEGLView::sharedOpenGLView()->getFrameSize();
            testsupport::exitAfterQuittingSdl(
                width == 259 && height == 173 && frame.equals(CCSize(259, 173)) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// end() must call the removal listener exactly once, drop the director caller's display link,
// reset its interval to 0 and hide the window rather than destroy it.
TEST(CCEGLView, EndDropsTheDisplayLinkDriverAndTakesTheViewOffScreen) {
    EAGLView& platformView = testView();
    int removals = 0;
    // The listener captures a local by reference, so it is cleared right after end() before later
    // tests reuse the shared view.
    platformView.setRemovalListener([&] { ++removals; });
    CCDirectorCaller::sharedDirectorCaller()->setAnimationInterval(1.0 / 60);
    ASSERT_TRUE(CCDirectorCaller::sharedDirectorCaller()->hasDisplayLink());

    CCEGLView::sharedOpenGLView()->end();
    platformView.setRemovalListener(nullptr);
    EXPECT_EQ(removals, 1);
    EXPECT_FALSE(CCDirectorCaller::sharedDirectorCaller()->hasDisplayLink());
    EXPECT_EQ(CCDirectorCaller::sharedDirectorCaller()->interval(), 0);
    EXPECT_TRUE(SDL_GetWindowFlags(platformView.window()) & SDL_WINDOW_HIDDEN);
}

// The shared CCEGLView takes the 960x640 pixel surface, not the 480x320 point bounds, as both
// frame and starting design size.
TEST(CCEGLView, TakesTheSurfaceSizeAsFrameAndDesignSize) {
    testView();
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    EXPECT_TRUE(view->isOpenGLReady());
    EXPECT_TRUE(view->getFrameSize().equals(CCSize(960, 640)));
    EXPECT_TRUE(view->getDesignResolutionSize().equals(CCSize(960, 640)));
    EXPECT_EQ(CCEGLView::sharedOpenGLView(), view);
}

// A content scale change leaves a layout pending; layoutIfNeeded draws exactly one director frame
// for it, and a second call with nothing pending draws none. The scale then goes back to 1 and is
// laid out so later tests see the view's usual state.
TEST(CCEGLView, ContentScaleFactorSetsScalesAndLaysOutWithOneFrame) {
    EAGLView& platformView = testView();
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    CCDirector* director = CCDirector::sharedDirector();

    EXPECT_TRUE(view->setContentScaleFactor(2.0f));
    EXPECT_FLOAT_EQ(view->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(view->getScaleY(), 2.0f);
    const auto framesBefore = director->getTotalFrames();
    platformView.layoutIfNeeded();
    EXPECT_EQ(director->getTotalFrames(), framesBefore + 1);
    platformView.layoutIfNeeded();  // nothing pending: no frame
    EXPECT_EQ(director->getTotalFrames(), framesBefore + 1);

    view->setContentScaleFactor(1.0f);
    platformView.layoutIfNeeded();
}

TEST(CCEGLViewProtocol, StartsWithUnitScalesAndUnknownPolicy) {
    TestGLView view(0, 0);
    EXPECT_FLOAT_EQ(view.getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(view.getScaleY(), 1.0f);
    EXPECT_EQ(view.getResolutionPolicy(), kResolutionUnknown);
    EXPECT_TRUE(view.getViewPortRect().equals(CCRectZero));
}

TEST(CCEGLViewProtocol, DesignResolutionSetsScalesAndCentredViewport) {
    struct Case {
        const char* what;
        CCSize frame;
        CCSize design;
        CCResolutionPolicy policy;
        float scaleX, scaleY;
        CCSize designAfter;
        CCRect viewport;
    };
    // s is the x scale for a 480-point design on a 1024-pixel frame; 768/320 = 2.4 is the y scale
    // for a 320-point design.
    const float s = 1024.0f / 480.0f;  // 2.1333
    // Show all takes the smaller scale s, so a 480x320 design fills 1024x682.67, centred (768 −
    // 682.67)/2 = 42.67 up. No border takes 2.4: 480×2.4 = 1152 wide, centred at −64. Exact fit
    // keeps both scales. Fixed height scales by 640/320 = 2 and widens the design to 1136/2 = 568.
    // Fixed width scales by 960/480 = 2 and sets the height to 640/2 = 320.
    const Case cases[] = {
        {"show all, same aspect", {1024, 768}, {480, 360}, kResolutionShowAll, s, s, {480, 360},
         {0, 0, 1024, 768}},
        {"show all, wider design", {1024, 768}, {480, 320}, kResolutionShowAll, s, s, {480, 320},
         {0, 42.6667f, 1024, 682.6667f}},
        {"no border", {1024, 768}, {480, 320}, kResolutionNoBorder, 2.4f, 2.4f, {480, 320},
         {-64, 0, 1152, 768}},
        {"exact fit", {1024, 768}, {480, 320}, kResolutionExactFit, s, 2.4f, {480, 320},
         {0, 0, 1024, 768}},
        {"fixed height", {1136, 640}, {480, 320}, kResolutionFixedHeight, 2, 2, {568, 320},
         {0, 0, 1136, 640}},
        {"fixed width", {960, 640}, {480, 360}, kResolutionFixedWidth, 2, 2, {480, 320},
         {0, 0, 960, 640}},
    };
    // The checks read the director's window size, so the shared view and director are set up
    // first.
    testView();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGLView view(c.frame.width, c.frame.height);
        view.setDesignResolutionSize(c.design.width, c.design.height, c.policy);
        EXPECT_NEAR(view.getScaleX(), c.scaleX, kTolerance);
        EXPECT_NEAR(view.getScaleY(), c.scaleY, kTolerance);
        EXPECT_NEAR(view.getDesignResolutionSize().width, c.designAfter.width, kTolerance);
        EXPECT_NEAR(view.getDesignResolutionSize().height, c.designAfter.height, kTolerance);
        const CCRect& viewport = view.getViewPortRect();
        EXPECT_NEAR(viewport.origin.x, c.viewport.origin.x, kTolerance);
        EXPECT_NEAR(viewport.origin.y, c.viewport.origin.y, kTolerance);
        EXPECT_NEAR(viewport.size.width, c.viewport.size.width, kTolerance);
        EXPECT_NEAR(viewport.size.height, c.viewport.size.height, kTolerance);
        EXPECT_EQ(view.getResolutionPolicy(), c.policy);
        // The director's window size must follow the design size as the policy adjusted it.
        EXPECT_TRUE(CCDirector::sharedDirector()->getWinSize().equals(c.designAfter));
    }
}

// A zero width or height is refused whole, so both size and policy stay as the first call set
// them.
TEST(CCEGLViewProtocol, ZeroDesignSideChangesNothing) {
    testView();
    TestGLView view(1024, 768);
    view.setDesignResolutionSize(480, 360, kResolutionShowAll);
    view.setDesignResolutionSize(0, 320, kResolutionNoBorder);
    view.setDesignResolutionSize(480, 0, kResolutionNoBorder);
    EXPECT_TRUE(view.getDesignResolutionSize().equals(CCSize(480, 360)));
    EXPECT_EQ(view.getResolutionPolicy(), kResolutionShowAll);
}

// Show all sees the whole design from the origin. Under no border, scale 2.4 crops the width to
// 1024/2.4 ≈ 426.67 points, centred so the origin x is (480 − 426.67)/2 ≈ 26.67.
TEST(CCEGLViewProtocol, VisibleAreaIsCroppedOnlyUnderNoBorder) {
    testView();
    TestGLView view(1024, 768);
    view.setDesignResolutionSize(480, 320, kResolutionShowAll);
    EXPECT_TRUE(view.getVisibleSize().equals(CCSize(480, 320)));
    EXPECT_TRUE(view.getVisibleOrigin().equals(CCPointZero));

    view.setDesignResolutionSize(480, 320, kResolutionNoBorder);
    EXPECT_NEAR(view.getVisibleSize().width, 1024 / 2.4f, kTolerance);
    EXPECT_NEAR(view.getVisibleSize().height, 320, kTolerance);
    EXPECT_NEAR(view.getVisibleOrigin().x, (480 - 1024 / 2.4f) / 2, kTolerance);
    EXPECT_NEAR(view.getVisibleOrigin().y, 0, kTolerance);
}

// Points are scaled by s ≈ 2.1333, offset by the 42.67 viewport margin and truncated. So the
// scissor is x 10·s = 21.3 → 21, y 20·s + 42.67 = 85.3 → 85, width 100·s = 213.3 → 213 and height
// 50·s = 106.7 → 106.
TEST(CCEGLViewProtocol, ViewportAndScissorInPointsLandInTheDesignArea) {
    testView();
    TestGLView view(1024, 768);
    view.setDesignResolutionSize(480, 320, kResolutionShowAll);

    view.setViewPortInPoints(0, 0, 480, 320);
    GLint box[4] = {};
    glGetIntegerv(GL_VIEWPORT, box);
    EXPECT_EQ(box[0], 0);
    EXPECT_EQ(box[1], 42);  // 42.67 truncated
    EXPECT_EQ(box[2], 1024);
    EXPECT_EQ(box[3], 682);

    ccGLEnableScissorTest(true);
    EXPECT_TRUE(view.isScissorEnabled());
    view.setScissorInPoints(10, 20, 100, 50);
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[0], 21);
    EXPECT_EQ(box[1], 85);
    EXPECT_EQ(box[2], 213);
    EXPECT_EQ(box[3], 106);
    // Read back through the truncated pixel box: within one pixel's worth of points.
    const CCRect scissor = view.getScissorRect();
    // One pixel is 1/s ≈ 0.47 points, the most that truncating to a whole pixel can lose.
    const float pixel = 1 / view.getScaleX();
    EXPECT_NEAR(scissor.origin.x, 10, pixel);
    EXPECT_NEAR(scissor.origin.y, 20, pixel);
    EXPECT_NEAR(scissor.size.width, 100, pixel);
    EXPECT_NEAR(scissor.size.height, 50, pixel);
    ccGLEnableScissorTest(false);
    EXPECT_FALSE(view.isScissorEnabled());
}

// A null or empty name leaves the old name in place; a 60-character name is cut to 49 characters,
// leaving room for the terminator.
TEST(CCEGLViewProtocol, ViewNameIsCutToKeepItsTerminator) {
    TestGLView view(0, 0);
    view.setViewName("main");
    EXPECT_STREQ(view.getViewName(), "main");
    view.setViewName(nullptr);
    view.setViewName("");
    EXPECT_STREQ(view.getViewName(), "main");

    const std::string longName(60, 'n');
    view.setViewName(longName.c_str());
    EXPECT_EQ(std::strlen(view.getViewName()), 49u);
}
