#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/core/TextFieldHost.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace engine2d::platform {

class CCES2Renderer;
class DeviceProfile;
class SDLKeypadInput;
class SDLTextInput;
class SDLTouchInput;

// One platform touch of an input event.
struct EAGLTouch {
    int id;   // stays the same from the touch's begin to its end
    float x;  // surface pixels
    float y;  // surface pixels, growing downwards
};

enum class EAGLKeyboardEvent { WillShow, DidShow, WillHide, DidHide };

// What the phone's keyboard notifications carry. Rectangles are in points in the phone's
// portrait screen coordinates, the interface being turned to landscape orientation 3: a keyboard
// covering the bottom k points of a landscape view w points wide is (0, 0, k, w).
struct EAGLKeyboardNotification {
    EAGLKeyboardEvent event;
    CCRect begin;       // the keyboard's frame before its animation
    CCRect end;         // and after it
    CCSize frameSize;   // the view's frame, portrait
    float duration;     // seconds
};

// The platform view: one SDL window of the device's size, always landscape, with its GL ES 2.0
// context. It turns mouse and finger events into touches for the engine's GL view, holds the
// on-screen keyboard state (SDL text input), hands typed text to the text-input dispatcher and
// tells it and a listener about the keyboard; the text fields of edit boxes lie over it. Main
// thread only.
class EAGLView : public TextFieldHost {
public:
    // Colour formats as the phone names them.
    static constexpr const char* kEAGLColorFormatRGBA8 = "EAGLColorFormatRGBA8";
    static constexpr const char* kEAGLColorFormatRGB565 = "EAGLColorFormat565";
    static constexpr int kMaxTouchesPerEvent = 10;  // later touches of one event are ignored

    // Opens the window (hidden until makeKeyAndVisible) with the profile's pixel size times
    // windowScale, and its context, current from then on. The new view becomes the shared
    // one. Null, with one log line, when the window or the context cannot be made. The caller
    // owns the view; the program never deletes it, so GL stays usable until the process ends.
    static EAGLView* viewWithProfile(const DeviceProfile& profile, float windowScale,
                                     const char* pixelFormat, unsigned depthFormat);
    // The last view created, or null. It is also the current text-field host.
    static EAGLView* sharedEGLView();
    // Makes an earlier view the shared one again: a process with several windows (the tests')
    // switches between them.
    static void makeShared(EAGLView* view);
    // The GL enum of a colour-format name: RGB565 for kEAGLColorFormatRGB565, else RGBA8.
    static unsigned convertPixelFormat(const char* pixelFormat);

    EAGLView(const EAGLView&) = delete;
    EAGLView& operator=(const EAGLView&) = delete;
    ~EAGLView() override;

    // Surface.
    int getWidth() const;   // surface pixels; on a phone, bounds times the content scale factor
    int getHeight() const;
    const CCRect& bounds() const { return bounds_; }  // points, landscape
    float contentScaleFactor() const { return contentScaleFactor_; }  // surface pixels per point
    // The engine's GL view's horizontal design-to-frame scale over the content scale factor.
    float viewPointsPerDesignPoint() const override;
    const CCSize& surfaceSize() const { return size_; }  // pixels, at the last layout
    const char* pixelFormat() const { return pixelformat_.c_str(); }
    unsigned depthFormat() const { return depthFormat_; }  // 0: no depth buffer
    void* context() const;  // the SDL GL context
    SDL_Window* window() const { return window_.get(); }
    CCPoint convertPointFromViewToSurface(const CCPoint& point) const;
    CCRect convertRectFromViewToSurface(const CCRect& rect) const;

    void swapBuffers();
    // Asks for a layout at the next layoutIfNeeded, which the main loop calls between frames.
    void setNeedsLayout() { needsLayout_ = true; }
    void layoutIfNeeded();
    // Reads the surface size again and draws one frame at once, so no empty frame shows.
    void layoutSubviews();

    void makeKeyAndVisible();
    // Hides the window and calls the removal listener (the application stops its frames).
    void removeFromSuperview();
    void setRemovalListener(std::function<void()> listener) {
        removalListener_ = std::move(listener);
    }
    // Called by swapBuffers with the finished frame still in the back buffer (screenshots).
    void setBeforePresentListener(std::function<void()> listener) {
        beforePresentListener_ = std::move(listener);
    }

    // Mouse and finger events of this view's window become touches; while the view is first
    // responder, SDL text, composition and the Backspace and Return keys become text input;
    // Escape and the back and menu keys become the keypad's keys. False for any other event.
    bool handleEvent(const SDL_Event& event);
    // Off (the default): only the first of simultaneous touches reaches the view.
    void setMultipleTouchEnabled(bool enabled) { multipleTouchEnabled_ = enabled; }
    bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
    // Hand one event's touches (at most ten are used) to the engine's GL view, unless the
    // keyboard is shown.
    void touchesBegan(const std::vector<EAGLTouch>& touches);
    void touchesMoved(const std::vector<EAGLTouch>& touches);
    void touchesEnded(const std::vector<EAGLTouch>& touches);
    void touchesCancelled(const std::vector<EAGLTouch>& touches);

    // Keyboard. Becoming first responder starts SDL text input and shows the keyboard;
    // resigning stops it and hides the keyboard. Both answer true.
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool isFirstResponder() const { return firstResponder_; }
    // While set, no touch reaches the engine. Set only once no touch is down, so every touch
    // the engine saw begin also ends there.
    bool isKeyboardShown() const { return isKeyboardShown_; }
    // Called with each notification before the text-input dispatcher gets it.
    void setKeyboardListener(std::function<void(const EAGLKeyboardNotification&)> listener) {
        keyboardListener_ = std::move(listener);
    }

    // Text input, from the keyboard while the view is first responder. insertText drops the
    // composition and hands the UTF-8 bytes to the text-input dispatcher; deleteBackward drops
    // it and asks the dispatcher to delete.
    void insertText(const std::string& text);
    void deleteBackward();
    // The keyboard's uncommitted composition (empty: none). unmarkText commits and drops it.
    void setMarkedText(const std::string& text) { markedText_ = text; }
    void unmarkText();
    const std::string& markedText() const { return markedText_; }
    // Design points, just above the shown keyboard, height 0; zero while it is hidden.
    const CCRect& caretRect() const { return caretRect_; }

    // A touch beginning while the keyboard is shown: the first edit-box text field that is first
    // responder gives the keyboard up; nothing else happens.
    void handleTouchesAfterKeyboardShow();

private:
    struct WindowDeleter {
        void operator()(SDL_Window* window) const;
    };

    EAGLView(SDL_Window* window, const DeviceProfile& profile, const char* pixelFormat,
             unsigned depthFormat);
    bool setupSurface();
    void touchesLifted(const std::vector<EAGLTouch>& touches);
    void keyboardDidShow();
    void postKeyboardNotification(EAGLKeyboardEvent event);
    void onUIKeyboardNotification(const EAGLKeyboardNotification& notification);

    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<CCES2Renderer> renderer_;
    std::string pixelformat_;
    unsigned depthFormat_;
    CCRect bounds_;                    // points
    float contentScaleFactor_ = 1.0f;  // surface pixels per point
    CCSize size_;                      // surface, pixels
    float keyboardHeight_;             // points
    bool needsLayout_ = false;
    bool multipleTouchEnabled_ = false;
    bool firstResponder_ = false;
    bool isKeyboardShown_ = false;
    bool keyboardDidShowPending_ = false;  // waits for every touch to end
    std::set<int> touchesDown_;            // platform ids
    std::string markedText_;               // UTF-8
    CCRect caretRect_;                     // design points
    std::function<void()> removalListener_;
    std::function<void()> beforePresentListener_;
    std::function<void(const EAGLKeyboardNotification&)> keyboardListener_;
    std::unique_ptr<SDLTouchInput> touchInput_;
    std::unique_ptr<SDLTextInput> textInput_;
    std::unique_ptr<SDLKeypadInput> keypadInput_;
};

}  // namespace engine2d::platform
