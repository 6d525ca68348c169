#pragma once

#include "engine/base/CCObject.h"

#include <string>

namespace engine2d {

// One registration with the notification centre. Target and object are not retained.
class CCNotificationObserver : public CCObject {
public:
    // A null name counts as the empty name; the text is copied.
    CCNotificationObserver(CCObject* target, CCMenuHandlerSelector selector, const char* name, CCObject* object);

    virtual CCObject* getTarget() const { return m_pTarget; }
    virtual CCMenuHandlerSelector getSelector() const { return m_selector; }
    virtual const char* getName() const { return m_name.c_str(); }
    virtual CCObject* getObject() const { return m_pObject; }
    virtual int getHandler() const { return m_nHandler; }  // script handler: no script engine, stays 0
    virtual void setHandler(int handler) { m_nHandler = handler; }

private:
    CCObject* m_pTarget;
    CCMenuHandlerSelector m_selector;
    std::string m_name;
    CCObject* m_pObject;
    int m_nHandler = 0;
};

}  // namespace engine2d
