/*
 * Boxes a bool as a reference-counted object so that engine containers and data visitors can hold
 * it; create autoreleases the new box.
 */
#pragma once

#include "engine/base/CCDataVisitor.h"
#include "engine/base/CCObject.h"

namespace engine2d {

// Boxed bool for engine containers.
class CCBool : public CCObject {
public:
    explicit CCBool(bool value) : m_bValue(value) {}

    void acceptVisitor(CCDataVisitor& visitor) override { visitor.visit(this); }

    static CCBool* create(bool value) {
        auto* box = new CCBool(value);
        box->autorelease();
        return box;
    }

    bool getValue() const { return m_bValue; }

private:
    bool m_bValue;
};

}  // namespace engine2d
