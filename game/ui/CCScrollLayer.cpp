/*
 * Implements the drag-scroll layer. Touches are registered with the dispatcher while the layer is
 * on the stage, mapped by locate into the board's window, reported to the delegate and turned into
 * x movements of the layer itself. touchMoved passes each finger step to scrollTo, which damps and
 * clamps it, and touchEnded springs the content back to the range from the view width minus the
 * content width up to 0. lastTouchPoint links consecutive moves, so a drag measures from the point
 * touchBegan stored.
 */
#include "game/ui/CCScrollLayer.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCMoveTo.h"
#include "engine/core/CCTouch.h"
#include "engine/core/CCTouchDispatcher.h"
#include "game/foundation/PlayerRecord.h"
#include "game/ui/ModuleStack.h"

#include <algorithm>

using engine2d::CCPoint;

CCScrollLayer* CCScrollLayer::create() {
    return engine2d::ccCreateWith(new CCScrollLayer(), [](CCScrollLayer* layer) { return layer->init(); });
}

bool CCScrollLayer::init() {
    scrollEnabled = true;
    splitScreen = false;
    return true;
}

void CCScrollLayer::onEnter() {
    // Swallowing is off, so other handlers still get the same touches.
    engine2d::CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(),
                                                                                       false);
    CCLayer::onEnter();
}

void CCScrollLayer::onExit() {
    engine2d::CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCLayer::onExit();
}

void CCScrollLayer::setTouchEnabled(bool enabled) { touchEnabled = enabled; }

void CCScrollLayer::setSplitScreen(bool split, int side, float scale, float offset) {
    splitScreen = split;
    splitSide = side;
    splitScale = scale;
    splitOffset = offset;
}

bool CCScrollLayer::locate(engine2d::CCTouch* touch, CCPoint* point) {
    const CCPoint p = touch->getLocation();
    if (!splitScreen) {
        *point = p;
        return true;
    }
    const float s = splitScale;
    const float w = viewSize.width;
    const float h = viewSize.height;
    if (splitSide == 0) {
        // Side 0 is a quarter-turned half at the left edge: with a window of 480 by 320 and scale
        // 0.5, a touch at (80,100) lies in the 160 by 240 box and maps to (480 - 200, 160) =
        // (280,160).
        if (!engine2d::CCRect(0, 0, h * s, w * s).containsPoint(p)) return false;
        *point = CCPoint(w - p.y / s, p.x / s);
    } else {
        // The other half ends at splitOffset and is turned the other way, so window y counts back
        // from that offset.
        if (!engine2d::CCRect(splitOffset - h * s, 0, h * s, w * s).containsPoint(p)) return false;
        *point = CCPoint(p.y / s, (splitOffset - p.x) / s);
    }
    return true;
}

float CCScrollLayer::speedFactor() { return delegate ? delegate->getScrollSpeedFactor() : 1.0f; }

bool CCScrollLayer::touchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) {
    if (!Brivel::gModuleStack.empty()) Brivel::forwardTouchToTopModule(touch, event);
    CCPoint point;
    if (locate(touch, &point)) {
        lastTouchPoint = point;
        if (delegate) delegate->onScrollTouchBegan(static_cast<int>(point.x), static_cast<int>(point.y));
    }
    // Claimed also under a module and outside the half: the state decides what the report means.
    return true;
}

void CCScrollLayer::touchMoved(engine2d::CCTouch* touch, engine2d::CCEvent* event) {
    (void)event;
    if (!touchEnabled || !scrollEnabled) return;
    CCPoint point;
    if (!locate(touch, &point)) return;
    const CCPoint delta = point - lastTouchPoint;
    lastTouchPoint = point;
    const Brivel::PlayerRecord* record = Brivel::PlayerRecord::sharedPlayerRecord();
    const float factor = record ? record->tuning.scrollFactor : 1.0f;
    if (delegate) delegate->onScrollTouchMoved(static_cast<int>(factor * point.x), 0);
    // The delta is passed, not a target point: scrollTo treats it as a movement.
    scrollTo(delta, false);
}

void CCScrollLayer::touchEnded(engine2d::CCTouch* touch, engine2d::CCEvent* event) {
    (void)event;
    CCPoint point;
    if (!locate(touch, &point)) return;
    if (delegate) delegate->onScrollTouchEnded(static_cast<int>(point.x), static_cast<int>(point.y));
    springBack();
}

void CCScrollLayer::springBack() {
    const float x = getPosition().x;
    const float end = viewSize.width - getContentSize().width;
    // The resting range is from end to 0; when x already lies in it, no action runs.
    if (x > 0) {
        runAction(engine2d::CCMoveTo::create(kSpringSeconds, CCPoint(0, 0)));
    } else if (x < end) {
        runAction(engine2d::CCMoveTo::create(kSpringSeconds, CCPoint(end, 0)));
    }
}

void CCScrollLayer::scrollTo(const CCPoint& point, bool animated) {
    if (animated) {
        runAction(engine2d::CCMoveTo::create(kSpringSeconds, point));
        return;
    }
    const float current = getPosition().x;
    const float end = viewSize.width - getContentSize().width;
    // The speed factor scales the step before any halving.
    const float d = point.x * speedFactor();
    float x;
    float low;
    float high;
    if (!splitScreen) {
        const float half = viewSize.width / 2;
        low = end - half;
        high = half;
        x = current + d;
        // With a 480-point window and x at 10, a step of 20 would land at 30, past the start, so
        // it is halved to land at 20; the clamp then keeps x between end - 240 and 240.
        if (x > 0 || x < low) x = current + d / 2;  // past the start: half rate
    } else {
        // In split screen the overshoot is a quarter of the scaled window: 480 at scale 0.5 allows
        // 60 points past either end.
        const float quarter = viewSize.width * splitScale / 4;
        low = end - quarter;
        high = quarter;
        const float tested = current + d / splitScale;
        // The step is tested as seen unscaled, against the unsplit bounds.
        x = tested > 0 || tested < end - viewSize.width / 2 ? current + d / 2 : current + d;
    }
    // A narrow split content can make low exceed high: high wins.
    setPosition(CCPoint(std::min(std::max(x, low), high), 0));
}
