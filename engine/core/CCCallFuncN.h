#pragma once

#include "engine/base/TypeInfo.h"
#include "engine/core/CCCallFunc.h"

namespace engine2d {

// Calls a member function with the node the action runs on.
class CCCallFuncN : public CCCallFunc, public TypeInfo {
public:
    static CCCallFuncN* create(CCObject* selectorTarget, CCCallFuncNSelector selector);

    // The hash of the callback family's type name; shared by the node-data form.
    virtual std::uint32_t getTypeId();
    std::uint32_t getClassTypeInfo() override { return getTypeId(); }
    using CCCallFunc::initWithTarget;
    virtual bool initWithTarget(CCObject* selectorTarget, CCCallFuncNSelector selector);

    CCObject* copyWithZone(CCZone* zone) override;
    void execute() override;

protected:
    CCCallFuncN() = default;

    CCCallFuncNSelector m_pCallFuncN = nullptr;
};

}  // namespace engine2d
