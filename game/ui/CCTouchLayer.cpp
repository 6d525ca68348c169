/*
 * Registers the layer as a targeted touch delegate that does not swallow touches, for as long as
 * it is on the stage. init only reports success.
 */
#include "game/ui/CCTouchLayer.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCTouchDispatcher.h"

bool CCTouchLayer::init() { return true; }

void CCTouchLayer::onEnter() {
    engine2d::CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(),
                                                                                       false);
    CCLayer::onEnter();
}

void CCTouchLayer::onExit() {
    engine2d::CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCLayer::onExit();
}
