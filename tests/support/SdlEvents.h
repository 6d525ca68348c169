#pragma once

// SDL events as the platform delivers them, made by the tests to hand to the platform view or
// push into SDL's queue.

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstring>

namespace testsupport {

inline SDL_Event windowEvent(Uint32 windowId, SDL_WindowEventID what) {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.windowID = windowId;
    event.window.event = static_cast<std::uint8_t>(what);
    return event;
}

inline SDL_Event textInput(Uint32 windowId, const char* text) {
    SDL_Event event{};
    event.text.type = SDL_TEXTINPUT;
    event.text.windowID = windowId;
    std::strncpy(event.text.text, text, sizeof event.text.text - 1);
    return event;
}

// Marked text with the cursor after it.
inline SDL_Event textEditing(Uint32 windowId, const char* text) {
    SDL_Event event{};
    event.edit.type = SDL_TEXTEDITING;
    event.edit.windowID = windowId;
    std::strncpy(event.edit.text, text, sizeof event.edit.text - 1);
    event.edit.start = static_cast<Sint32>(std::strlen(text));
    return event;
}

inline SDL_Event keyDown(Uint32 windowId, SDL_Keycode key) {
    SDL_Event event{};
    event.key.type = SDL_KEYDOWN;
    event.key.windowID = windowId;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    return event;
}

// type: SDL_MOUSEBUTTONDOWN or SDL_MOUSEBUTTONUP; x and y in window coordinates.
inline SDL_Event mouseButton(Uint32 type, Uint32 windowId, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.button.type = type;
    event.button.windowID = windowId;
    event.button.which = 0;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// A move with the left button held.
inline SDL_Event mouseMotion(Uint32 windowId, int x, int y) {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.windowID = windowId;
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// type: SDL_FINGERDOWN, SDL_FINGERMOTION or SDL_FINGERUP; x and y normalised 0 to 1.
inline SDL_Event finger(Uint32 type, Uint32 windowId, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.tfinger.type = type;
    event.tfinger.touchId = 7;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    event.tfinger.windowID = windowId;
    return event;
}

}  // namespace testsupport
