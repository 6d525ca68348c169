#include "engine/core/CCKeypadDispatcher.h"

#include "engine/base/CCArray.h"
#include "engine/core/CCKeypadHandler.h"

namespace engine2d {

CCKeypadDispatcher::CCKeypadDispatcher() { m_pDelegates.adopt(new CCArray()); }

CCKeypadDispatcher::~CCKeypadDispatcher() = default;

void CCKeypadDispatcher::addDelegate(CCKeypadDelegate* delegate) {
    if (delegate) forceAddDelegate(delegate);
}

void CCKeypadDispatcher::removeDelegate(CCKeypadDelegate* delegate) {
    if (delegate) forceRemoveDelegate(delegate);
}

void CCKeypadDispatcher::forceAddDelegate(CCKeypadDelegate* delegate) {
    if (CCKeypadHandler* handler = CCKeypadHandler::handlerWithDelegate(delegate)) m_pDelegates->addObject(handler);
}

void CCKeypadDispatcher::forceRemoveDelegate(CCKeypadDelegate* delegate) {
    for (unsigned int i = 0; i < m_pDelegates->count(); ++i) {
        if (static_cast<CCKeypadHandler*>(m_pDelegates->objectAtIndex(i))->getDelegate() == delegate) {
            m_pDelegates->removeObjectAtIndex(i);
            return;
        }
    }
}

}  // namespace engine2d
