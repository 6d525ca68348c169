/*
 * Base layer that connects a node to touch, keypad and accelerometer input. Each enable flag is
 * kept at all times, but registration with the matching dispatcher happens only while the layer is
 * running. The setters act at once when m_bRunning is set, and onEnter and onExit register and
 * unregister for every flag that is on. Changing the touch mode or priority re-registers by
 * switching touch off and on again.
 */
#include "engine/core/CCLayer.h"

#include "engine/base/CCScriptSupport.h"
#include "engine/core/CCAccelerometer.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCKeypadDispatcher.h"
#include "engine/core/CCTouchDispatcher.h"

namespace engine2d {

namespace {

CCTouchDispatcher* touchDispatcher() { return CCDirector::sharedDirector()->getTouchDispatcher(); }
CCKeypadDispatcher* keypadDispatcher() { return CCDirector::sharedDirector()->getKeypadDispatcher(); }
CCAccelerometer* accelerometer() { return CCDirector::sharedDirector()->getAccelerometer(); }

}  // namespace

CCLayer::CCLayer() {
    m_bIgnoreAnchorPointForPosition = true;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
}

CCLayer::~CCLayer() = default;

CCLayer* CCLayer::create() {
    return ccCreateWith(new CCLayer(), [](CCLayer* layer) { return layer->init(); });
}

bool CCLayer::init() {
    // By default the layer is sized to the director's window size.
    setContentSize(CCDirector::sharedDirector()->getWinSize());
    m_bTouchEnabled = false;
    return true;
}

void CCLayer::registerWithTouchDispatcher() {
    CCTouchDispatcher* dispatcher = touchDispatcher();
    // With a single-touch script handler, the layer registers targeted with the script's priority
    // and swallowing setting. With no script handler in one-by-one mode, it registers targeted
    // with m_nTouchPriority and always swallows. A multi-touch script handler, or any other mode,
    // registers as a standard delegate at priority 0, ignoring m_nTouchPriority.
    if (m_pScriptTouchHandlerEntry && !m_pScriptTouchHandlerEntry->isMultiTouches()) {
        dispatcher->addTargetedDelegate(this, m_pScriptTouchHandlerEntry->getPriority(),
                                        m_pScriptTouchHandlerEntry->getSwallowsTouches());
    } else if (!m_pScriptTouchHandlerEntry && m_eTouchMode == kCCTouchesOneByOne) {
        dispatcher->addTargetedDelegate(this, m_nTouchPriority, true);
    } else {
        dispatcher->addStandardDelegate(this, 0);
    }
}

void CCLayer::registerScriptTouchHandler(int handler, bool isMultiTouches, int priority, bool swallowsTouches) {
    // A layer keeps at most one script handler; the previous one is dropped first.
    unregisterScriptTouchHandler();
    // No re-registration happens here. The new entry takes effect at the next registration, on
    // onEnter or when touch is switched back on.
    m_pScriptTouchHandlerEntry.reset(
        CCTouchScriptHandlerEntry::create(handler, isMultiTouches, priority, swallowsTouches));
}

void CCLayer::unregisterScriptTouchHandler() { m_pScriptTouchHandlerEntry.reset(); }

bool CCLayer::isTouchEnabled() { return m_bTouchEnabled; }

void CCLayer::setTouchEnabled(bool enabled) {
    if (m_bTouchEnabled == enabled) return;
    m_bTouchEnabled = enabled;
    // When the layer is not running only the flag changes; onEnter registers later.
    if (!m_bRunning) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        touchDispatcher()->removeDelegate(this);
    }
}

void CCLayer::setTouchMode(int mode) {
    if (m_eTouchMode == mode) return;
    m_eTouchMode = mode;
    if (m_bTouchEnabled) {
        // Switching off and on re-registers with the new mode. While not running, both calls only
        // flip the flag.
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

int CCLayer::getTouchMode() { return m_eTouchMode; }

void CCLayer::setTouchPriority(int priority) {
    if (m_nTouchPriority == priority) return;
    m_nTouchPriority = priority;
    if (m_bTouchEnabled) {
        // Same re-registration as in setTouchMode, now with the new priority.
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

int CCLayer::getTouchPriority() { return m_nTouchPriority; }

bool CCLayer::isAccelerometerEnabled() { return m_bAccelerometerEnabled; }

void CCLayer::setAccelerometerEnabled(bool enabled) {
    if (m_bAccelerometerEnabled == enabled) return;
    m_bAccelerometerEnabled = enabled;
    // Disabling passes null without checking whether this layer is still the accelerometer's
    // delegate.
    if (m_bRunning) accelerometer()->setDelegate(enabled ? this : nullptr);
}

void CCLayer::setAccelerometerInterval(double interval) {
    // Ignored unless the accelerometer is enabled and the layer is running; the double is narrowed
    // to float.
    if (m_bAccelerometerEnabled && m_bRunning) accelerometer()->setAccelerometerInterval(static_cast<float>(interval));
}

bool CCLayer::isKeypadEnabled() { return m_bKeypadEnabled; }

void CCLayer::setKeypadEnabled(bool enabled) {
    if (m_bKeypadEnabled == enabled) return;
    m_bKeypadEnabled = enabled;
    if (!m_bRunning) return;
    if (enabled) {
        // Each add makes a new handler, so the flag check above is what keeps a layer to one
        // keypad registration.
        keypadDispatcher()->addDelegate(this);
    } else {
        keypadDispatcher()->removeDelegate(this);
    }
}

void CCLayer::onEnter() {
    // Before the children enter, so an outer layer registers before the layers inside it.
    if (m_bTouchEnabled) registerWithTouchDispatcher();
    CCNode::onEnter();
    // This call follows CCNode::onEnter, so it comes after any call made by a child layer.
    if (m_bAccelerometerEnabled) accelerometer()->setDelegate(this);
    if (m_bKeypadEnabled) keypadDispatcher()->addDelegate(this);
}

void CCLayer::onEnterFinished() {
    // Repeats the accelerometer registration once entering has finished, before the base finishes.
    if (m_bAccelerometerEnabled) accelerometer()->setDelegate(this);
    CCNode::onEnterFinished();
}

void CCLayer::onExit() {
    // This layer unregisters before CCNode::onExit, so for touches it leaves before its children.
    if (m_bTouchEnabled) touchDispatcher()->removeDelegate(this);
    if (m_bAccelerometerEnabled) accelerometer()->setDelegate(nullptr);
    if (m_bKeypadEnabled) keypadDispatcher()->removeDelegate(this);
    CCNode::onExit();
}

// Every touch is claimed by default. In one-by-one mode, which always swallows, this blocks
// lower-priority handlers unless a subclass overrides it.
bool CCLayer::touchBegan(CCTouch*, CCEvent*) { return true; }
void CCLayer::touchMoved(CCTouch*, CCEvent*) {}
void CCLayer::touchEnded(CCTouch*, CCEvent*) {}
void CCLayer::touchCancelled(CCTouch*, CCEvent*) {}
void CCLayer::touchesBegan(CCSet*, CCEvent*) {}
void CCLayer::touchesMoved(CCSet*, CCEvent*) {}
void CCLayer::touchesEnded(CCSet*, CCEvent*) {}
void CCLayer::touchesCancelled(CCSet*, CCEvent*) {}
void CCLayer::didAccelerate(CCAcceleration*) {}
void CCLayer::keyBackClicked() {}
void CCLayer::keyMenuClicked() {}

}  // namespace engine2d
