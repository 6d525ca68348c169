/*
 * Turns SDL mouse and finger events into the view's touch calls. Each source, a pair of touch
 * device and finger with the left mouse button as kMouse, maps in touches_ to one EAGLTouch; move
 * and end do nothing for a source that has none. Mouse positions are scaled from window to
 * drawable pixels, finger positions from fractions, and losing focus cancels every touch.
 */
#include "engine/platform/sdl/SDLTouchInput.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace engine2d::platform {

namespace {

// The mouse counts as a touch device of its own with a single finger.
const std::pair<std::int64_t, std::int64_t> kMouse{SDL_MOUSE_TOUCHID, 0};

}  // namespace

void SDLTouchInput::switchOffSyntheticEvents() {
    // Stops SDL from making mouse events out of touches and touch events out of the mouse, so one
    // press reaches handleEvent once.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

SDLTouchInput::SDLTouchInput(EAGLView& view, bool multiTouchAllowed)
    : view_(view), multiTouchAllowed_(multiTouchAllowed) {}

bool SDLTouchInput::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const SDL_MouseButtonEvent& button = event.button;
        // SDL_TOUCH_MOUSEID marks mouse events SDL made from a touch, which are left to the finger
        // events; only the left button acts as a finger.
        if (!isOwnWindow(button.windowID) || button.which == SDL_TOUCH_MOUSEID ||
            button.button != SDL_BUTTON_LEFT) {
            return false;
        }
        const auto [x, y] = windowToSurface(button.x, button.y);
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            begin(kMouse, x, y);
        } else {
            end(kMouse, x, y);
        }
        return true;
    }
    case SDL_MOUSEMOTION: {
        const SDL_MouseMotionEvent& motion = event.motion;
        if (!isOwnWindow(motion.windowID) || motion.which == SDL_TOUCH_MOUSEID) return false;
        const auto [x, y] = windowToSurface(motion.x, motion.y);
        move(kMouse, x, y);
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& finger = event.tfinger;
        // Window 0: the device did not say which window; the view owns the only one.
        if (finger.windowID != 0 && !isOwnWindow(finger.windowID)) return false;
        const Source source{finger.touchId, finger.fingerId};
        const auto [x, y] = normalizedToSurface(finger.x, finger.y);
        if (event.type == SDL_FINGERDOWN) {
            begin(source, x, y);
        } else if (event.type == SDL_FINGERMOTION) {
            move(source, x, y);
        } else {
            end(source, x, y);
        }
        return true;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST &&
            isOwnWindow(event.window.windowID)) {
            cancelAllTouches();
        }
        // Returns false even after cancelling, so the focus change is not counted as handled.
        return false;
    default:
        return false;
    }
}

void SDLTouchInput::cancelAllTouches() {
    std::vector<EAGLTouch> touches;
    for (const auto& [source, touch] : touches_) touches.push_back(touch);
    touches_.clear();
    // In events the view takes whole.
    for (std::size_t first = 0; first < touches.size(); first += EAGLView::kMaxTouchesPerEvent) {
        const std::size_t last =
            std::min(touches.size(), first + EAGLView::kMaxTouchesPerEvent);
        view_.touchesCancelled(
            std::vector<EAGLTouch>(touches.begin() + first, touches.begin() + last));
    }
}

void SDLTouchInput::begin(const Source& source, float x, float y) {
    // A second down from a source that is already touching is ignored.
    if (touches_.count(source) != 0) return;
    const bool multiTouch = multiTouchAllowed_ && view_.isMultipleTouchEnabled();
    // Without multi-touch, a further finger is ignored while one is down, and its later moves and
    // ups find no entry.
    if (!multiTouch && !touches_.empty()) return;

    // Ids run from 1 to INT_MAX and then wrap to 1, never 0 or negative.
    lastTouchId_ = lastTouchId_ == INT_MAX ? 1 : lastTouchId_ + 1;
    const EAGLTouch touch{lastTouchId_, x, y};
    touches_.emplace(source, touch);
    view_.touchesBegan({touch});
}

void SDLTouchInput::move(const Source& source, float x, float y) {
    const auto found = touches_.find(source);
    if (found == touches_.end()) return;
    found->second.x = x;
    found->second.y = y;
    view_.touchesMoved({found->second});
}

void SDLTouchInput::end(const Source& source, float x, float y) {
    const auto found = touches_.find(source);
    if (found == touches_.end()) return;
    // Ends at the event's position; the stored entry is erased rather than updated.
    const EAGLTouch touch{found->second.id, x, y};
    touches_.erase(found);
    view_.touchesEnded({touch});
}

bool SDLTouchInput::isOwnWindow(std::uint32_t windowId) const {
    return view_.window() != nullptr && windowId == SDL_GetWindowID(view_.window());
}

std::pair<float, float> SDLTouchInput::windowToSurface(int x, int y) const {
    int windowWidth = 0;
    int windowHeight = 0;
    int surfaceWidth = 0;
    int surfaceHeight = 0;
    SDL_GetWindowSize(view_.window(), &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(view_.window(), &surfaceWidth, &surfaceHeight);
    // The surface may hold more pixels than the window has coordinates (high-density screens).
    const float scaleX = windowWidth > 0 ? static_cast<float>(surfaceWidth) / windowWidth : 1.0f;
    const float scaleY = windowHeight > 0 ? static_cast<float>(surfaceHeight) / windowHeight : 1.0f;
    return {static_cast<float>(x) * scaleX, static_cast<float>(y) * scaleY};
}

std::pair<float, float> SDLTouchInput::normalizedToSurface(float x, float y) const {
    int surfaceWidth = 0;
    int surfaceHeight = 0;
    SDL_GL_GetDrawableSize(view_.window(), &surfaceWidth, &surfaceHeight);
    // Finger positions arrive as fractions, so 0.5 on a 1600-wide drawable becomes 800.
    return {x * static_cast<float>(surfaceWidth), y * static_cast<float>(surfaceHeight)};
}

}  // namespace engine2d::platform
