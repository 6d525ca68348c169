#include "game/play/BossFactory.h"

#include "game/play/CCCityBossEffect.h"
#include "game/play/CCEgyptBossEffect.h"
#include "game/play/CCForestsBossEffect.h"
#include "game/play/CCOceanBossEffect.h"

namespace Brivel {

namespace {

constexpr int kBossZOrder = 5;
constexpr int kFrontBossZOrder = 8;  // the city's lip marks and the gourds cover the others

}  // namespace

// Themes 1 magic, 3 space and 7 west are not made yet: null, as for an unknown theme.
CCBossEffect* createThemeBoss(int theme, GameWorld* world, int& zOrder) {
    CCBossEffect* effect = nullptr;
    int z = kBossZOrder;
    switch (theme) {
    case 2: effect = CCOceanBossEffect::create(world); break;
    case 4: effect = CCEgyptBossEffect::create(world); break;
    case 5:
        effect = CCCityBossEffect::create(world);
        z = kFrontBossZOrder;
        break;
    case 6: effect = CCForestsBossEffect::create(world); break;
    default: break;
    }
    if (effect) zOrder = z;
    return effect;
}

// Characters 4 magic, 6 space, 7 west, 8 to 11 are not made yet: null, as for an unknown id.
CCBossEffect* createCharacterBoss(int character, GameWorld* world, int& zOrder) {
    CCBossEffect* effect = nullptr;
    int z = kBossZOrder;
    switch (character) {
    case 1: effect = CCEgyptBossEffect::create(world); break;
    case 2:
        effect = CCCityBossEffect::create(world);
        z = kFrontBossZOrder;
        break;
    case 3: effect = CCOceanBossEffect::create(world); break;
    case 5: effect = CCForestsBossEffect::create(world); break;
    default: break;
    }
    if (effect) zOrder = z;
    return effect;
}

}  // namespace Brivel
