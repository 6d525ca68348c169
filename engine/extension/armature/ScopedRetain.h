#pragma once

#include "engine/base/CCObject.h"

namespace engine2d::extension {

// Holds one reference to an engine object for a scope. Code that calls out to slots keeps what
// it works on alive with it, even when a slot drops every other reference.
class ScopedRetain {
public:
    explicit ScopedRetain(CCObject* object) : m_pObject(object) {
        if (m_pObject) m_pObject->retain();
    }
    ScopedRetain(const ScopedRetain&) = delete;
    ScopedRetain& operator=(const ScopedRetain&) = delete;
    ~ScopedRetain() {
        if (m_pObject) m_pObject->release();
    }

private:
    CCObject* m_pObject;  // may be null
};

}  // namespace engine2d::extension
