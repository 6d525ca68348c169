/*
 * Maps a background type to its effect class and passes the owner, size and count on unchanged.
 * Any unknown type gives null.
 */
#include "game/play/IBgEffect.h"

#include "game/play/CityBgEffect.h"
#include "game/play/EgyptBgEffect.h"
#include "game/play/FlowerBgEffect.h"
#include "game/play/ForestBgEffect.h"
#include "game/play/OceanBgEffect.h"
#include "game/play/SpaceBgEffect.h"
#include "game/play/WestCityBgEffect.h"

namespace Brivel {

IBgEffect* createBgEffect(int type, engine2d::CCNode* owner, int width, int height, int count) {
    switch (type) {
    // Only the space effect takes a fifth argument, here always true.
    case 0: return SpaceBgEffect::create(owner, width, height, count, true);
    case 1: return EgyptBgEffect::create(owner, width, height, count);
    case 2: return OceanBgEffect::create(owner, width, height, count);
    case 3: return FlowerBgEffect::create(owner, width, height, count);
    case 4: return CityBgEffect::create(owner, width, height, count);
    case 5: return ForestBgEffect::create(owner, width, height, count);
    case 6: return WestCityBgEffect::create(owner, width, height, count);
    // Negative types and types 7 and above end here.
    default: return nullptr;
    }
}

}  // namespace Brivel
