#pragma once

#include "engine/base/CCObject.h"
#include "engine/base/CCRetained.h"

namespace engine2d {

class CCArray;
class CCKeypadDelegate;

enum ccKeypadMSGType { kTypeBackClicked = 1, kTypeMenuClicked };

// Registry of back- and menu-key delegates. The platform's view dispatches the keyboard's keys
// that stand for them here.
class CCKeypadDispatcher : public CCObject {
public:
    CCKeypadDispatcher();
    ~CCKeypadDispatcher() override;

    void addDelegate(CCKeypadDelegate* delegate);     // null is ignored
    void removeDelegate(CCKeypadDelegate* delegate);  // null is ignored

    // A delegate added twice has two handlers; one removal takes away the first of them.
    void forceAddDelegate(CCKeypadDelegate* delegate);
    void forceRemoveDelegate(CCKeypadDelegate* delegate);

    // Tells every delegate, in order of registration, as the phone's key would; a delegate
    // removed by an earlier one meanwhile is not told, one added meanwhile waits for the next
    // key. False when none was registered.
    bool dispatchKeypadMSG(ccKeypadMSGType type);

private:
    CCRetained<CCArray> m_pDelegates;  // of CCKeypadHandler, in order of registration
};

}  // namespace engine2d
