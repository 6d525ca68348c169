#pragma once

#include "engine/core/CCAction.h"

namespace engine2d {

// An action with a duration; the base of interval and instant actions.
class CCFiniteTimeAction : public CCAction {
public:
    // A new autoreleased action playing this one backwards, or null when there is none.
    virtual CCFiniteTimeAction* reverse() { return nullptr; }

    float getDuration() const { return m_fDuration; }
    void setDuration(float duration) { m_fDuration = duration; }

protected:
    CCFiniteTimeAction() = default;  // only derived actions are made

    float m_fDuration = 0.0f;  // seconds
};

}  // namespace engine2d
