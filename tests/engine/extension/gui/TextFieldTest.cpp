/*
 * Runs UITextField through SDL's keyboard path. A tap attaches the field to the input method, SDL
 * text and key events go through the platform view's handleEvent, and KeyboardListener logs the
 * field's attach, detach, insert and delete events. The field's renderer raises a flag when one of
 * these happens, and the layer's update during frame() reports it and clears it, so each event
 * reaches listeners at most once a frame. One view is shared by every test and becomes first
 * responder on attach, so TearDown gives the keyboard back before the next test.
 */
#include "engine/core/CCIMEDispatcher.h"
#include "engine/extension/gui/UICCTextField.h"
#include "engine/extension/gui/UITextField.h"
#include "engine/platform/sdl/CCES2Renderer.h"
#include "engine/platform/sdl/DeviceProfile.h"
#include "engine/platform/sdl/EAGLView.h"
#include "tests/engine/extension/gui/WidgetPictures.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

using namespace engine2d;
using namespace engine2d::extension;
using engine2d::platform::CCES2Renderer;
using engine2d::platform::DeviceProfile;
using engine2d::platform::EAGLView;
using namespace widgettest;

namespace {

// The program's platform view, which takes SDL's keyboard events, made once. The director keeps
// drawing into the offscreen test context, which stays current.
EAGLView& platformView() {
    // The lambda runs once, on first use, and later tests reuse its view.
    static EAGLView* view = [] {
        // A view the program has already made is reused.
        if (EAGLView* shared = EAGLView::sharedEGLView()) return shared;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        SDL_GLContext context = SDL_GL_GetCurrentContext();
        EAGLView* made = EAGLView::viewWithProfile(*DeviceProfile::named("phone"), 1.0f,
                                                   EAGLView::kEAGLColorFormatRGBA8, CCES2Renderer::kDepthComponent16);
        // Making the view can change the current GL context. Restoring the window and context
        // saved above keeps the director drawing into the test context.
        SDL_GL_MakeCurrent(window, context);
        return made;
    }();
    return *view;
}

// Logs "<event>" for each of the four keyboard events, then runs the test's reaction.
class KeyboardListener : public CCObject {
public:
    explicit KeyboardListener(Log* log) : log_(log) {}
    // Registers one handler on this object for each of the field's four keyboard events.
    void listenTo(UITextField* field) {
        field->addAttachWithIMEEvent(this, menuSelector(&KeyboardListener::attached));
        field->addDetachWithIMEEvent(this, menuSelector(&KeyboardListener::detached));
        field->addInsertTextEvent(this, menuSelector(&KeyboardListener::inserted));
        field->addDeleteBackwardEvent(this, menuSelector(&KeyboardListener::deleted));
    }
    void attached(CCObject* sender) { handle(sender, "attach"); }
    void detached(CCObject* sender) { handle(sender, "detach"); }
    void inserted(CCObject* sender) { handle(sender, "insert"); }
    void deleted(CCObject* sender) { handle(sender, "delete"); }

    std::function<void(UITextField*)> onEvent;

private:
    void handle(CCObject* sender, const char* event) {
        log_->push_back(event);
        // onEvent runs after the log line, so a listener that ends the field still leaves its
        // event in the log.
        if (onEvent) onEvent(static_cast<UITextField*>(sender));
    }
    Log* log_;
};

class TextFieldTest : public UIStage {
protected:
    void SetUp() override {
        UIStage::SetUp();
        view = &platformView();
        // With updates scheduled, each frame() runs the layer's update, which delivers the flagged
        // keyboard events.
        layer->scheduleUpdate();
        field = UITextField::create();
        field->setName("field");
        field->setPosition(CCPoint(240, 160));
        field->setTouchEnabled(true);
        keyboard.listenTo(field);
        listener.listenTo(field);
        layer->getRootWidget()->addChild(field);
    }

    void TearDown() override {
        // Without this, an open keyboard on the shared view would carry into the next test.
        view->resignFirstResponder();
        UIStage::TearDown();
    }

    // Queues the events in SDL and lets the view take them, as the application's event pump does.
    void inject(std::initializer_list<SDL_Event> events) {
        // SDL_PushEvent returns 1 once the event is queued. The loop then empties the whole queue,
        // so the view handles the events in the order given.
        for (SDL_Event event : events) ASSERT_EQ(SDL_PushEvent(&event), 1);
        SDL_Event event;
        while (SDL_PollEvent(&event)) view->handleEvent(event);
    }

    SDL_Event typed(const char* text) const {
        SDL_Event event{};
        event.text.type = SDL_TEXTINPUT;
        event.text.windowID = SDL_GetWindowID(view->window());
        // The event is zeroed first, and copying at most one byte less than the buffer leaves its
        // last byte 0, so long text is cut but still terminated.
        std::strncpy(event.text.text, text, sizeof event.text.text - 1);
        return event;
    }

    SDL_Event key(SDL_Keycode code) const {
        SDL_Event event{};
        event.key.type = SDL_KEYDOWN;
        event.key.windowID = SDL_GetWindowID(view->window());
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = code;
        return event;
    }

    // What the field's label shows (the input, its mask or the placeholder).
    const char* shown() const { return field->getTextFieldRenderer()->CCLabelTTF::getString(); }

    // Leaves the field attached, with its attach event already delivered and the log emptied, so a
    // test sees only its own events.
    void attach() {
        tap(CCPoint(240, 160));
        ASSERT_TRUE(view->isFirstResponder());
        frame();
        takeLog();
    }

    EAGLView* view = nullptr;
    UITextField* field = nullptr;  // held by the layer's tree
    // Writes into the same log as the stage's push and release listener, so both kinds of line
    // interleave in order.
    KeyboardListener keyboard{&log};
};

}  // namespace

TEST_F(TextFieldTest, ATouchOpensTheKeyboardAndTheEventIsReportedInTheNextFrame) {
    EXPECT_EQ(field->getWidgetClass(), kUIWidgetClassTextField);
    EXPECT_TRUE(field->isUpdateEnabled());
    // The placeholder shows while the field is empty.
    EXPECT_STREQ(shown(), "input words here");
    EXPECT_STREQ(field->getTextFieldRenderer()->getFontName(), "Thonburi");

    tap(CCPoint(240, 160));
    EXPECT_TRUE(view->isFirstResponder());
    EXPECT_TRUE(SDL_IsTextInputActive());
    // The attach flag is up right after the tap, yet only the press and lift are logged.
    EXPECT_TRUE(field->getTextFieldRenderer()->getAttachWithIME());
    EXPECT_EQ(takeLog(), (Log{"field push", "field release"}));
    frame();
    EXPECT_FALSE(field->getTextFieldRenderer()->getAttachWithIME());
    EXPECT_EQ(takeLog(), (Log{"attach"}));
    frame();
    // The second frame reports nothing because the first one cleared the flag.
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(TextFieldTest, TypedTextFillsTheFieldAndReturnClosesTheKeyboard) {
    attach();
    // "Bo" and "b" make "Bob", and the backspace takes off the last letter.
    inject({typed("Bo"), typed("b"), key(SDLK_BACKSPACE)});
    EXPECT_STREQ(field->getStringValue(), "Bo");
    frame();
    EXPECT_EQ(takeLog(), (Log{"insert", "delete"}));  // each at most once a frame

    inject({key(SDLK_RETURN)});
    // Return gives up first responder and raises the detach flag; it inserts nothing, so the
    // insert flag stays down.
    EXPECT_FALSE(view->isFirstResponder());
    EXPECT_TRUE(field->getTextFieldRenderer()->getDetachWithIME());
    EXPECT_FALSE(field->getTextFieldRenderer()->getInsertText());
    frame();
    EXPECT_EQ(takeLog(), (Log{"detach"}));
    EXPECT_STREQ(field->getStringValue(), "Bo");
}

TEST_F(TextFieldTest, TheMaximumLengthRefusesFurtherCharactersButReportsThem) {
    // The limit is set before attaching, so it applies to all the typing below.
    field->setMaxLengthEnabled(true);
    field->setMaxLength(5);
    attach();
    inject({typed("abcde")});
    frame();
    takeLog();
    // The sixth character is refused, yet the insert flag is raised and reported in the next
    // frame.
    inject({typed("f")});
    EXPECT_STREQ(field->getStringValue(), "abcde");
    EXPECT_TRUE(field->getTextFieldRenderer()->getInsertText());
    frame();
    EXPECT_EQ(takeLog(), (Log{"insert"}));
    EXPECT_FALSE(field->getTextFieldRenderer()->getInsertText());
}

TEST_F(TextFieldTest, LongTypedTextIsCutAtACharacterAtTheMaximumLength) {
    field->setMaxLengthEnabled(true);
    field->setMaxLength(5);
    attach();
    // Each row gives the start text, the typed text and what is kept. The limit counts characters,
    // not bytes: "ab" plus three two-byte letters is 5 characters in 8 bytes. A character is kept
    // whole or not at all.
    const struct {
        const char* start;
        const char* typed;
        const char* expected;
    } cases[] = {
        {"ab", "cdefgh", "abcde"},
        {"ab", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "ab\xC3\xA9\xC3\xA9\xC3\xA9"},  // four two-byte letters
        {"", "\xE2\x82\xAC" "abcdef", "\xE2\x82\xAC" "abcd"},
        {"abcd", "xy\n", "abcdx"},  // cut before the line feed, which still closes the keyboard
    };
    // Each row sets its start text and attaches again, because the last row's line feed closes the
    // keyboard.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        field->setText(c.start);
        ASSERT_TRUE(field->getTextFieldRenderer()->attachWithIME());
        inject({typed(c.typed)});
        EXPECT_STREQ(field->getStringValue(), c.expected);
    }
    // The last row's line feed left the keyboard closed.
    EXPECT_FALSE(view->isFirstResponder());
}

TEST_F(TextFieldTest, APasswordFieldShowsItsMaskOneCharacterPerByte) {
    field->setPasswordEnabled(true);
    field->setPasswordStyleText("#");
    // Each of these is refused and "#" stays: more than one character, a space, an empty text, the
    // byte 0x7F and a two-byte sequence.
    for (const char* refused : {"**", " ", "", "\x7F", "\xC3\xA9"}) field->setPasswordStyleText(refused);
    field->setPasswordStyleText(nullptr);
    EXPECT_STREQ(field->getTextFieldRenderer()->getPasswordStyleText(), "#");
    attach();

    inject({typed("abc")});
    EXPECT_STREQ(field->getStringValue(), "abc");
    EXPECT_STREQ(shown(), "###");
    // A two-byte character adds two marks: 3 + 2 = 5.
    inject({typed("\xC3\xA9")});
    EXPECT_STREQ(shown(), "#####");
    // Each backspace takes a whole character. The first removes both bytes of the last character
    // and the second removes "c", leaving 2 bytes and 2 marks.
    inject({key(SDLK_BACKSPACE), key(SDLK_BACKSPACE)});
    EXPECT_STREQ(shown(), "##");
    inject({key(SDLK_BACKSPACE), key(SDLK_BACKSPACE)});
    // The field is empty again, so the placeholder shows instead of a mask.
    EXPECT_STREQ(shown(), "input words here");

    field->setText("plain");
    EXPECT_STREQ(shown(), "plain");  // until the next key
    // The next input masks the whole 6-byte "plain!".
    inject({typed("!")});
    EXPECT_STREQ(shown(), "######");
}

TEST_F(TextFieldTest, DetachingClosesTheKeyboard) {
    attach();
    field->detachWithIME();
    EXPECT_FALSE(view->isFirstResponder());
    frame();
    EXPECT_EQ(takeLog(), (Log{"detach"}));
    // A detached field takes no typed text.
    inject({typed("x")});
    EXPECT_STREQ(field->getStringValue(), "");
}

TEST_F(TextFieldTest, ATouchSizeGivesTheFieldItsOwnArea) {
    // Centred on (240, 160), the 100 by 40 area spans x 190 to 290 and y 140 to 180.
    field->setTouchSize(CCSize(100, 40));
    EXPECT_TRUE(field->hitTest(CCPoint(240, 160)));
    EXPECT_TRUE(field->hitTest(CCPoint(289, 179)));
    EXPECT_FALSE(field->hitTest(CCPoint(292, 160)));
    EXPECT_FALSE(field->hitTest(CCPoint(240, 182)));
    // With anchor (0, 0) the area starts at the position: x 240 to 340 and y 160 to 200.
    field->setAnchorPoint(CCPointZero);
    EXPECT_TRUE(field->hitTest(CCPoint(338, 198)));
    EXPECT_FALSE(field->hitTest(CCPoint(238, 160)));
    field->setVisible(false);
    EXPECT_FALSE(field->hitTest(CCPoint(250, 170)));
}

TEST_F(TextFieldTest, AListenerMayDestroyTheField) {
    keyboard.onEvent = [](UITextField* sender) { sender->removeFromParentAndCleanup(true); };
    attach();  // the attach listener ends the field
    EXPECT_EQ(layer->getRootWidget()->getChildren()->count(), 0u);
    EXPECT_FALSE(view->isFirstResponder());  // the field gave the keyboard back as it ended
    // A further frame runs the layer's update with the field already gone.
    frame();
}

TEST_F(TextFieldTest, DrawsItsText) {
    field->setPosition(CCPoint(32, 32));
    field->setText("\xE2\x96\x88");  // a full block
    field->setColor(CCColor3B{0, 255, 0});
    frame();
    const Pixel centre = testsupport::GLTestContext::shared().readPixel(32, 32);
    // Green is high and red low, matching the colour set above, and the far corner stays black.
    EXPECT_GT(centre[1], 200);
    EXPECT_LT(centre[0], 50);
    EXPECT_TRUE(pixelIs(2, 2, kBlackPixel));
}
