#pragma once

namespace Brivel {

class PlacedObject;

// What a boss or skill effect asks of the world it attacks.
class CCBossDelegate {
public:
    virtual ~CCBossDelegate() = default;
    // The placed object of a random cell on the screen, or null.
    virtual PlacedObject* pickRandomVisibleObject() = 0;
    // The attack has ended: the boss clock may run again.
    virtual void onBossAttackFinished() = 0;
};

}  // namespace Brivel
