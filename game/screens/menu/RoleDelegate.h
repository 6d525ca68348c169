#pragma once

namespace Brivel {

// Told when a touch begins (true) or ends (false) on the start screen's role.
class RoleDelegate {
public:
    virtual ~RoleDelegate() = default;
    virtual void onRoleTouched(bool began) = 0;
};

}  // namespace Brivel
