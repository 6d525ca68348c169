#pragma once

// The whole game booted on the generated content pack (phone or tablet), with a playfield
// world of a play mode set up on it as a round would make it: the playfield profile of the
// device, the strip and cell of that profile, the world alone in a new scene. The world's
// HUD, bosses and background are whatever their builders give so far; the start is driven by
// hand, without the loading layer's ready count.

#include "engine/base/CCGeometry.h"
#include "tests/support/GameStage.h"

#include <string>

namespace Brivel {
class GameWorld;
class PlacedObject;
}  // namespace Brivel

namespace playtest {

class WorldStage : public testsupport::GameStage {
protected:
    // tablet: the "--device tablet" profile, else the phone.
    explicit WorldStage(bool tablet = false);
    void SetUp() override;
    void TearDown() override;

    // A new world of the mode in a new scene: created, set up 2 s later and started. The random
    // source is seeded with `seed` first.
    Brivel::GameWorld* startWorld(int mode, int theme = 1, unsigned int seed = 7);
    // The screen point of a board point of the world.
    engine2d::CCPoint screenPoint(const engine2d::CCPoint& boardPoint) const;
    // A placed object accepted by the filter whose centre the hit test gives back (nothing
    // placed before it covers the point), scrolled onto the screen; null when none is.
    template <class Filter>
    Brivel::PlacedObject* findTappable(Filter filter) const;
    bool isTappable(Brivel::PlacedObject* object) const;
    // Scrolls the board so that the object lies in the middle of the screen (or as near as the
    // strip's ends allow).
    void showOnScreen(Brivel::PlacedObject* object) const;
    // A screen point inside the strip on which no object lies, or (-1, -1).
    engine2d::CCPoint emptyGround() const;

    Brivel::GameWorld* world = nullptr;  // held by its scene

private:
    int savedBigLevel_ = 1;
    int savedLevelIndex_ = 1;
};

}  // namespace playtest

#include "game/play/world/GameWorld.h"
#include "game/play/world/PlacedObject.h"

namespace playtest {

template <class Filter>
Brivel::PlacedObject* WorldStage::findTappable(Filter filter) const {
    for (Brivel::PlacedObject* object : world->placedObjects) {
        if (!filter(object) || !isTappable(object)) continue;
        showOnScreen(object);
        return object;
    }
    return nullptr;
}

}  // namespace playtest
