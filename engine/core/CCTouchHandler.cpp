/*
 * Creates and initialises the dispatcher's registrations. Both factories hand a fresh handler and
 * an init lambda to ccCreateWith, and the targeted init runs the base init before it stores the
 * swallow flag.
 */
#include "engine/core/CCTouchHandler.h"

#include "engine/base/CCSet.h"
#include "engine/core/CCTouchDelegate.h"

#include <cassert>

namespace engine2d {

CCTouchHandler::~CCTouchHandler() = default;

bool CCTouchHandler::initWithDelegate(CCTouchDelegate* delegate, int priority) {
    // The cast finds the CCObject side of a delegate that inherits from both bases; it gives null
    // for a null delegate or for one without that base.
    auto* object = dynamic_cast<CCObject*>(delegate);
    // The assert fires only for a non-null delegate that lacks the base; a null delegate just
    // fails.
    assert((object || !delegate) && "touch handler: the delegate must also derive from CCObject");
    if (!object) return false;
    m_pDelegateObject.reset(object);
    m_pDelegate = delegate;
    m_nPriority = priority;
    return true;
}

CCStandardTouchHandler* CCStandardTouchHandler::handlerWithDelegate(CCTouchDelegate* delegate, int priority) {
    return ccCreateWith(new CCStandardTouchHandler(),
                        [&](CCStandardTouchHandler* handler) { return handler->initWithDelegate(delegate, priority); });
}

// The claimed set is made in the constructor, so it exists even when init later fails.
CCTargetedTouchHandler::CCTargetedTouchHandler() { m_pClaimedTouches.adopt(new CCSet()); }

CCTargetedTouchHandler::~CCTargetedTouchHandler() = default;

CCTargetedTouchHandler* CCTargetedTouchHandler::handlerWithDelegate(CCTouchDelegate* delegate, int priority,
                                                                    bool swallowsTouches) {
    return ccCreateWith(new CCTargetedTouchHandler(), [&](CCTargetedTouchHandler* handler) {
        return handler->initWithDelegate(delegate, priority, swallowsTouches);
    });
}

bool CCTargetedTouchHandler::initWithDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches) {
    // When the base init fails, the swallow flag keeps its default of false.
    if (!CCTouchHandler::initWithDelegate(delegate, priority)) return false;
    m_bSwallowsTouches = swallowsTouches;
    return true;
}

}  // namespace engine2d
