#pragma once

#include "engine/core/CCTouch.h"

namespace engine2d {

class CCSet;

// Receiver of touches. Targeted delegates get the single-touch calls, standard delegates the
// set calls. Every implementation must also derive from CCObject: its handler retains it.
class CCTouchDelegate {
public:
    virtual ~CCTouchDelegate() = default;

    // Returning true claims the touch: its later phases then reach this delegate.
    virtual bool touchBegan(CCTouch*, CCEvent*) { return false; }
    virtual void touchMoved(CCTouch*, CCEvent*) {}
    virtual void touchEnded(CCTouch*, CCEvent*) {}
    virtual void touchCancelled(CCTouch*, CCEvent*) {}

    virtual void touchesBegan(CCSet*, CCEvent*) {}
    virtual void touchesMoved(CCSet*, CCEvent*) {}
    virtual void touchesEnded(CCSet*, CCEvent*) {}
    virtual void touchesCancelled(CCSet*, CCEvent*) {}
};

}  // namespace engine2d
