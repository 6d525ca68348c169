#include "engine/core/CCDirector.h"
#include "engine/core/CCIMEDispatcher.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTextFieldTTF.h"
#include "engine/platform/sdl/CCEGLView.h"
#include "engine/platform/sdl/EAGLView.h"
#include "tests/engine/platform/PlatformTestView.h"
#include "tests/support/SdlEvents.h"
#include "tests/support/DirectorStage.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>

using namespace engine2d;
using namespace engine2d::platform;

// A text field in a running scene, typed into through SDL events handed to the platform view,
// as the application's event pump does.

namespace {

using namespace testsupport;

class TextFieldInput : public testsupport::DirectorStage {
protected:
    void SetUp() override {
        view = &testView();
        windowId = SDL_GetWindowID(view->window());
        DirectorStage::SetUp();

        field = CCTextFieldTTF::textFieldWithPlaceHolder("your name", "", 20);
        ASSERT_NE(field, nullptr);
        field->setPosition(CCPoint(240, 160));
        CCScene* scene = CCScene::create();
        scene->addChild(field);
        show(scene);
        ASSERT_TRUE(field->isRunning());
    }

    void TearDown() override {
        view->resignFirstResponder();
        DirectorStage::TearDown();
        CCEGLView::sharedOpenGLView()->setDesignResolutionSize(960, 640, kResolutionExactFit);
    }

    // The platform view at 480 x 320 points instead of the offscreen test context.
    void setUpWindow() override {
        if (director->getOpenGLView() == nullptr) director->setOpenGLView(CCEGLView::sharedOpenGLView());
        CCEGLView::sharedOpenGLView()->setDesignResolutionSize(480, 320, kResolutionShowAll);
    }

    // Queues the events in SDL and lets the view take them as the event pump would.
    void inject(std::initializer_list<SDL_Event> events) {
        for (SDL_Event event : events) ASSERT_EQ(SDL_PushEvent(&event), 1);
        SDL_Event event;
        while (SDL_PollEvent(&event)) view->handleEvent(event);
    }

    EAGLView* view = nullptr;
    Uint32 windowId = 0;
    CCTextFieldTTF* field = nullptr;  // held by the running scene
};

}  // namespace

TEST_F(TextFieldInput, TypedLettersFillTheFieldAndReturnClosesTheKeyboard) {
    EXPECT_FALSE(SDL_IsTextInputActive());
    ASSERT_TRUE(field->attachWithIME());
    EXPECT_TRUE(view->isFirstResponder());
    EXPECT_TRUE(view->isKeyboardShown());
    EXPECT_TRUE(SDL_IsTextInputActive());

    inject({textInput(windowId, "B"), textInput(windowId, "o"), keyDown(windowId, SDLK_RETURN)});
    frame();

    EXPECT_STREQ(field->getString(), "Bo");
    EXPECT_EQ(field->getCharCount(), 2);
    EXPECT_STREQ(field->CCLabelTTF::getString(), "Bo");
    EXPECT_FALSE(view->isKeyboardShown());
    EXPECT_FALSE(view->isFirstResponder());
    EXPECT_FALSE(SDL_IsTextInputActive());

    // Detached: neither the view nor the dispatcher hands it text any more.
    inject({textInput(windowId, "x")});
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText("y", 1);
    EXPECT_STREQ(field->getString(), "Bo");
}

TEST_F(TextFieldInput, BackspaceDeletesTheLastCharacterTyped) {
    ASSERT_TRUE(field->attachWithIME());
    inject({textInput(windowId, "a\xC3\xA9"), keyDown(windowId, SDLK_BACKSPACE)});
    EXPECT_STREQ(field->getString(), "a");
    inject({keyDown(windowId, SDLK_BACKSPACE), keyDown(windowId, SDLK_BACKSPACE)});
    EXPECT_STREQ(field->getString(), "");
    EXPECT_STREQ(field->CCLabelTTF::getString(), "your name");
    EXPECT_TRUE(view->isKeyboardShown());
}

TEST_F(TextFieldInput, RemovingTheAttachedFieldClosesTheKeyboard) {
    ASSERT_TRUE(field->attachWithIME());
    ASSERT_TRUE(view->isKeyboardShown());
    show(CCScene::create());  // the old scene and its field go at this frame
    field = nullptr;
    EXPECT_FALSE(view->isKeyboardShown());
    EXPECT_FALSE(view->isFirstResponder());
}
