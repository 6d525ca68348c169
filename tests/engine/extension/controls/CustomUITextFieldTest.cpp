/*
 * Tests CustomUITextField on the SDL platform view. Its text and editing rectangles are inset by
 * five design points, converted to view points. A touch, removal from the view and closing the IME
 * each take the keyboard from it. Each test starts with the fixture's phone design and a
 * CountingTouchDelegate installed on the shared GL view, so a test can tell whether a touch
 * reached the engine. TearDown cancels touches 1 and 2, resigns the first responder and puts the
 * 960 x 640 exact-fit design back, so no touch, keyboard or design is left over for the next test.
 */
#include "engine/base/CCSet.h"
#include "engine/core/EGLTouchDelegate.h"
#include "engine/extension/controls/CustomUITextField.h"
#include "engine/platform/sdl/CCEGLView.h"
#include "engine/platform/sdl/EAGLView.h"
#include "tests/engine/platform/PlatformTestView.h"
#include "tests/support/GLTestContext.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace engine2d;
using namespace engine2d::extension;
using engine2d::platform::EAGLView;
using engine2d::platform::UITextField;

namespace {

// Counts the touches that reach the engine.
class CountingTouchDelegate : public EGLTouchDelegate {
public:
    // Each handler adds the number of touches in the set, not the number of calls, so one call
    // carrying two touches counts two.
    void touchesBegan(CCSet* set, CCEvent*) override { began += static_cast<int>(set->count()); }
    void touchesMoved(CCSet* set, CCEvent*) override { moved += static_cast<int>(set->count()); }
    void touchesEnded(CCSet* set, CCEvent*) override { ended += static_cast<int>(set->count()); }
    void touchesCancelled(CCSet*, CCEvent*) override {}

    int began = 0;
    int moved = 0;
    int ended = 0;
};

// The phone's platform view (960 x 640 pixels, 480 x 320 points: content scale 2) with the
// phone's design (480 x 320 on the whole surface: two pixels a design point). The other tests of
// this program draw with the shared GL test context: it stays the current one, so the engine's GL
// caches keep serving it.
class CustomUITextFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::GLTestContext::shared();
        // The window and context that are current after shared() are saved here and made current
        // again after testView(), whatever that call leaves current.
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        SDL_GLContext context = SDL_GL_GetCurrentContext();
        view = &testsupport::testView();
        SDL_GL_MakeCurrent(window, context);
        CCEGLView::sharedOpenGLView()->setDesignResolutionSize(480, 320, kResolutionShowAll);
        CCEGLView::sharedOpenGLView()->setTouchDelegate(&touches);
    }
    void TearDown() override {
        // Touch ids 1 and 2 are the ones the tests use; cancelling them ends any touch a failed
        // test left open, and the delegate counts no cancels.
        view->touchesCancelled({{1, 0, 0}, {2, 0, 0}});
        view->resignFirstResponder();
        CCEGLView::sharedOpenGLView()->setTouchDelegate(nullptr);
        CCEGLView::sharedOpenGLView()->setDesignResolutionSize(960, 640, kResolutionExactFit);
    }

    EAGLView* view = nullptr;
    CountingTouchDelegate touches;
};

}  // namespace

TEST_F(CustomUITextFieldTest, TextSitsFiveDesignPointsInsideTheBounds) {
    CustomUITextField field(CCRect(40, 30, 200, 40));
    const CCRect bounds = field.bounds();
    // bounds() drops the frame origin (40, 30) and keeps only the 200 x 40 size.
    EXPECT_TRUE(bounds.equals(CCRect(0, 0, 200, 40)));
    // Five design points are ten pixels, five view points.
    const CCRect text = field.textRectForBounds(bounds);
    // 200 x 40 bounds less five view points on each side give origin (5, 5) and size 190 x 30.
    EXPECT_FLOAT_EQ(text.origin.x, 5);
    EXPECT_FLOAT_EQ(text.origin.y, 5);
    EXPECT_FLOAT_EQ(text.size.width, 190);
    EXPECT_FLOAT_EQ(text.size.height, 30);
    // The editing rectangle is inset from the rectangle passed in, not from bounds(): (10, 10,
    // 100, 20) gives x 10 + 5 = 15 and height 20 - 2 * 5 = 10.
    const CCRect editing = field.editingRectForBounds(CCRect(10, 10, 100, 20));
    EXPECT_FLOAT_EQ(editing.origin.x, 15);
    EXPECT_FLOAT_EQ(editing.size.height, 10);

    // A design as large as the surface: five design points are five pixels, 2.5 view points.
    CCEGLView::sharedOpenGLView()->setDesignResolutionSize(960, 640, kResolutionExactFit);
    EXPECT_FLOAT_EQ(field.textRectForBounds(bounds).origin.x, 2.5f);

    // A plain UITextField applies no inset.
    UITextField plain(CCRect(0, 0, 50, 20));
    EXPECT_FLOAT_EQ(plain.textRectForBounds(plain.bounds()).origin.x, 0);
    EXPECT_TRUE(field.isKindOfClass("CustomUITextField"));
    EXPECT_TRUE(field.isKindOfClass("UITextField"));
    EXPECT_FALSE(plain.isKindOfClass("CustomUITextField"));
}

TEST_F(CustomUITextFieldTest, ATouchWhileTheKeyboardIsShownOnlyTakesTheKeyboardFromTheField) {
    CustomUITextField field(CCRect(40, 30, 200, 40));
    // becomeFirstResponder fails until the field is a subview of the view.
    EXPECT_FALSE(field.becomeFirstResponder());  // not on a view yet
    view->addSubview(&field);
    ASSERT_TRUE(field.becomeFirstResponder());
    EXPECT_TRUE(view->isKeyboardShown());
    EXPECT_TRUE(SDL_IsTextInputActive());

    // Touch 1 begins while the field holds the keyboard: the field resigns, the keyboard hides and
    // SDL text input stops, and neither its begin nor its end reaches the delegate, which is why
    // ended counts only touch 2 below.
    view->touchesBegan({{1, 100, 100}});
    EXPECT_FALSE(field.isFirstResponder());
    EXPECT_FALSE(view->isKeyboardShown());
    EXPECT_FALSE(SDL_IsTextInputActive());
    view->touchesMoved({{1, 110, 100}});
    view->touchesEnded({{1, 110, 100}});
    EXPECT_EQ(touches.began, 0);  // the touch that took the keyboard away is not the engine's

    view->touchesBegan({{2, 100, 100}});  // the next one is
    view->touchesEnded({{2, 100, 100}});
    EXPECT_EQ(touches.began, 1);
    EXPECT_EQ(touches.ended, 1);
}

TEST_F(CustomUITextFieldTest, OnlyAnEditBoxFieldGivesTheKeyboardUpToATouch) {
    UITextField plain(CCRect(0, 0, 50, 20));
    CustomUITextField idle(CCRect(0, 40, 50, 20));
    view->addSubview(&plain);
    view->addSubview(&idle);
    ASSERT_TRUE(plain.becomeFirstResponder());
    ASSERT_TRUE(view->isKeyboardShown());

    // While a plain UITextField holds the keyboard, a touch leaves the keyboard in place, yet that
    // touch still does not reach the delegate.
    view->touchesBegan({{1, 100, 100}});
    view->touchesEnded({{1, 100, 100}});
    EXPECT_TRUE(plain.isFirstResponder());
    EXPECT_TRUE(view->isKeyboardShown());
    EXPECT_EQ(touches.began, 0);
    EXPECT_EQ(view->subviews().size(), 2u);
}

TEST_F(CustomUITextFieldTest, AFieldLeavingItsViewGivesTheKeyboardUp) {
    auto field = std::make_unique<CustomUITextField>(CCRect(40, 30, 200, 40));
    view->addSubview(field.get());
    view->addSubview(field.get());  // once only
    ASSERT_EQ(view->subviews().size(), 1u);
    ASSERT_TRUE(field->becomeFirstResponder());
    // Removing the first responder from its view hides the keyboard and clears both the view's
    // subview list and the field's superview.
    field->removeFromSuperview();
    EXPECT_FALSE(view->isKeyboardShown());
    EXPECT_TRUE(view->subviews().empty());
    EXPECT_EQ(field->superview(), nullptr);

    view->addSubview(field.get());
    ASSERT_TRUE(field->becomeFirstResponder());
    // Destroying a field that holds the keyboard also hides the keyboard and takes the field out
    // of the view's subviews.
    field.reset();
    EXPECT_FALSE(view->isKeyboardShown());
    EXPECT_TRUE(view->subviews().empty());
}

TEST_F(CustomUITextFieldTest, TheKeyboardClosedByTheViewLeavesNoFieldHoldingIt) {
    CustomUITextField first(CCRect(0, 0, 50, 20));
    CustomUITextField second(CCRect(0, 40, 50, 20));
    view->addSubview(&first);
    view->addSubview(&second);
    ASSERT_TRUE(first.becomeFirstResponder());
    ASSERT_TRUE(second.becomeFirstResponder());  // takes it over
    EXPECT_FALSE(first.isFirstResponder());
    EXPECT_TRUE(view->isKeyboardShown());

    // Closing the IME through the shared GL view, not through the field, still clears the field's
    // first-responder state.
    CCEGLView::sharedOpenGLView()->setIMEKeyboardState(false);
    EXPECT_FALSE(second.isFirstResponder());
    EXPECT_FALSE(view->isKeyboardShown());
}
