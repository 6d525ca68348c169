/*
 * Drives the director from a simulated 60 Hz display. refreshIfDue keeps a real-time schedule of
 * refreshes, and refreshDisplay counts those refreshes against the installed link's interval;
 * every interval-th refresh runs one turn of the director's main loop. The shared caller is
 * created lazily on the heap and replaced by destroy.
 */
#include "engine/platform/sdl/CCDirectorCaller.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCDisplayLinkDirector.h"

#include <algorithm>

namespace engine2d::platform {
namespace {

CCDirectorCaller* g_sharedCaller = nullptr;

// 1/60 s converted to the clock's tick, truncated.
const auto kRefreshPeriod = std::chrono::duration_cast<CCDirectorCaller::Clock::duration>(
    std::chrono::duration<double>(CCDirectorCaller::kRefreshSeconds));

}  // namespace

CCDirectorCaller* CCDirectorCaller::sharedDirectorCaller() {
    if (g_sharedCaller == nullptr) g_sharedCaller = new CCDirectorCaller();
    return g_sharedCaller;
}

void CCDirectorCaller::destroy() {
    delete g_sharedCaller;
    g_sharedCaller = nullptr;
}

void CCDirectorCaller::startMainLoop() { replaceLink(); }

void CCDirectorCaller::setAnimationInterval(double seconds) {
    // 0.02 s gives 1.2 and truncates to 1, and 0.01 s gives 0; replaceLink then raises anything
    // below 1 to 1.
    interval_ = static_cast<int>(seconds * 60);
    replaceLink();
}

// A fresh link counts from zero, so its first fire is frameInterval refreshes after installation.
void CCDirectorCaller::replaceLink() { link_ = DisplayLink{std::max(1, interval_.load()), 0}; }

void CCDirectorCaller::doCaller() { CCDirector::sharedDirector()->mainLoop(); }

bool CCDirectorCaller::refreshDisplay() {
    // With an interval of 2, the first refresh raises the count to 1 and returns false; the second
    // raises it to 2, fires the link and resets the count.
    if (!link_ || ++link_->refreshesSinceFire < link_->frameInterval) return false;
    link_->refreshesSinceFire = 0;
    // The director may replace the link, or end the caller itself (CCEGLView::end), from inside;
    // nothing of this object is touched afterwards.
    doCaller();
    return true;
}

bool CCDirectorCaller::refreshIfDue(Clock::time_point now) {
    if (now < nextRefresh_) return false;
    // Stepping by one period keeps a steady cadence: if the refresh was due at 100 ms and now is
    // 105 ms, the next one is due at about 116.7 ms.
    nextRefresh_ += kRefreshPeriod;
    // After a stall that leaves even the stepped time in the past, the schedule restarts at now
    // plus one period, so missed refreshes are skipped.
    if (nextRefresh_ <= now) nextRefresh_ = now + kRefreshPeriod;
    refreshDisplay();
    return true;
}

void CCDirectorCaller::restartFrameClock() {
    nextRefresh_ = Clock::now() + kRefreshPeriod;
    if (!link_) return;  // no main loop yet: no frame to protect
    // Only a display-link director has animation state to restart; other directors are left alone.
    auto* director = dynamic_cast<CCDisplayLinkDirector*>(CCDirector::sharedDirector());
    // A stopped director is not started here.
    if (director != nullptr && !director->isAnimationStopped()) director->startAnimation();
}

}  // namespace engine2d::platform
