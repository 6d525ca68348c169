#pragma once

#include "engine/base/CCDataVisitor.h"
#include "engine/base/CCObject.h"

namespace engine2d {

// Boxed double; the engine never makes one, but configuration lookups accept it.
class CCDouble : public CCObject {
public:
    explicit CCDouble(double value) : m_dValue(value) {}

    void acceptVisitor(CCDataVisitor& visitor) override { visitor.visit(this); }

    double getValue() const { return m_dValue; }

private:
    double m_dValue;
};

}  // namespace engine2d
