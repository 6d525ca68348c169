/*
 * Back and menu key routing. Each registration wraps the delegate in a CCKeypadHandler held in a
 * CCArray, in registration order. Removal takes out the first handler with that delegate. Dispatch
 * copies the handlers into retaining holders first, so callbacks can change the registry safely.
 */
#include "engine/core/CCKeypadDispatcher.h"

#include "engine/base/CCArray.h"
#include "engine/base/CCRetained.h"
#include "engine/core/CCKeypadDelegate.h"
#include "engine/core/CCKeypadHandler.h"

#include <vector>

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
    // handlerWithDelegate gives null for a delegate that is not also a CCObject, and then nothing
    // is added.
    if (CCKeypadHandler* handler = CCKeypadHandler::handlerWithDelegate(delegate)) m_pDelegates->addObject(handler);
}

void CCKeypadDispatcher::forceRemoveDelegate(CCKeypadDelegate* delegate) {
    for (unsigned int i = 0; i < m_pDelegates->count(); ++i) {
        // The search stops at the first match, so a delegate added twice keeps its later handler.
        if (static_cast<CCKeypadHandler*>(m_pDelegates->objectAtIndex(i))->getDelegate() == delegate) {
            m_pDelegates->removeObjectAtIndex(i);
            return;
        }
    }
}

bool CCKeypadDispatcher::dispatchKeypadMSG(ccKeypadMSGType type) {
    // With an empty registry the result is false and no delegate is told.
    if (m_pDelegates->count() == 0) return false;
    // A delegate may add or remove others, or itself, from its handler: the handlers are held
    // for the walk, and each is told only while still registered.
    std::vector<CCRetained<CCKeypadHandler>> handlers;
    // The copy keeps each handler, and through it its delegate, alive even if a callback removes
    // it from the array.
    for (CCObject* handler : *m_pDelegates) handlers.emplace_back(static_cast<CCKeypadHandler*>(handler));
    for (const auto& handler : handlers) {
        // containsObject scans the array, so each handler costs one linear check.
        if (!m_pDelegates->containsObject(handler.get())) continue;
        if (type == kTypeBackClicked) {
            handler->getDelegate()->keyBackClicked();
        } else {
            handler->getDelegate()->keyMenuClicked();
        }
    }
    // True whenever handlers were registered at the start, even if all were removed before being
    // told.
    return true;
}

}  // namespace engine2d
