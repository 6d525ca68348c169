#pragma once

#include "engine/base/CCGeometry.h"
#include "game/ui/ObjectActionWorld.h"

class CCScrollLayer;

namespace Brivel {

class CleanEffect;
class PlacedObject;

// What the items' effects ask of the world they play on: through the object actions' view an
// object they cover or open shows and leaves the board; besides, the board, the theme their art
// follows, and what each effect reports back. The world implements it.
class ItemEffectWorld : public ObjectActionWorld {
public:
    // The board the objects lie on (null before the level is set up), and the round's theme.
    virtual CCScrollLayer* getBoardScroll() = 0;
    virtual int getTheme() const = 0;
    // The angle an object lies at on the board, degrees.
    virtual float objectRotation(PlacedObject* object) = 0;
    // The tutorial's next step: true when it has a talk, which shows.
    virtual bool showNextTalk() = 0;
    // An obstacle has landed; the oldest obstacle or bomb has faded out; a broom's pass sweeps
    // them all; the broom has made its last pass (the world lets go of it if it is its own).
    virtual void countObstacle() = 0;
    virtual void removeOldestObstacle() = 0;
    virtual void removeOldestBomb() = 0;
    virtual void clearObstacles() = 0;
    virtual void forgetBroom(CleanEffect* broom) = 0;
    // An opened box's content (0 coins, 1 time, 2 obstacle, 3 bomb, 4 lucky bean) comes out where
    // its chest stood, in the chest armature's rotation and scale; height is the chest's picture's.
    // What it gives was given as the chest was tapped: the content only shows it.
    virtual void spawnBoxContent(const engine2d::CCPoint& point, float rotation, float scaleX, float scaleY,
                                 float height, int contentKind, PlacedObject* object) = 0;
};

}  // namespace Brivel
