/*
 * Wraps a keypad delegate for the dispatcher's array. It keeps the interface pointer for calls and
 * the delegate's CCObject view in a retaining holder.
 */
#include "engine/core/CCKeypadHandler.h"

#include "engine/core/CCKeypadDelegate.h"

#include <cassert>

namespace engine2d {

CCKeypadHandler::~CCKeypadHandler() = default;

CCKeypadHandler* CCKeypadHandler::handlerWithDelegate(CCKeypadDelegate* delegate) {
    return ccCreateWith(new CCKeypadHandler(),
                        [&](CCKeypadHandler* handler) { return handler->initWithDelegate(delegate); });
}

bool CCKeypadHandler::initWithDelegate(CCKeypadDelegate* delegate) {
    // A cross-cast, needed because CCKeypadDelegate is not a CCObject. A null delegate yields null
    // without tripping the assert and makes init fail.
    auto* object = dynamic_cast<CCObject*>(delegate);
    assert((object || !delegate) && "keypad handler: the delegate must also derive from CCObject");
    if (!object) return false;
    m_pDelegateObject.reset(object);
    m_pDelegate = delegate;
    return true;
}

}  // namespace engine2d
