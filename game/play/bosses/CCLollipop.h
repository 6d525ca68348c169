#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/core/CCNode.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/signals/sigslot.h"

namespace engine2d::extension {
class CCArmature;
}

namespace Brivel {

class CCBossDelegate;
class PlacedObject;

// One lollipop of the magic boss: thrown onto a placed object, it appears out of a puff of smog,
// flashes and covers the object until it is tapped away. Lives on the playfield board.
//
// States: 0 free; 1 thrown, waiting to appear; 2 smog playing, the candy appears at half of it;
// 4 candy finished, flash due; 3 shown, waiting for a tap; 5 tapped, smog due; 6 smog playing,
// the candy goes at half of it.
class CCLollipop : public engine2d::CCNode, public sigslot::has_slots<sigslot::multi_threaded_local> {
public:
    // The world it is thrown in, asked for the covered object's picture (may be null).
    static CCLollipop* create(CCBossDelegate* world);

    bool init() override;
    void update(float dt) override;
    // Hooks for lollipops that act on being shown or taken; nothing here.
    virtual void onShown();
    virtual void onTaken();

    // Thrown onto the object (null: it stays in state 1 and shows nothing).
    void throwOnto(PlacedObject* target);
    // The point lies on a lollipop that is not free.
    bool hitTest(const engine2d::CCPoint& point) const;
    // Takes the lollipop away when the point lies on it in a state that allows it.
    bool tryTake(const engine2d::CCPoint& point);
    void appear();
    void onMovementEvent(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType type,
                         const char* movementName);

    CCBossDelegate* world = nullptr;  // not owned
    PlacedObject* object = nullptr;   // not owned
    int state = 0;
    bool touched = false;
    engine2d::extension::CCArmature* smog = nullptr;  // children; null without their files
    engine2d::extension::CCArmature* candy = nullptr;
    engine2d::extension::CCArmature* flash = nullptr;
    engine2d::CCSize coverSize;  // empty while nothing is covered
    engine2d::CCPoint center;

private:
    bool covers(const engine2d::CCPoint& point) const;
    void free();
};

}  // namespace Brivel
