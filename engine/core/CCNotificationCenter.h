#pragma once

#include "engine/base/CCObject.h"
#include "engine/base/CCRetained.h"

namespace engine2d {

class CCArray;

// Registry of named observers. Nothing posts notifications on this platform, so observers are
// kept but never called.
class CCNotificationCenter : public CCObject {
public:
    static CCNotificationCenter* sharedNotificationCenter();  // created on first use
    static void purgeNotificationCenter();

    CCNotificationCenter();
    ~CCNotificationCenter() override;

    // Ignored when the target already observes this name (the first selector stays).
    void addObserver(CCObject* target, CCMenuHandlerSelector selector, const char* name, CCObject* object);
    void removeObserver(CCObject* target, const char* name);  // the first match only
    bool observerExisted(CCObject* target, const char* name) const;

private:
    CCRetained<CCArray> m_observers;  // of CCNotificationObserver, in order of registration
};

}  // namespace engine2d
