/*
 * Holds one registration: the name copied into its own string, with null becoming empty, and the
 * target and object pointers stored as given.
 */
#include "engine/core/CCNotificationObserver.h"

namespace engine2d {

CCNotificationObserver::CCNotificationObserver(CCObject* target, CCMenuHandlerSelector selector, const char* name,
                                               CCObject* object)
    : m_pTarget(target), m_selector(selector), m_name(name ? name : ""), m_pObject(object) {}

}  // namespace engine2d
