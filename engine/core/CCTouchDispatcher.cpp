/*
 * Routes touch phases to registered delegates. Targeted handlers, sorted by priority, receive
 * touches one at a time and may claim and swallow them; standard handlers then receive whatever
 * set is left. While a dispatch runs the handler arrays are locked, so add, remove and remove-all
 * requests are queued and applied by the outermost dispatch once it ends. Each delegate has at
 * most one handler per array.
 */
#include "engine/core/CCTouchDispatcher.h"

#include "engine/base/CCArray.h"
#include "engine/base/CCSet.h"
#include "engine/core/CCTouch.h"
#include "engine/core/CCTouchDelegate.h"
#include "engine/core/CCTouchHandler.h"

namespace engine2d {

namespace {

// Every array passed here holds only touch handlers, so the cast is unchecked.
CCTouchHandler* handlerAt(const CCArray* array, unsigned int index) {
    return static_cast<CCTouchHandler*>(array->objectAtIndex(index));
}

}  // namespace

CCTouchDispatcher::CCTouchDispatcher() = default;

CCTouchDispatcher::~CCTouchDispatcher() { ccCArrayFree(m_pHandlersToRemove); }

// Drops anything a previous init made before building the arrays anew, so a second init starts
// empty.
bool CCTouchDispatcher::init() {
    m_pTargetedHandlers.reset();
    m_pStandardHandlers.reset();
    m_pHandlersToAdd.reset();
    ccCArrayFree(m_pHandlersToRemove);
    m_pTargetedHandlers.adopt(new CCArray());
    m_pTargetedHandlers->initWithCapacity(8);
    m_pStandardHandlers.adopt(new CCArray());
    m_pStandardHandlers->initWithCapacity(4);
    m_pHandlersToAdd.adopt(new CCArray());
    m_pHandlersToAdd->initWithCapacity(8);
    m_pHandlersToRemove = ccCArrayNew(8);
    m_bLocked = false;
    m_bToAdd = false;
    m_bToRemove = false;
    m_bToQuit = false;
    m_bDispatchEvents = true;
    return true;
}

void CCTouchDispatcher::setDispatchEvents(bool dispatchEvents) { m_bDispatchEvents = dispatchEvents; }

void CCTouchDispatcher::addTargetedDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches) {
    addHandler(CCTargetedTouchHandler::handlerWithDelegate(delegate, priority, swallowsTouches));
}

void CCTouchDispatcher::addStandardDelegate(CCTouchDelegate* delegate, int priority) {
    addHandler(CCStandardTouchHandler::handlerWithDelegate(delegate, priority));
}

void CCTouchDispatcher::addHandler(CCTouchHandler* handler) {
    if (!handler) return;
    // Unlocked, the handler goes straight into the array for its kind, chosen by its dynamic type.
    if (!m_bLocked) {
        const bool targeted = dynamic_cast<CCTargetedTouchHandler*>(handler) != nullptr;
        forceAddHandler(handler, targeted ? m_pTargetedHandlers : m_pStandardHandlers);
        return;
    }
    // Removed and registered again within one dispatch: the old registration stays.
    if (ccCArrayContainsValue(m_pHandlersToRemove, handler->getDelegate())) {
        ccCArrayRemoveValue(m_pHandlersToRemove, handler->getDelegate());
        return;
    }
    // Queued handlers are sorted in only after the dispatch, by applyDeferredChanges.
    m_pHandlersToAdd->addObject(handler);
    m_bToAdd = true;
}

void CCTouchDispatcher::removeDelegate(CCTouchDelegate* delegate) {
    if (!delegate) return;
    if (!m_bLocked) {
        forceRemoveDelegate(delegate);
        return;
    }
    // Registered and removed within one dispatch: no trace is left.
    if (CCTouchHandler* waiting = findHandler(m_pHandlersToAdd, delegate)) {
        m_pHandlersToAdd->removeObject(waiting);
        return;
    }
    // The delegate is queued rather than a handler, since removal matches by delegate in both
    // arrays.
    ccCArrayAppendValueWithResize(m_pHandlersToRemove, delegate);
    m_bToRemove = true;
}

void CCTouchDispatcher::removeAllDelegates() {
    // Adds queued during the same dispatch are wiped too, since the remove-all is applied after
    // them.
    if (m_bLocked) {
        m_bToQuit = true;
        return;
    }
    m_pStandardHandlers->removeAllObjects();
    m_pTargetedHandlers->removeAllObjects();
}

// Linear search by delegate; returns the first match, or null.
CCTouchHandler* CCTouchDispatcher::findHandler(CCArray* array, CCTouchDelegate* delegate) const {
    for (unsigned int i = 0; i < array->count(); ++i) {
        CCTouchHandler* handler = handlerAt(array, i);
        if (handler->getDelegate() == delegate) return handler;
    }
    return nullptr;
}

void CCTouchDispatcher::forceAddHandler(CCTouchHandler* handler, CCArray* array) {
    // A delegate already in this array keeps its old handler and priority.
    if (findHandler(array, handler->getDelegate())) return;
    // After every lower priority and before every equal one: the newest of a priority goes first.
    unsigned int index = 0;
    for (unsigned int i = 0; i < array->count(); ++i) {
        if (handlerAt(array, i)->getPriority() < handler->getPriority()) ++index;
    }
    array->insertObject(handler, index);
}

// Checks both arrays, since the caller need not know how the delegate was added.
void CCTouchDispatcher::forceRemoveDelegate(CCTouchDelegate* delegate) {
    if (CCTouchHandler* handler = findHandler(m_pStandardHandlers, delegate)) {
        m_pStandardHandlers->removeObject(handler);
    }
    if (CCTouchHandler* handler = findHandler(m_pTargetedHandlers, delegate)) {
        m_pTargetedHandlers->removeObject(handler);
    }
}

void CCTouchDispatcher::touches(CCSet* touches, CCEvent* event, unsigned int phase) {
    // A delegate may start a dispatch of its own; only the outermost one unlocks, so handlers
    // stay in place until every walk over them has finished.
    const bool outermost = !m_bLocked;
    // The lock is set before any delegate runs, so requests made from delegate calls are queued.
    m_bLocked = true;

    // A copy is made only when standard handlers will follow, so swallowed touches can be struck
    // from it without changing the caller's set.
    const bool bothKinds = m_pTargetedHandlers->count() > 0 && m_pStandardHandlers->count() > 0;
    CCSet* remaining = bothKinds ? touches->mutableCopy() : touches;
    // Without standard handlers, null is passed so swallowing removes nothing.
    if (m_pTargetedHandlers->count() > 0) dispatchTargeted(touches, bothKinds ? remaining : nullptr, event, phase);
    // Skipped when targeted handlers swallowed every touch.
    if (m_pStandardHandlers->count() > 0 && remaining->count() > 0) dispatchStandard(remaining, event, phase);
    if (bothKinds) remaining->release();

    if (!outermost) return;
    m_bLocked = false;
    applyDeferredChanges();
}

void CCTouchDispatcher::dispatchTargeted(CCSet* touches, CCSet* remaining, CCEvent* event, unsigned int phase) {
    for (CCObject* object : *touches) {
        auto* touch = static_cast<CCTouch*>(object);
        // count() is read on each pass, but while locked, add, remove and remove-all requests are
        // deferred.
        for (unsigned int i = 0; i < m_pTargetedHandlers->count(); ++i) {
            auto* handler = static_cast<CCTargetedTouchHandler*>(handlerAt(m_pTargetedHandlers, i));
            CCTouchDelegate* delegate = handler->getDelegate();
            CCSet* claimed = handler->getClaimedTouches();
            bool isClaimed = false;
            // Only the began phase asks the delegate. Later phases reach just the handlers whose
            // claimed set holds the touch.
            if (phase == kCCTouchBegan) {
                isClaimed = delegate->touchBegan(touch, event);
                if (isClaimed) claimed->addObject(touch);
            } else if (claimed->containsObject(touch)) {
                isClaimed = true;
                switch (phase) {
                    case kCCTouchMoved:
                        delegate->touchMoved(touch, event);
                        break;
                    case kCCTouchEnded:
                        delegate->touchEnded(touch, event);
                        // Ended and cancelled drop the claim, so this handler forgets the touch.
                        claimed->removeObject(touch);
                        break;
                    case kCCTouchCancelled:
                        delegate->touchCancelled(touch, event);
                        claimed->removeObject(touch);
                        break;
                    default:
                        break;
                }
            }
            // A swallowing claimer ends the walk for this touch, so lower-priority handlers and
            // standard handlers never see it. A non-swallowing claimer lets the walk go on.
            if (isClaimed && handler->isSwallowsTouches()) {
                if (remaining) remaining->removeObject(touch);
                break;
            }
        }
    }
}

// Each standard handler, in priority order, gets the whole remaining set; none can take touches
// from another.
void CCTouchDispatcher::dispatchStandard(CCSet* remaining, CCEvent* event, unsigned int phase) {
    for (unsigned int i = 0; i < m_pStandardHandlers->count(); ++i) {
        CCTouchDelegate* delegate = handlerAt(m_pStandardHandlers, i)->getDelegate();
        switch (phase) {
            case kCCTouchBegan:
                delegate->touchesBegan(remaining, event);
                break;
            case kCCTouchMoved:
                delegate->touchesMoved(remaining, event);
                break;
            case kCCTouchEnded:
                delegate->touchesEnded(remaining, event);
                break;
            case kCCTouchCancelled:
                delegate->touchesCancelled(remaining, event);
                break;
            default:
                break;
        }
    }
}

void CCTouchDispatcher::applyDeferredChanges() {
    // Removals run first, then queued additions, then a pending remove-all, which clears both
    // arrays including what was just added.
    if (m_bToRemove) {
        m_bToRemove = false;
        for (unsigned int i = 0; i < m_pHandlersToRemove->num; ++i) {
            forceRemoveDelegate(static_cast<CCTouchDelegate*>(m_pHandlersToRemove->arr[i]));
        }
        ccCArrayRemoveAllValues(m_pHandlersToRemove);
    }
    if (m_bToAdd) {
        m_bToAdd = false;
        for (unsigned int i = 0; i < m_pHandlersToAdd->count(); ++i) {
            auto* handler = handlerAt(m_pHandlersToAdd, i);
            const bool targeted = dynamic_cast<CCTargetedTouchHandler*>(handler) != nullptr;
            forceAddHandler(handler, targeted ? m_pTargetedHandlers : m_pStandardHandlers);
        }
        m_pHandlersToAdd->removeAllObjects();
    }
    if (m_bToQuit) {
        m_bToQuit = false;
        removeAllDelegates();
    }
}

// With dispatching off, events are dropped, not queued.
void CCTouchDispatcher::touchesBegan(CCSet* touches, CCEvent* event) {
    if (m_bDispatchEvents) this->touches(touches, event, kCCTouchBegan);
}

void CCTouchDispatcher::touchesMoved(CCSet* touches, CCEvent* event) {
    if (m_bDispatchEvents) this->touches(touches, event, kCCTouchMoved);
}

void CCTouchDispatcher::touchesEnded(CCSet* touches, CCEvent* event) {
    if (m_bDispatchEvents) this->touches(touches, event, kCCTouchEnded);
}

void CCTouchDispatcher::touchesCancelled(CCSet* touches, CCEvent* event) {
    if (m_bDispatchEvents) this->touches(touches, event, kCCTouchCancelled);
}

}  // namespace engine2d
