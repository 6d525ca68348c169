#include "game/platform/local/LeaderboardView.h"

#include "engine/core/CCDirector.h"

#include <utility>

namespace Brivel::local {

using engine2d::CCDirector;

LeaderboardView* LeaderboardView::create(float seconds, std::function<void()> didFinish) {
    auto* view = new LeaderboardView();
    if (!view->initWithHandler(seconds, std::move(didFinish))) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool LeaderboardView::initWithHandler(float seconds, std::function<void()> didFinish) {
    if (!initWithColor(engine2d::CCColor4B{0, 0, 0, 160})) return false;
    secondsLeft_ = seconds;
    didFinish_ = std::move(didFinish);
    return true;
}

void LeaderboardView::present() {
    if (presented_) return;
    CCDirector* director = CCDirector::sharedDirector();
    replaced_.reset(director->getNotificationNode());
    director->setNotificationNode(this);
    presented_ = true;
}

void LeaderboardView::dismiss() {
    if (!presented_) return;
    presented_ = false;
    CCDirector* director = CCDirector::sharedDirector();
    const engine2d::CCRetained<engine2d::CCNode> replaced = std::move(replaced_);
    if (director->getNotificationNode() == this) director->setNotificationNode(replaced);
}

void LeaderboardView::visit() {
    engine2d::CCLayerColor::visit();
    if (finished_) return;
    secondsLeft_ -= CCDirector::sharedDirector()->getDeltaTime();
    if (secondsLeft_ > 0.0f) return;
    finished_ = true;
    if (didFinish_) didFinish_();
}

}  // namespace Brivel::local
