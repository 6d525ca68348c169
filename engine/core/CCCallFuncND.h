#pragma once

#include "engine/core/CCCallFuncN.h"

namespace engine2d {

// Calls a member function with the node the action runs on and a pointer it does not own.
class CCCallFuncND : public CCCallFuncN {
public:
    static CCCallFuncND* create(CCObject* selectorTarget, CCCallFuncNDSelector selector, void* data);

    using CCCallFuncN::initWithTarget;
    virtual bool initWithTarget(CCObject* selectorTarget, CCCallFuncNDSelector selector, void* data);

    CCObject* copyWithZone(CCZone* zone) override;
    void execute() override;

private:
    CCCallFuncND() = default;

    CCCallFuncNDSelector m_pCallFuncND = nullptr;
    void* m_pData = nullptr;  // not owned
};

}  // namespace engine2d
