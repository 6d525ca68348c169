#pragma once

#include "engine/base/CCObject.h"
#include "engine/base/CCRetained.h"

namespace engine2d {

class CCSet;
class CCTouchDelegate;

// A registration in the touch dispatcher; keeps the delegate alive while it exists.
class CCTouchHandler : public CCObject {
public:
    CCTouchHandler() = default;
    ~CCTouchHandler() override;

    // Fails for a null delegate or one that is not also a CCObject.
    virtual bool initWithDelegate(CCTouchDelegate* delegate, int priority);

    CCTouchDelegate* getDelegate() const { return m_pDelegate; }
    int getPriority() const { return m_nPriority; }  // lower is served first

private:
    CCTouchDelegate* m_pDelegate = nullptr;
    CCRetained<CCObject> m_pDelegateObject;  // the same delegate seen as an object
    int m_nPriority = 0;
};

// Registration of a delegate that receives touch sets.
class CCStandardTouchHandler : public CCTouchHandler {
public:
    static CCStandardTouchHandler* handlerWithDelegate(CCTouchDelegate* delegate, int priority);
};

// Registration of a delegate that receives one touch at a time and may claim and swallow it.
class CCTargetedTouchHandler : public CCTouchHandler {
public:
    CCTargetedTouchHandler();
    ~CCTargetedTouchHandler() override;

    static CCTargetedTouchHandler* handlerWithDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches);
    using CCTouchHandler::initWithDelegate;
    bool initWithDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches);

    bool isSwallowsTouches() const { return m_bSwallowsTouches; }
    // Touches this delegate claimed when they began and that have not ended yet (retained).
    CCSet* getClaimedTouches() const { return m_pClaimedTouches; }

private:
    bool m_bSwallowsTouches = false;
    CCRetained<CCSet> m_pClaimedTouches;  // never null
};

}  // namespace engine2d
