/*
 * Tests how EAGLView turns SDL text, key and mouse events into calls on the CCIMEDelegate attached
 * through the IME. RecordingField writes each call into log and keeps each keyboard notification's
 * info. The fixture sets the 480x320 ShowAll design resolution before each case; afterwards it
 * resigns the first responder and restores 960x640 ExactFit. setIMEKeyboardState opens and closes
 * the keyboard, and SDL text input is active only while it is open. Cases cover composition as
 * marked text, did-show held back during a touch, and keyboard frames converted into design
 * points.
 */
#include "engine/core/CCIMEDelegate.h"
#include "engine/platform/sdl/CCEGLView.h"
#include "engine/platform/sdl/EAGLView.h"
#include "tests/engine/platform/PlatformTestView.h"
#include "tests/support/SdlEvents.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace engine2d;
using namespace engine2d::platform;

namespace {

using namespace testsupport;
using Log = std::vector<std::string>;

// A text field stand-in: always agrees to attach and detach, records what reaches it.
class RecordingField : public CCIMEDelegate {
public:
    // Always agrees, so attachWithIME never fails because of the delegate.
    bool canAttachWithIME() override { return true; }
    bool canDetachWithIME() override { return true; }
    void insertText(const char* text, int length) override {
        // Uses the given length, since text is not taken to end at a NUL.
        log.push_back("text " + std::string(text, static_cast<std::size_t>(length)));
    }
    void deleteBackward() override { log.push_back("delete"); }
    void keyboardWillShow(const CCIMEKeyboardNotificationInfo& info) override {
        notify("will show", info);
    }
    void keyboardDidShow(const CCIMEKeyboardNotificationInfo& info) override {
        notify("did show", info);
    }
    void keyboardWillHide(const CCIMEKeyboardNotificationInfo& info) override {
        notify("will hide", info);
    }
    void keyboardDidHide(const CCIMEKeyboardNotificationInfo& info) override {
        notify("did hide", info);
    }

    Log log;
    std::vector<CCIMEKeyboardNotificationInfo> infos;
    std::function<void()> onDidShow;

private:
    void notify(const std::string& what, const CCIMEKeyboardNotificationInfo& info) {
        log.push_back(what);
        infos.push_back(info);
        // The callback runs after "did show" is recorded, so anything it triggers appears later in
        // the log.
        if (what == "did show" && onDidShow) onDidShow();
    }
};

void expectNear(const CCRect& actual, const CCRect& expected, const std::string& what) {
    // Allows for float rounding in derived frames such as 182.25 points.
    const float tolerance = 1e-3f;
    EXPECT_NEAR(actual.origin.x, expected.origin.x, tolerance) << what;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, tolerance) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, tolerance) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, tolerance) << what;
}

class TextInput : public ::testing::Test {
protected:
    void SetUp() override {
        view = &testView();
        windowId = SDL_GetWindowID(view->window());
        // The phone's design on its 960x640 surface: one design point is two pixels.
        CCEGLView::sharedOpenGLView()->setDesignResolutionSize(480, 320, kResolutionShowAll);
    }
    // Resigning stops the field attached in this case from receiving events in the next one.
    void TearDown() override {
        view->resignFirstResponder();
        CCEGLView::sharedOpenGLView()->setDesignResolutionSize(960, 640, kResolutionExactFit);
    }

    // What a text field does when it is tapped.
    void attachAndOpen() {
        ASSERT_TRUE(field.attachWithIME());
        CCEGLView::sharedOpenGLView()->setIMEKeyboardState(true);
        // Cleared after opening so the cases see only what follows "will show" and "did show".
        field.log.clear();
        field.infos.clear();
    }

    EAGLView* view = nullptr;
    Uint32 windowId = 0;
    RecordingField field;
};

}  // namespace

TEST_F(TextInput, TypedTextAndReturnReachTheAttachedFieldWhileTheKeyboardIsShown) {
    ASSERT_TRUE(field.attachWithIME());
    // Text input stays off after attaching; only opening the keyboard turns it on.
    EXPECT_FALSE(SDL_IsTextInputActive());  // stopped until a field asks
    CCEGLView::sharedOpenGLView()->setIMEKeyboardState(true);
    EXPECT_TRUE(SDL_IsTextInputActive());
    EXPECT_TRUE(view->isKeyboardShown());

    SDL_Event events[] = {textInput(windowId, "Bo"), keyDown(windowId, SDLK_RETURN)};
    // Events go through SDL's queue and are polled back, as the application's pump hands them to
    // the view.
    for (SDL_Event& event : events) ASSERT_EQ(SDL_PushEvent(&event), 1);
    SDL_Event event;
    while (SDL_PollEvent(&event)) view->handleEvent(event);

    CCEGLView::sharedOpenGLView()->setIMEKeyboardState(false);
    EXPECT_FALSE(SDL_IsTextInputActive());
    EXPECT_FALSE(view->isKeyboardShown());
    EXPECT_EQ(field.log,
              (Log{"will show", "did show", "text Bo", "text \n", "will hide", "did hide"}));
}

TEST_F(TextInput, EditingKeysDeleteAndInsertLineFeeds) {
    attachAndOpen();
    // Backspace becomes a delete and keypad enter a line feed; text with window id 0 is still
    // taken.
    EXPECT_TRUE(view->handleEvent(keyDown(windowId, SDLK_BACKSPACE)));
    EXPECT_TRUE(view->handleEvent(keyDown(windowId, SDLK_KP_ENTER)));
    EXPECT_TRUE(view->handleEvent(textInput(0, "\xE4\xB8\xAD")));  // no focus window given
    // Returns false: letter keys are left unhandled because their characters arrive as text
    // events.
    EXPECT_FALSE(view->handleEvent(keyDown(windowId, SDLK_a)));    // letters come as text
    EXPECT_EQ(field.log, (Log{"delete", "text \n", "text \xE4\xB8\xAD"}));
}

TEST_F(TextInput, KeysAndTextAreIgnoredWhileTheKeyboardIsClosedOrForAnotherWindow) {
    ASSERT_TRUE(field.attachWithIME());
    const SDL_Event ignored[] = {textInput(windowId, "a"), textEditing(windowId, "b"),
                                 keyDown(windowId, SDLK_BACKSPACE), keyDown(windowId, SDLK_RETURN)};
    // Before the keyboard opens, every one of these events is refused.
    for (const SDL_Event& event : ignored) EXPECT_FALSE(view->handleEvent(event));

    CCEGLView::sharedOpenGLView()->setIMEKeyboardState(true);
    field.log.clear();
    // A window id that is not the view's is refused even while the keyboard is open, and nothing
    // is logged or marked.
    EXPECT_FALSE(view->handleEvent(textInput(windowId + 100, "a")));
    EXPECT_FALSE(view->handleEvent(keyDown(windowId + 100, SDLK_BACKSPACE)));
    EXPECT_TRUE(field.log.empty());
    EXPECT_TRUE(view->markedText().empty());
}

TEST_F(TextInput, CompositionIsMarkedTextUntilTheCommittedTextReplacesIt) {
    attachAndOpen();
    // Each editing event replaces the marked text, and nothing reaches the field until the text is
    // committed.
    EXPECT_TRUE(view->handleEvent(textEditing(windowId, "zh")));
    EXPECT_TRUE(view->handleEvent(textEditing(windowId, "zhong")));
    EXPECT_EQ(view->markedText(), "zhong");
    EXPECT_TRUE(field.log.empty());

    // Committed text reaches the field and clears the mark.
    view->handleEvent(textInput(windowId, "\xE4\xB8\xAD"));
    EXPECT_TRUE(view->markedText().empty());
    view->handleEvent(textEditing(windowId, "w"));
    view->handleEvent(textEditing(windowId, ""));  // composition given up
    view->handleEvent(textEditing(windowId, "x"));
    // Backspace while "x" is being composed drops the composition and still sends a delete, the
    // only delete in the log.
    view->handleEvent(keyDown(windowId, SDLK_BACKSPACE));  // drops it too
    EXPECT_TRUE(view->markedText().empty());
    EXPECT_EQ(field.log, (Log{"text \xE4\xB8\xAD", "delete"}));
}

TEST_F(TextInput, UnmarkTextCommitsTheCompositionOnceAndClosingTheKeyboardCommitsIt) {
    attachAndOpen();
    view->setMarkedText("ab");
    // The first unmark commits "ab" as text; the second finds no mark and sends nothing.
    view->unmarkText();
    view->unmarkText();
    view->handleEvent(textEditing(windowId, "cd"));
    // Closing commits the open composition "cd" before "will hide".
    CCEGLView::sharedOpenGLView()->setIMEKeyboardState(false);
    EXPECT_EQ(field.log, (Log{"text ab", "text cd", "will hide", "did hide"}));

    // A new keyboard starts without a composition.
    view->setMarkedText("stale");
    CCEGLView::sharedOpenGLView()->setIMEKeyboardState(true);
    EXPECT_TRUE(view->markedText().empty());
}

// With a mouse button held, "will show" comes at once, but "did show" and the shown state wait for
// the button to come up; text typed meanwhile is still delivered.
TEST_F(TextInput, DidShowWaitsForTheTouchInProgressToEnd) {
    ASSERT_TRUE(field.attachWithIME());
    view->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, windowId, 10, 10));
    CCEGLView::sharedOpenGLView()->setIMEKeyboardState(true);
    EXPECT_EQ(field.log, (Log{"will show"}));
    EXPECT_FALSE(view->isKeyboardShown());
    EXPECT_TRUE(view->handleEvent(textInput(windowId, "a")));  // typing works meanwhile

    view->handleEvent(mouseButton(SDL_MOUSEBUTTONUP, windowId, 10, 10));
    EXPECT_EQ(field.log, (Log{"will show", "text a", "did show"}));
    EXPECT_TRUE(view->isKeyboardShown());
}

TEST_F(TextInput, KeyboardFramesArriveInDesignPointsAlongTheBottomEdge) {
    struct Case {
        float designWidth, designHeight;
        CCResolutionPolicy policy;
        CCRect showBegin, showEnd, hideBegin, hideEnd;
        float caretY;
    };
    // Phone surface 960x640 pixels, 480x320 points, keyboard 162 points deep.
    const Case cases[] = {
        {480, 320, kResolutionShowAll, {0, -162, 480, 162}, {0, 0, 480, 162},
         {0, 0, 480, 162}, {0, -162, 480, 162}, 146},
        // Scale 16/9: the keyboard's 324 pixels are 182.25 design points.
        {480, 360, kResolutionShowAll, {0, -182.25f, 540, 182.25f}, {0, 0, 540, 182.25f},
         {0, 0, 540, 182.25f}, {0, -182.25f, 540, 182.25f}, 125.75f},
        // Scale 2 with the viewport 40 pixels below the surface: both frames grow by those
        // pixels and only the begin frame moves down by them.
        {480, 360, kResolutionNoBorder, {0, -182, 480, 182}, {0, 0, 480, 182},
         {0, -20, 480, 182}, {0, -162, 480, 182}, 126},
    };
    for (const Case& c : cases) {
        CCEGLView::sharedOpenGLView()->setDesignResolutionSize(c.designWidth, c.designHeight,
                                                                c.policy);
        field.infos.clear();
        CCEGLView::sharedOpenGLView()->setIMEKeyboardState(true);
        const CCRect caret = view->caretRect();
        CCEGLView::sharedOpenGLView()->setIMEKeyboardState(false);

        const std::string what = "policy " + std::to_string(c.policy) + " design height " +
                                 std::to_string(c.designHeight);
        // Four notes per open and close: will show, did show, will hide, did hide; the first two
        // use the show frames.
        ASSERT_EQ(field.infos.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            const bool showing = i < 2;
            const CCIMEKeyboardNotificationInfo& info = field.infos[i];
            const std::string note = what + ", note " + std::to_string(i);
            expectNear(info.begin, showing ? c.showBegin : c.hideBegin, note);
            expectNear(info.end, showing ? c.showEnd : c.hideEnd, note);
            EXPECT_FLOAT_EQ(info.duration, 0.25f);
        }
        // While open, the caret is a zero-height line as wide as the keyboard's end frame at
        // caretY; after closing it is CCRectZero.
        expectNear(caret, CCRect(0, c.caretY, c.showEnd.size.width, 0), what);
        EXPECT_TRUE(view->caretRect().equals(CCRectZero));
    }
}

TEST_F(TextInput, FieldClosingTheKeyboardWhenItShowsLeavesTouchesFlowing) {
    ASSERT_TRUE(field.attachWithIME());
    // Closes the keyboard from inside its own did-show notification.
    field.onDidShow = [] { CCEGLView::sharedOpenGLView()->setIMEKeyboardState(false); };
    CCEGLView::sharedOpenGLView()->setIMEKeyboardState(true);

    // The nested close still produces a full hide sequence after "did show", and the view ends not
    // first responder with a zero caret.
    EXPECT_EQ(field.log, (Log{"will show", "did show", "will hide", "did hide"}));
    EXPECT_FALSE(view->isKeyboardShown());
    EXPECT_FALSE(view->isFirstResponder());
    EXPECT_TRUE(view->caretRect().equals(CCRectZero));
}
