#pragma once

#include "engine/base/CCRetained.h"
#include "engine/core/CCActionInstant.h"

namespace engine2d {

// Calls a member function of a retained object when it runs. The call may remove the node
// it runs on, or stop its actions: the action manager keeps both alive until the step returns.
class CCCallFunc : public CCActionInstant {
public:
    ~CCCallFunc() override;

    // A null selector makes an action that does nothing.
    static CCCallFunc* create(CCObject* selectorTarget, CCCallFuncSelector selector);
    // Retains the new selector target, releases the previous one.
    virtual bool initWithTarget(CCObject* selectorTarget);
    virtual void execute();

    CCObject* copyWithZone(CCZone* zone) override;
    void update(float progress) override;  // any progress: execute

    CCObject* getTargetCallback() const { return m_pSelectorTarget; }
    int getScriptHandler() const { return m_nScriptHandler; }

protected:
    CCCallFunc() = default;

    CCRetained<CCObject> m_pSelectorTarget;
    int m_nScriptHandler = 0;               // no script engine: stays 0
    CCCallFuncSelector m_pCallFunc = nullptr;
};

}  // namespace engine2d
