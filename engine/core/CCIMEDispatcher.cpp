/*
 * Keyboard input routing. Delegates are kept in a vector, newest first, with at most one attached
 * delegate that receives text and deletions. Attachment changes ask canAttachWithIME and
 * canDetachWithIME before touching m_pAttached. They update the pointer before the did… callback,
 * so re-entrant calls see the new state. Keyboard notifications go through notifyAll to every
 * listed delegate, even when callbacks add or remove delegates.
 */
#include "engine/core/CCIMEDispatcher.h"

#include "engine/core/CCIMEDelegate.h"

#include <algorithm>

namespace engine2d {

CCIMEDispatcher* CCIMEDispatcher::sharedDispatcher() {
    // Never destroyed: delegates owned by objects that die during static destruction still
    // unregister themselves here.
    static CCIMEDispatcher* dispatcher = new CCIMEDispatcher();
    return dispatcher;
}

void CCIMEDispatcher::addDelegate(CCIMEDelegate* delegate) {
    if (delegate == nullptr || isListed(delegate)) return;
    // Front insertion keeps the vector newest first, which is the order notifyAll follows.
    m_delegates.insert(m_delegates.begin(), delegate);
}

void CCIMEDispatcher::removeDelegate(CCIMEDelegate* delegate) {
    const auto found = std::find(m_delegates.begin(), m_delegates.end(), delegate);
    if (found == m_delegates.end()) return;
    // This runs from the delegate's destructor, where a virtual call would reach only the base's
    // empty version. So the attachment is dropped without telling the delegate.
    if (m_pAttached == delegate) m_pAttached = nullptr;
    m_delegates.erase(found);
}

bool CCIMEDispatcher::attachDelegateWithIME(CCIMEDelegate* delegate) {
    if (delegate == nullptr || !isListed(delegate)) return false;
    if (m_pAttached != nullptr) {
        // Either refusal returns before any state changes, so the old delegate stays attached.
        if (!m_pAttached->canDetachWithIME() || !delegate->canAttachWithIME()) return false;
        CCIMEDelegate* previous = m_pAttached;
        // Cleared before the callback so that a re-entrant attach made inside didDetachWithIME
        // succeeds, and the check below then notices it.
        m_pAttached = nullptr;
        previous->didDetachWithIME();
        // The old delegate's reaction may have destroyed the new one or attached another.
        if (!isListed(delegate) || m_pAttached != nullptr) return false;
    } else if (!delegate->canAttachWithIME()) {
        return false;
    }
    // Set before didAttachWithIME, so text dispatched from inside the callback already reaches
    // this delegate.
    m_pAttached = delegate;
    delegate->didAttachWithIME();
    return true;
}

bool CCIMEDispatcher::detachDelegateWithIME(CCIMEDelegate* delegate) {
    // A delegate that is not attached, or that refuses, leaves the attachment unchanged.
    if (delegate == nullptr || delegate != m_pAttached || !delegate->canDetachWithIME()) {
        return false;
    }
    m_pAttached = nullptr;
    delegate->didDetachWithIME();
    return true;
}

void CCIMEDispatcher::dispatchInsertText(const char* text, int length) {
    if (m_pAttached != nullptr && text != nullptr && length > 0) {
        m_pAttached->insertText(text, length);
    }
}

void CCIMEDispatcher::dispatchDeleteBackward() {
    if (m_pAttached != nullptr) m_pAttached->deleteBackward();
}

void CCIMEDispatcher::dispatchKeyboardWillShow(const CCIMEKeyboardNotificationInfo& info) {
    notifyAll(&CCIMEDelegate::keyboardWillShow, info);
}

void CCIMEDispatcher::dispatchKeyboardDidShow(const CCIMEKeyboardNotificationInfo& info) {
    notifyAll(&CCIMEDelegate::keyboardDidShow, info);
}

void CCIMEDispatcher::dispatchKeyboardWillHide(const CCIMEKeyboardNotificationInfo& info) {
    notifyAll(&CCIMEDelegate::keyboardWillHide, info);
}

void CCIMEDispatcher::dispatchKeyboardDidHide(const CCIMEKeyboardNotificationInfo& info) {
    notifyAll(&CCIMEDelegate::keyboardDidHide, info);
}

bool CCIMEDispatcher::isListed(const CCIMEDelegate* delegate) const {
    return std::find(m_delegates.begin(), m_delegates.end(), delegate) != m_delegates.end();
}

void CCIMEDispatcher::notifyAll(Notification notification,
                                const CCIMEKeyboardNotificationInfo& info) {
    // A delegate may create or destroy delegates while it is told: walk a copy, and skip those
    // gone in the meantime.
    const std::vector<CCIMEDelegate*> delegates = m_delegates;
    for (CCIMEDelegate* delegate : delegates) {
        // isListed is a linear search, so a full walk is quadratic in the number of delegates.
        if (isListed(delegate)) (delegate->*notification)(info);
    }
}

}  // namespace engine2d
