/*
 * Boxed signed 32-bit integer that reports itself to a data visitor as its own type; create
 * returns it autoreleased, while the constructor leaves the reference with the caller.
 */
#pragma once

#include "engine/base/CCDataVisitor.h"
#include "engine/base/CCObject.h"

#include <cstdint>

namespace engine2d {

// Boxed signed 32-bit integer for engine containers.
class CCInteger : public CCObject {
public:
    explicit CCInteger(std::int32_t value) : m_nValue(value) {}

    void acceptVisitor(CCDataVisitor& visitor) override { visitor.visit(this); }

    static CCInteger* create(std::int32_t value) {
        auto* box = new CCInteger(value);
        box->autorelease();
        return box;
    }

    std::int32_t getValue() const { return m_nValue; }

private:
    std::int32_t m_nValue;
};

}  // namespace engine2d
