#pragma once

#include "game/play/effects/GameCommonEffect.h"

namespace Brivel {

// The loading picture with the turning loading armature beside it, in the lower right corner
// of the playfield. Reports nothing.
class GameLoadingEffect : public GameCommonEffect {
public:
    static GameLoadingEffect* create();  // autoreleased

    bool init() override;
};

}  // namespace Brivel
