#pragma once

#include "engine/base/CCObject.h"
#include "engine/base/CCRetained.h"

namespace engine2d {

class CCKeypadDelegate;

// A registration in the keypad dispatcher; keeps the delegate alive while it exists.
class CCKeypadHandler : public CCObject {
public:
    CCKeypadHandler() = default;
    ~CCKeypadHandler() override;

    // Null when the delegate is null or not also a CCObject.
    static CCKeypadHandler* handlerWithDelegate(CCKeypadDelegate* delegate);
    virtual bool initWithDelegate(CCKeypadDelegate* delegate);

    CCKeypadDelegate* getDelegate() const { return m_pDelegate; }

private:
    CCKeypadDelegate* m_pDelegate = nullptr;
    CCRetained<CCObject> m_pDelegateObject;  // the same delegate seen as an object
};

}  // namespace engine2d
