#include "game/play/backgrounds/IBgEffect.h"

#include "game/play/backgrounds/CityBgEffect.h"
#include "game/play/backgrounds/EgyptBgEffect.h"
#include "game/play/backgrounds/FlowerBgEffect.h"
#include "game/play/backgrounds/ForestBgEffect.h"
#include "game/play/backgrounds/OceanBgEffect.h"
#include "game/play/backgrounds/SpaceBgEffect.h"
#include "game/play/backgrounds/WestCityBgEffect.h"

namespace Brivel {

// Maps a theme number to its background effect and creates it with the owner, size and count
// passed through unchanged. Types 0 to 6 each name one effect class, and any other type gives
// null.
IBgEffect* createBgEffect(int type, engine2d::CCNode* owner, int width, int height, int count) {
    switch (type) {
    // Type 0 builds the same meteor-free space effect that the city effect holds inside it.
    case 0: return SpaceBgEffect::create(owner, width, height, count, true);
    case 1: return EgyptBgEffect::create(owner, width, height, count);
    case 2: return OceanBgEffect::create(owner, width, height, count);
    case 3: return FlowerBgEffect::create(owner, width, height, count);
    case 4: return CityBgEffect::create(owner, width, height, count);
    case 5: return ForestBgEffect::create(owner, width, height, count);
    case 6: return WestCityBgEffect::create(owner, width, height, count);
    default: return nullptr;
    }
}

}  // namespace Brivel
