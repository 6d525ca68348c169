#include "engine/core/CCKeypadHandler.h"

#include "engine/core/CCKeypadDelegate.h"

#include <cassert>

namespace engine2d {

CCKeypadHandler::~CCKeypadHandler() {
    if (m_pDelegateObject) m_pDelegateObject->release();
}

CCKeypadHandler* CCKeypadHandler::handlerWithDelegate(CCKeypadDelegate* delegate) {
    return ccCreateWith(new CCKeypadHandler(),
                        [&](CCKeypadHandler* handler) { return handler->initWithDelegate(delegate); });
}

bool CCKeypadHandler::initWithDelegate(CCKeypadDelegate* delegate) {
    auto* object = dynamic_cast<CCObject*>(delegate);
    assert((object || !delegate) && "keypad handler: the delegate must also derive from CCObject");
    if (!object) return false;
    object->retain();
    if (m_pDelegateObject) m_pDelegateObject->release();
    m_pDelegate = delegate;
    m_pDelegateObject = object;
    return true;
}

}  // namespace engine2d
