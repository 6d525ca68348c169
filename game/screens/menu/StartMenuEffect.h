#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/core/CCNode.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/signals/sigslot.h"

namespace engine2d {
class CCSprite;
namespace extension {
class CCArmature;
}
}  // namespace engine2d

namespace Brivel {

class RoleDelegate;
class SpaceBgEffect;

// The animated start screen: the title with its fire, the chosen character (role) with its
// portrait, twinkling sparkles, a turning light, the device frame, the space background's
// twinkling star and an aircraft that flies in on the first start screen of the process and
// jumps when touched. A piece whose armature or picture is missing is left out. The start screen forwards its touches to handleTouch.
class StartMenuEffect : public engine2d::CCNode, public sigslot::has_slots<sigslot::multi_threaded_local> {
public:
    // The two values are kept and not used. Autoreleased.
    static StartMenuEffect* create(float first, float second);

    // The portrait of the character ("star3.png" for 0, which leaves the role untouchable).
    void setPlayerIcon(int characterId);
    // A touch that begins (true) or ends (false) at the point, in the effect's space.
    void handleTouch(const engine2d::CCPoint& point, bool began);

    void update(float dt) override;  // pins the aircraft's fire to its engine bone
    void onExit() override;          // the aircraft's sound stops with the screen

    RoleDelegate* roleDelegate = nullptr;  // not owned; the creator sets it
    // The twinkling star behind the title, played once a second; null without its armature.
    SpaceBgEffect* spaceBackground() const { return spaceBackground_; }

    // Whether the aircraft has flown in already in this process: later start screens show it in
    // flight at once.
    static bool aircraftHasFlown;

private:
    bool initWithValues(float first, float second);
    void addTitleAndFire();
    void addRole();
    void addSparklesAndFrame();
    void addAircraft();
    // The sparkles' twinkle and the star's next place, once a frame.
    void stepSparkles(float dt);
    void onAircraftMovement(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType type,
                            const char* movementName);
    void playRocketSound();
    void stopRocketSound();
    engine2d::CCRect roleBox() const;
    bool roleReacts(const engine2d::CCPoint& point) const;
    void moveRole(const engine2d::CCPoint& by);

    // Children (null when their picture or armature is missing).
    engine2d::CCSprite* portrait_ = nullptr;
    int characterId_ = 0;
    float backgroundClock_ = 0.0f;
    float fourSecondClock_ = 0.0f;
    float twoSecondClock_ = 0.0f;
    float rotation_ = 0.0f;  // degrees; both sparkles turn by it
    int phaseA_ = 0;         // of the 4-second cycle
    int phaseB_ = 0;         // of the 2-second cycle
    engine2d::extension::CCArmature* aircraft_ = nullptr;
    engine2d::extension::CCArmature* role_ = nullptr;
    engine2d::extension::CCArmature* aircraftFire_ = nullptr;  // child of the aircraft
    engine2d::CCSprite* largeSparkle_ = nullptr;
    engine2d::CCSprite* smallSparkle_ = nullptr;
    SpaceBgEffect* spaceBackground_ = nullptr;  // child
    bool aircraftTouched_ = false;
    float first_ = 0.0f;
    float second_ = 0.0f;
    engine2d::CCSize titleSize_;     // scaled; zero without a title
    engine2d::CCPoint rolePosition_;  // where the role and the portrait stand
};

}  // namespace Brivel
