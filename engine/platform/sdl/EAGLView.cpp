#include "engine/platform/sdl/EAGLView.h"

#include "engine/base/CCLog.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCIMEDelegate.h"
#include "engine/core/CCIMEDispatcher.h"
#include "engine/core/UITextField.h"
#include "engine/platform/sdl/CCEGLView.h"
#include "engine/platform/sdl/CCES2Renderer.h"
#include "engine/platform/sdl/DeviceProfile.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "engine/platform/sdl/SDLKeypadInput.h"
#include "engine/platform/sdl/SDLTextInput.h"
#include "engine/platform/sdl/SDLTouchInput.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

namespace engine2d::platform {

namespace {

EAGLView* g_sharedView = nullptr;

constexpr float kKeyboardAnimationSeconds = 0.25f;
constexpr float kSmallSystemFontSize = 12.0f;  // points; the caret sits this far above the keyboard
// The window's size against the device's: no smaller than the scale setting allows, and no
// larger than the display or, without one, than GL surfaces go on common drivers.
constexpr double kMinimumWindowScale = 0.25;
constexpr double kMaxSurfaceSide = 16384;  // pixels

using TouchHandler = void (CCEGLViewProtocol::*)(int, const int[], const float[], const float[]);

void deliverTouches(const std::vector<EAGLTouch>& touches, TouchHandler handler) {
    int ids[EAGLView::kMaxTouchesPerEvent] = {};
    float xs[EAGLView::kMaxTouchesPerEvent] = {};
    float ys[EAGLView::kMaxTouchesPerEvent] = {};
    const int count =
        static_cast<int>(std::min<std::size_t>(touches.size(), EAGLView::kMaxTouchesPerEvent));
    for (int i = 0; i < count; ++i) {
        ids[i] = touches[i].id;
        xs[i] = touches[i].x;
        ys[i] = touches[i].y;
    }
    (CCEGLView::sharedOpenGLView()->*handler)(count, ids, xs, ys);
}

// The device's side in pixels times the scale, rounded; nothing when out of bounds.
std::optional<int> windowSide(float devicePixels, float scale, double maxSide) {
    const double side = std::round(double{devicePixels} * scale);
    if (!std::isfinite(side) || side < std::floor(devicePixels * kMinimumWindowScale) ||
        side > maxSide) {
        return std::nullopt;
    }
    return static_cast<int>(side);
}

// The largest window side: the main display's, or the GL bound when drawing offscreen.
CCSize largestWindow() {
    SDL_Rect bounds{};
    if (!isHeadless() && SDL_GetDisplayBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) {
        return CCSize(static_cast<float>(std::min<double>(bounds.w, kMaxSurfaceSide)),
                      static_cast<float>(std::min<double>(bounds.h, kMaxSurfaceSide)));
    }
    return CCSize(kMaxSurfaceSide, kMaxSurfaceSide);
}

// A portrait screen rectangle in the landscape view of status-bar orientation 3 (the only one
// here): origin and size transposed, y growing upwards from the view's bottom edge.
CCRect portraitToLandscape(const CCRect& rect) {
    return CCRect(rect.origin.y, rect.origin.x, rect.size.height, rect.size.width);
}

CCRect scaled(const CCRect& rect, float scaleX, float scaleY) {
    return CCRect(rect.origin.x * scaleX, rect.origin.y * scaleY, rect.size.width * scaleX,
                  rect.size.height * scaleY);
}

}  // namespace

void EAGLView::WindowDeleter::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }

EAGLView* EAGLView::viewWithProfile(const DeviceProfile& profile, float windowScale,
                                    const char* pixelFormat, unsigned depthFormat) {
    SDLTouchInput::switchOffSyntheticEvents();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ccLog(LogLevel::Error, "GL view", "cannot start SDL video: %s", SDL_GetError());
        return nullptr;
    }
    // Desktop SDL starts with text input on; the keyboard is down until a text field asks.
    SDL_StopTextInput();

    const CCSize largest = largestWindow();
    const auto width = windowSide(profile.pixelSize.width, windowScale, largest.width);
    const auto height = windowSide(profile.pixelSize.height, windowScale, largest.height);
    if (!width || !height) {
        ccLog(LogLevel::Error, "GL view",
              "a window scale of %g does not fit: the window must be %gx%g to %gx%g pixels",
              windowScale, std::floor(profile.pixelSize.width * kMinimumWindowScale),
              std::floor(profile.pixelSize.height * kMinimumWindowScale), largest.width,
              largest.height);
        return nullptr;
    }

    CCES2Renderer::requestSurfaceFormat(convertPixelFormat(pixelFormat), depthFormat);
    SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          *width, *height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        ccLog(LogLevel::Error, "GL view", "cannot open the window: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<EAGLView> view(new EAGLView(window, profile, pixelFormat, depthFormat));
    if (!view->setupSurface()) return nullptr;
    g_sharedView = view.get();
    setCurrent(g_sharedView);
    return view.release();
}

EAGLView* EAGLView::sharedEGLView() { return g_sharedView; }

void EAGLView::makeShared(EAGLView* view) {
    g_sharedView = view;
    setCurrent(view);
}

unsigned EAGLView::convertPixelFormat(const char* pixelFormat) {
    return pixelFormat != nullptr && std::strcmp(pixelFormat, kEAGLColorFormatRGB565) == 0
               ? CCES2Renderer::kRGB565
               : CCES2Renderer::kRGBA8;
}

EAGLView::EAGLView(SDL_Window* window, const DeviceProfile& profile, const char* pixelFormat,
                   unsigned depthFormat)
    : window_(window),
      pixelformat_(pixelFormat != nullptr ? pixelFormat : kEAGLColorFormatRGBA8),
      depthFormat_(depthFormat),
      bounds_(0, 0, profile.viewBounds().width, profile.viewBounds().height),
      keyboardHeight_(profile.keyboardHeight),
      touchInput_(std::make_unique<SDLTouchInput>(
          *this, PlatformSettings::shared().getBool("multi-touch"))),
      textInput_(std::make_unique<SDLTextInput>(*this)),
      keypadInput_(std::make_unique<SDLKeypadInput>(*this)) {}

EAGLView::~EAGLView() {
    if (g_sharedView == this) g_sharedView = nullptr;
}

bool EAGLView::setupSurface() {
    renderer_ = CCES2Renderer::create(window_.get(), convertPixelFormat(pixelformat_.c_str()),
                                      depthFormat_);
    if (!renderer_) return false;
    CCES2Renderer::printGLError(__func__, __LINE__);

    // The first layout, without a frame: nothing is there to draw yet.
    renderer_->resizeFromLayer();
    size_ = renderer_->backingSize();
    contentScaleFactor_ = size_.width / bounds_.size.width;
    return true;
}

// Bounds times the content scale factor is the surface's size on a phone. A window scale can
// leave the surface a fraction off that product (its sides are rounded to whole pixels on their
// own), so the surface's own size is taken.
int EAGLView::getWidth() const { return static_cast<int>(size_.width); }

int EAGLView::getHeight() const { return static_cast<int>(size_.height); }

void* EAGLView::context() const { return renderer_->context(); }

CCPoint EAGLView::convertPointFromViewToSurface(const CCPoint& point) const {
    return CCPoint((point.x - bounds_.origin.x) / bounds_.size.width * size_.width,
                   (point.y - bounds_.origin.y) / bounds_.size.height * size_.height);
}

CCRect EAGLView::convertRectFromViewToSurface(const CCRect& rect) const {
    const CCPoint origin = convertPointFromViewToSurface(rect.origin);
    return CCRect(origin.x, origin.y, rect.size.width * size_.width / bounds_.size.width,
                  rect.size.height * size_.height / bounds_.size.height);
}

void EAGLView::swapBuffers() {
    if (beforePresentListener_) beforePresentListener_();
    renderer_->present();
}

void EAGLView::layoutIfNeeded() {
    if (!needsLayout_) return;
    needsLayout_ = false;
    layoutSubviews();
}

void EAGLView::layoutSubviews() {
    renderer_->resizeFromLayer();
    size_ = renderer_->backingSize();
    CCDirector::sharedDirector()->drawScene();
}

void EAGLView::makeKeyAndVisible() {
    SDL_ShowWindow(window_.get());
    SDL_RaiseWindow(window_.get());
}

void EAGLView::removeFromSuperview() {
    SDL_HideWindow(window_.get());
    if (removalListener_) removalListener_();
}

bool EAGLView::handleEvent(const SDL_Event& event) {
    return touchInput_->handleEvent(event) || textInput_->handleEvent(event) ||
           keypadInput_->handleEvent(event);
}

void EAGLView::touchesBegan(const std::vector<EAGLTouch>& touches) {
    for (const EAGLTouch& touch : touches) touchesDown_.insert(touch.id);
    if (isKeyboardShown_) {
        handleTouchesAfterKeyboardShow();
        return;
    }
    deliverTouches(touches, &CCEGLViewProtocol::handleTouchesBegin);
}

void EAGLView::touchesMoved(const std::vector<EAGLTouch>& touches) {
    if (isKeyboardShown_) return;
    deliverTouches(touches, &CCEGLViewProtocol::handleTouchesMove);
}

void EAGLView::touchesEnded(const std::vector<EAGLTouch>& touches) {
    if (!isKeyboardShown_) deliverTouches(touches, &CCEGLViewProtocol::handleTouchesEnd);
    touchesLifted(touches);
}

void EAGLView::touchesCancelled(const std::vector<EAGLTouch>& touches) {
    if (!isKeyboardShown_) deliverTouches(touches, &CCEGLViewProtocol::handleTouchesCancel);
    touchesLifted(touches);
}

void EAGLView::touchesLifted(const std::vector<EAGLTouch>& touches) {
    for (const EAGLTouch& touch : touches) touchesDown_.erase(touch.id);
    if (keyboardDidShowPending_ && touchesDown_.empty()) keyboardDidShow();
}

bool EAGLView::becomeFirstResponder() {
    if (firstResponder_) return true;
    firstResponder_ = true;
    markedText_.clear();
    SDL_StartTextInput();
    postKeyboardNotification(EAGLKeyboardEvent::WillShow);
    if (!firstResponder_) return true;  // a delegate closed the keyboard again
    // Shown at once would cut off the touch in progress: the engine would never see it end.
    if (touchesDown_.empty()) {
        keyboardDidShow();
    } else {
        keyboardDidShowPending_ = true;
    }
    return true;
}

bool EAGLView::resignFirstResponder() {
    if (!firstResponder_) return true;
    firstResponder_ = false;
    // The keyboard goes, whoever it was shown for.
    resignFields();
    keyboardDidShowPending_ = false;
    // A composition still open when the keyboard goes is committed, as the phone's keyboard does.
    unmarkText();
    SDL_StopTextInput();
    postKeyboardNotification(EAGLKeyboardEvent::WillHide);
    if (firstResponder_) return true;  // a delegate opened the keyboard again
    postKeyboardNotification(EAGLKeyboardEvent::DidHide);
    return true;
}

float EAGLView::viewPointsPerDesignPoint() const {
    return CCEGLView::sharedOpenGLView()->getScaleX() / contentScaleFactor_;
}

void EAGLView::handleTouchesAfterKeyboardShow() {
    for (UITextField* field : subviews()) {
        if (field->isKindOfClass(kEditBoxTextFieldClass) && field->isFirstResponder()) {
            field->resignFirstResponder();
            return;
        }
    }
}

void EAGLView::keyboardDidShow() {
    keyboardDidShowPending_ = false;
    postKeyboardNotification(EAGLKeyboardEvent::DidShow);
}

void EAGLView::insertText(const std::string& text) {
    markedText_.clear();
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.data(),
                                                            static_cast<int>(text.size()));
}

void EAGLView::deleteBackward() {
    markedText_.clear();
    CCIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
}

void EAGLView::unmarkText() {
    const std::string committed = std::move(markedText_);
    markedText_.clear();
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(committed.data(),
                                                            static_cast<int>(committed.size()));
}

void EAGLView::postKeyboardNotification(EAGLKeyboardEvent event) {
    // The on-screen keyboard spans the view's width along its bottom edge, the profile's
    // keyboard height deep (162 of a phone's 320 points), and slides in from below. Rectangles
    // are portrait screen coordinates: the landscape view's bottom edge is the screen's left edge.
    const float width = bounds_.size.width;
    const CCRect up(0, 0, keyboardHeight_, width);
    const CCRect down(-keyboardHeight_, 0, keyboardHeight_, width);
    const bool showing =
        event == EAGLKeyboardEvent::WillShow || event == EAGLKeyboardEvent::DidShow;
    const EAGLKeyboardNotification notification{event, showing ? down : up, showing ? up : down,
                                                CCSize(bounds_.size.height, width),
                                                kKeyboardAnimationSeconds};
    if (keyboardListener_) keyboardListener_(notification);
    onUIKeyboardNotification(notification);
}

void EAGLView::onUIKeyboardNotification(const EAGLKeyboardNotification& notification) {
    CCRect begin = portraitToLandscape(notification.begin);
    CCRect end = portraitToLandscape(notification.end);
    const float viewHeight = notification.frameSize.width;  // points, landscape
    // Points to surface pixels.
    begin = scaled(begin, contentScaleFactor_, contentScaleFactor_);
    end = scaled(end, contentScaleFactor_, contentScaleFactor_);
    const CCEGLView* glView = CCEGLView::sharedOpenGLView();
    const float viewportY = glView->getViewPortRect().origin.y;
    if (viewportY < 0) {
        begin.origin.y += viewportY;
        begin.size.height -= viewportY;
        end.size.height -= viewportY;
    }
    // Surface pixels to design points.
    const float toDesignX = 1.0f / glView->getScaleX();
    const float toDesignY = 1.0f / glView->getScaleY();
    const CCIMEKeyboardNotificationInfo info{scaled(begin, toDesignX, toDesignY),
                                             scaled(end, toDesignX, toDesignY),
                                             notification.duration};

    CCIMEDispatcher* dispatcher = CCIMEDispatcher::sharedDispatcher();
    switch (notification.event) {
    case EAGLKeyboardEvent::WillShow:
        dispatcher->dispatchKeyboardWillShow(info);
        break;
    case EAGLKeyboardEvent::DidShow:
        dispatcher->dispatchKeyboardDidShow(info);
        if (firstResponder_) {
            caretRect_ = CCRect(info.end.origin.x,
                                viewHeight - (info.end.origin.y + info.end.size.height +
                                              kSmallSystemFontSize),
                                info.end.size.width, 0);
        }
        break;
    case EAGLKeyboardEvent::WillHide:
        dispatcher->dispatchKeyboardWillHide(info);
        break;
    case EAGLKeyboardEvent::DidHide:
        caretRect_ = CCRect();
        dispatcher->dispatchKeyboardDidHide(info);
        break;
    }
    // A delegate may have closed or opened the keyboard in reply: the state it left counts.
    if (notification.event == EAGLKeyboardEvent::DidShow ||
        notification.event == EAGLKeyboardEvent::DidHide) {
        isKeyboardShown_ = firstResponder_ && !keyboardDidShowPending_;
    }
}

}  // namespace engine2d::platform
