/*
 * Maps SDL key presses in the view's window to the director's keypad messages: keypadKey picks the
 * message, and handleEvent checks the window and key repeat before dispatching.
 */
#include "engine/platform/sdl/SDLKeypadInput.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCKeypadDispatcher.h"
#include "engine/platform/sdl/EAGLView.h"

#include <SDL2/SDL.h>

#include <optional>

namespace engine2d::platform {

namespace {

std::optional<ccKeypadMSGType> keypadKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return kTypeBackClicked;
    case SDLK_MENU:
        return kTypeMenuClicked;
    default:
        return std::nullopt;
    }
}

}  // namespace

bool SDLKeypadInput::handleEvent(const SDL_Event& event) const {
    if (event.type != SDL_KEYDOWN) return false;
    const SDL_KeyboardEvent& key = event.key;
    const std::optional<ccKeypadMSGType> type = keypadKey(key.keysym.sym);
    if (!type) return false;
    // Window 0: no window had the keyboard focus; the view owns the only one.
    if (key.windowID != 0 && (view_.window() == nullptr || key.windowID != SDL_GetWindowID(view_.window()))) {
        return false;
    }
    // A repeat still returns true, counting as handled, but dispatches nothing.
    if (key.repeat == 0) CCDirector::sharedDirector()->getKeypadDispatcher()->dispatchKeypadMSG(*type);
    return true;
}

}  // namespace engine2d::platform
