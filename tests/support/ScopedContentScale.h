#pragma once

#include "engine/core/CCDirector.h"

namespace testsupport {

// Sets the director's content scale factor for one scope, then puts back 1. Nothing in the
// engine changes the factor, so the field is reached through a pointer to member formed in a
// derived class.
class ScopedContentScale {
public:
    explicit ScopedContentScale(float factor) { set(factor); }
    ~ScopedContentScale() { set(1.0f); }
    ScopedContentScale(const ScopedContentScale&) = delete;
    ScopedContentScale& operator=(const ScopedContentScale&) = delete;

private:
    struct Access : engine2d::CCDirector {
        static void set(float factor) {
            engine2d::CCDirector::sharedDirector()->*(&Access::m_fContentScaleFactor) = factor;
        }
    };
    static void set(float factor) { Access::set(factor); }
};

}  // namespace testsupport
