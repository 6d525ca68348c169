#pragma once

#include "engine/core/CCLayer.h"
#include "game/foundation/PlayModes.h"

namespace engine2d {
class CCScene;
}

namespace Brivel {

// The layer every single-player round is entered through: it applies the device's playfield
// profile, sizes the strip for the round and builds the playfield world as its only child.
// The world runs the round from then on.
class MainGameState : public engine2d::CCLayer {
public:
    // A new scene holding the round of the type: endless, tutorial, any other value a story
    // round of the profile's current big level and level index. The scene holds no round when it
    // could not be built; null only when the scene itself could not be made.
    static engine2d::CCScene* scene(RoundType roundType);
    // Autoreleased, or null when no world could be built.
    static MainGameState* create(RoundType roundType);

    ~MainGameState() override;

    using engine2d::CCLayer::init;
    virtual bool init(RoundType roundType);
};

}  // namespace Brivel
