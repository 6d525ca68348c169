/*
 * Drives the program after launch. The constructor hooks the view's removal and, when a screenshot
 * is asked for, its before-present callback. run or step then alternate between draining events
 * and signal flags and refreshing the display until finished_ is set by SDL_QUIT, the window's
 * close event, the end-request signal, the view's removal or the frame limit. The destructor
 * unhooks both callbacks because they hold this loop and its capture.
 */
#include "app/sdl/MainLoop.h"

#include "app/sdl/AppController.h"
#include "app/sdl/FrameCapture.h"
#include "app/sdl/SignalHandling.h"
#include "engine/core/CCDirector.h"
#include "engine/platform/sdl/CCDirectorCaller.h"
#include "engine/platform/sdl/EAGLView.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>

namespace app {
namespace {

using engine2d::CCDirector;
using engine2d::platform::CCDirectorCaller;
using engine2d::platform::EAGLView;

}  // namespace

MainLoop::MainLoop(AppController& controller, Options options)
    : controller_(controller), options_(std::move(options)), lifeCycle_(controller) {
    if (SDL_Window* window = controller_.window()) windowId_ = SDL_GetWindowID(window);

    if (EAGLView* view = EAGLView::sharedEGLView()) {
        // A view taken off the screen (the director ending) ends the run.
        view->setRemovalListener([this] { finished_ = true; });
        if (!options_.screenshotPath.empty()) {
            capture_ = std::make_unique<FrameCapture>();
            view->setBeforePresentListener([capture = capture_.get()] { capture->capture(); });
        }
    }
}

MainLoop::~MainLoop() {
    if (EAGLView* view = EAGLView::sharedEGLView()) {
        view->setRemovalListener(nullptr);
        view->setBeforePresentListener(nullptr);
    }
}

int MainLoop::run() {
    while (!finished_) {
        handlePendingEvents();
        // An end found while handling events stops the loop before another refresh is drawn.
        if (finished_) break;
        // Looked up each turn: ending the GL view deletes the caller.
        CCDirectorCaller* caller = CCDirectorCaller::sharedDirectorCaller();
        const auto now = CCDirectorCaller::Clock::now();
        if (caller->refreshIfDue(now)) {
            countFrame();
            // Goes back to the loop test, so a frame limit reached by this refresh ends the run at
            // once.
            continue;
        }
        // Sleeps until the next refresh unless an event comes first.
        const auto wait =
            std::chrono::ceil<std::chrono::milliseconds>(caller->nextRefreshTime() - now);
        SDL_Event event;
        // At least 1 ms: a due time already past gives a zero or negative wait, and the timeout
        // never falls to zero. A refresh 16.2 ms away rounds up to 17 ms.
        if (SDL_WaitEventTimeout(&event, static_cast<int>(std::max<long long>(1, wait.count())))) {
            handleEvent(event);
        }
    }
    return finish() ? 0 : 1;
}

bool MainLoop::step() {
    if (finished_) return false;
    handlePendingEvents();
    if (finished_) return false;
    // Refreshes at once, without asking whether the refresh is due.
    CCDirectorCaller::sharedDirectorCaller()->refreshDisplay();
    countFrame();
    return !finished_;
}

bool MainLoop::finish() {
    return capture_ == nullptr || capture_->writePng(options_.screenshotPath);
}

void MainLoop::handlePendingEvents() {
    // Checked before the queue, so a signalled end skips any events still waiting.
    if (SignalHandling::takeEndRequest()) {
        lifeCycle_.closed();
        finished_ = true;
        return;
    }
    SDL_Event event;
    while (!finished_ && SDL_PollEvent(&event)) handleEvent(event);
    if (SignalHandling::takeMemoryWarning()) controller_.applicationDidReceiveMemoryWarning();
    if (EAGLView* view = EAGLView::sharedEGLView()) view->layoutIfNeeded();
}

void MainLoop::handleEvent(const SDL_Event& event) {
    // The view sees each event first; one it reports handled never reaches the quit or window
    // checks.
    if (EAGLView* view = EAGLView::sharedEGLView(); view != nullptr && view->handleEvent(event)) {
        return;
    }
    if (event.type == SDL_QUIT) {
        lifeCycle_.closed();
        finished_ = true;
    } else if (event.type == SDL_WINDOWEVENT && event.window.windowID == windowId_) {
        handleWindowEvent(event.window.event);
    }
}

void MainLoop::handleWindowEvent(std::uint8_t windowEvent) {
    switch (windowEvent) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        lifeCycle_.focusLost();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        lifeCycle_.minimized();
        break;
    case SDL_WINDOWEVENT_RESTORED:
        lifeCycle_.restored();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        lifeCycle_.focusGained();
        break;
    case SDL_WINDOWEVENT_CLOSE:
        lifeCycle_.closed();
        finished_ = true;
        break;
    default:
        break;
    }
}

void MainLoop::countFrame() {
    ++frames_;
    // With a limit of 3 the run ends after the third refresh; a limit of 0 never ends it here.
    if (options_.frameLimit > 0 && frames_ >= options_.frameLimit) finished_ = true;
}

}  // namespace app
