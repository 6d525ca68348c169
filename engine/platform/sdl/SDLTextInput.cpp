/*
 * Routes SDL committed text, IME composition and editing keys to the view, but only while the view
 * is first responder and only for the view's own window. Each case checks the window and then
 * makes one call on the view.
 */
#include "engine/platform/sdl/SDLTextInput.h"

#include "engine/platform/sdl/EAGLView.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <string>

namespace engine2d::platform {

namespace {

// SDL's text buffers are zero-terminated; the bound only guards a malformed event.
template <std::size_t N>
std::string eventText(const char (&text)[N]) {
    return std::string(text, strnlen(text, N));
}

}  // namespace

bool SDLTextInput::handleEvent(const SDL_Event& event) {
    if (!view_.isFirstResponder()) return false;
    switch (event.type) {
    case SDL_TEXTINPUT:
        if (!isOwnWindow(event.text.windowID)) return false;
        view_.insertText(eventText(event.text.text));
        return true;
    case SDL_TEXTEDITING:
        if (!isOwnWindow(event.edit.windowID)) return false;
        view_.setMarkedText(eventText(event.edit.text));
        return true;
    case SDL_KEYDOWN: {
        const SDL_KeyboardEvent& key = event.key;
        if (!isOwnWindow(key.windowID)) return false;
        switch (key.keysym.sym) {
        // Only Backspace and the two Enter keys are taken; any other key returns false, unhandled.
        case SDLK_BACKSPACE:
            view_.deleteBackward();
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            view_.insertText("\n");
            return true;
        default:
            return false;
        }
    }
    default:
        return false;
    }
}

bool SDLTextInput::isOwnWindow(std::uint32_t windowId) const {
    // Window 0: no window had the keyboard focus; the view owns the only one.
    return windowId == 0 ||
           (view_.window() != nullptr && windowId == SDL_GetWindowID(view_.window()));
}

}  // namespace engine2d::platform
