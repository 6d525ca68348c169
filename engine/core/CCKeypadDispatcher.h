#pragma once

#include "engine/base/CCObject.h"
#include "engine/base/CCRetained.h"

namespace engine2d {

class CCArray;
class CCKeypadDelegate;

// Registry of back- and menu-key delegates. No key is ever dispatched on this platform, so the
// registry is only kept, never walked for delivery.
class CCKeypadDispatcher : public CCObject {
public:
    CCKeypadDispatcher();
    ~CCKeypadDispatcher() override;

    void addDelegate(CCKeypadDelegate* delegate);     // null is ignored
    void removeDelegate(CCKeypadDelegate* delegate);  // null is ignored

    // A delegate added twice has two handlers; one removal takes away the first of them.
    void forceAddDelegate(CCKeypadDelegate* delegate);
    void forceRemoveDelegate(CCKeypadDelegate* delegate);

private:
    CCRetained<CCArray> m_pDelegates;  // of CCKeypadHandler, in order of registration
};

}  // namespace engine2d
