/*
 * Keeps one shared registry of observers, made on first request and dropped by purge, after which
 * the next request builds a fresh one. Observers live in one array in order of registration.
 * Matching compares the target pointer and the name text, with a null name counting as empty, so
 * adding, finding and removing agree on what the same registration means. Adding skips a pair that
 * already matches, so each target and name pair appears at most once.
 */
#include "engine/core/CCNotificationCenter.h"

#include "engine/base/CCArray.h"
#include "engine/core/CCNotificationObserver.h"

#include <cstring>

namespace engine2d {

namespace {

CCNotificationCenter* s_sharedNotificationCenter = nullptr;

bool matches(const CCNotificationObserver* observer, const CCObject* target, const char* name) {
    return observer->getTarget() == target && std::strcmp(observer->getName(), name ? name : "") == 0;
}

}  // namespace

CCNotificationCenter* CCNotificationCenter::sharedNotificationCenter() {
    if (!s_sharedNotificationCenter) s_sharedNotificationCenter = new CCNotificationCenter();
    return s_sharedNotificationCenter;
}

// Clearing the pointer after release makes the next sharedNotificationCenter call build a new
// centre rather than return the released one.
void CCNotificationCenter::purgeNotificationCenter() {
    if (s_sharedNotificationCenter) s_sharedNotificationCenter->release();
    s_sharedNotificationCenter = nullptr;
}

CCNotificationCenter::CCNotificationCenter() {
    m_observers.adopt(new CCArray());
    m_observers->initWithCapacity(3);
}

CCNotificationCenter::~CCNotificationCenter() = default;

bool CCNotificationCenter::observerExisted(CCObject* target, const char* name) const {
    for (CCObject* object : *m_observers) {
        if (matches(static_cast<CCNotificationObserver*>(object), target, name)) return true;
    }
    return false;
}

void CCNotificationCenter::addObserver(CCObject* target, CCMenuHandlerSelector selector, const char* name,
                                       CCObject* object) {
    if (observerExisted(target, name)) return;
    auto* observer = new CCNotificationObserver(target, selector, name, object);
    observer->autorelease();
    m_observers->addObject(observer);
}

void CCNotificationCenter::removeObserver(CCObject* target, const char* name) {
    for (unsigned int i = 0; i < m_observers->count(); ++i) {
        if (matches(static_cast<CCNotificationObserver*>(m_observers->objectAtIndex(i)), target, name)) {
            m_observers->removeObjectAtIndex(i);
            return;
        }
    }
}

}  // namespace engine2d
