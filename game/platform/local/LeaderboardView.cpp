/*
 * Shows and hides a dim modal layer by making it the director's notification node and restoring
 * the previous node on dismiss, and calls a finish handler from the system scheduler after a set
 * time.
 */
#include "game/platform/local/LeaderboardView.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"

#include <algorithm>
#include <utility>

namespace Brivel::local {

using engine2d::CCDirector;

LeaderboardView* LeaderboardView::create(float seconds, std::function<void()> didFinish) {
    auto* view = new LeaderboardView();
    // A failed init drops the only reference, so the caller gets null rather than a half-built
    // layer.
    if (!view->initWithHandler(seconds, std::move(didFinish))) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool LeaderboardView::initWithHandler(float seconds, std::function<void()> didFinish) {
    if (!initWithColor(engine2d::CCColor4B{0, 0, 0, 160})) return false;
    seconds_ = seconds;
    didFinish_ = std::move(didFinish);
    return true;
}

void LeaderboardView::present() {
    if (presented_) return;
    CCDirector* director = CCDirector::sharedDirector();
    replaced_.reset(director->getNotificationNode());
    director->setNotificationNode(this);
    presented_ = true;
    // Fires finish after the given seconds, clamped so that -2 fires at once; finish only calls
    // the handler and leaves the view presented until dismiss.
    director->getSystemScheduler()->scheduleSelector(
        engine2d::scheduleSelector(&LeaderboardView::finish), this, 0.0f, 0, std::max(seconds_, 0.0f),
        false);
}

void LeaderboardView::dismiss() {
    if (!presented_) return;
    presented_ = false;
    CCDirector* director = CCDirector::sharedDirector();
    director->getSystemScheduler()->unscheduleAllForTarget(this);
    // Moving out empties replaced_; the old node goes back only while this view is still the
    // notification node, so a node set since then stays.
    const engine2d::CCRetained<engine2d::CCNode> replaced = std::move(replaced_);
    if (director->getNotificationNode() == this) director->setNotificationNode(replaced);
}

void LeaderboardView::finish(float) {
    if (didFinish_) didFinish_();
}

}  // namespace Brivel::local
