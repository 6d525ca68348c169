#pragma once

#include "engine/base/CCObject.h"
#include "engine/base/CCRetained.h"
#include "engine/base/ccCArray.h"
#include "engine/core/EGLTouchDelegate.h"

namespace engine2d {

class CCArray;
class CCEvent;
class CCSet;
class CCTouchDelegate;
class CCTouchHandler;

// The phase argument of CCTouchDispatcher::touches.
enum CCTouchPhase : unsigned int {
    kCCTouchBegan = 0,
    kCCTouchMoved = 1,
    kCCTouchEnded = 2,
    kCCTouchCancelled = 3,
};

// Distributes the GL view's touch sets. Targeted delegates are served first, one touch at a
// time: a delegate that claims a touch when it begins alone sees its later phases, and a
// swallowing one hides the touch from every later delegate. Standard delegates then get the set
// of touches nobody swallowed. Each list is sorted by ascending priority; among equal priorities
// the most recently registered delegate comes first. Registrations changed by a delegate during
// a dispatch take effect when the dispatch ends.
class CCTouchDispatcher : public CCObject, public EGLTouchDelegate {
public:
    CCTouchDispatcher();
    ~CCTouchDispatcher() override;

    bool init();

    bool isDispatchEvents() const { return m_bDispatchEvents; }
    void setDispatchEvents(bool dispatchEvents);  // false: the touch entry points ignore everything

    // A delegate already registered in the same list keeps its first registration.
    void addTargetedDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(CCTouchDelegate* delegate, int priority);
    void removeDelegate(CCTouchDelegate* delegate);  // from both lists; null and strangers are ignored
    void removeAllDelegates();

    void touches(CCSet* touches, CCEvent* event, unsigned int phase);  // phase: CCTouchPhase

    // Entry points for the GL view.
    void touchesBegan(CCSet* touches, CCEvent* event) override;
    void touchesMoved(CCSet* touches, CCEvent* event) override;
    void touchesEnded(CCSet* touches, CCEvent* event) override;
    void touchesCancelled(CCSet* touches, CCEvent* event) override;

private:
    CCTouchHandler* findHandler(CCArray* array, CCTouchDelegate* delegate) const;
    void addHandler(CCTouchHandler* handler);
    void forceAddHandler(CCTouchHandler* handler, CCArray* array);
    void forceRemoveDelegate(CCTouchDelegate* delegate);
    void dispatchTargeted(CCSet* touches, CCSet* remaining, CCEvent* event, unsigned int phase);
    void dispatchStandard(CCSet* remaining, CCEvent* event, unsigned int phase);
    void applyDeferredChanges();

    CCRetained<CCArray> m_pTargetedHandlers;
    CCRetained<CCArray> m_pStandardHandlers;
    bool m_bLocked = false;  // a dispatch is running
    bool m_bToAdd = false;
    bool m_bToRemove = false;
    CCRetained<CCArray> m_pHandlersToAdd;
    ccCArray* m_pHandlersToRemove = nullptr;  // delegates, not retained
    bool m_bToQuit = false;
    bool m_bDispatchEvents = false;
};

}  // namespace engine2d
