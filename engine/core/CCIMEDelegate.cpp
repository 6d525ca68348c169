/*
 * Ties each delegate's lifetime to the shared dispatcher. Construction registers, destruction
 * unregisters, and attach and detach requests are forwarded to the dispatcher.
 */
#include "engine/core/CCIMEDelegate.h"

#include "engine/core/CCIMEDispatcher.h"

namespace engine2d {

CCIMEDelegate::CCIMEDelegate() { CCIMEDispatcher::sharedDispatcher()->addDelegate(this); }

CCIMEDelegate::~CCIMEDelegate() { CCIMEDispatcher::sharedDispatcher()->removeDelegate(this); }

bool CCIMEDelegate::attachWithIME() {
    return CCIMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this);
}

bool CCIMEDelegate::detachWithIME() {
    return CCIMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this);
}

}  // namespace engine2d
