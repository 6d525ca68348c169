/*
 * Builds the boss effect for a theme (1 to 7) or a character (1 to 11) through each effect's
 * create, and hands back the z-order it needs. The city boss and the gourds effect go in front at
 * 8, and all others at 5. Only the chief gets computed arguments: its launch point and flight area
 * come from the design size, less a HUD band at the top and at the bottom.
 */
#include "game/play/bosses/BossFactory.h"

#include "game/foundation/DeviceProfiles.h"
#include "game/play/bosses/BossChiefEffect.h"
#include "game/play/bosses/CCChangEffect.h"
#include "game/play/bosses/CCCityBossEffect.h"
#include "game/play/bosses/CCEgyptBossEffect.h"
#include "game/play/bosses/CCForestsBossEffect.h"
#include "game/play/bosses/CCHuluwaEffect.h"
#include "game/play/bosses/CCMagicBossEffect.h"
#include "game/play/bosses/CCMaluEffect.h"
#include "game/play/bosses/CCOceanBossEffect.h"
#include "game/play/bosses/CCSpaceBossEffect.h"
#include "game/play/bosses/CCWestCityBossEffect.h"
#include "game/play/hud/GameFrame.h"

namespace Brivel {

namespace {

constexpr int kBossZOrder = 5;
constexpr int kFrontBossZOrder = 8;  // the city's lip marks and the gourds cover the others

// The chief's shield enters from above the top right corner of its flight area.
CCBossEffect* createChief(CCBossDelegate* world) {
    // The flight area is the design width by the height left after two HUD bands. The launch point
    // lies 80 right of the area's right edge and 80 above its top, with x and y both falling, x by
    // 1.2 for each 1 of y, at speed 600 with length 10.
    const float w = gDesignSize.width;
    const float h = gDesignSize.height;
    const float band = kHudBandSize.height;
    return BossChiefEffect::create(world, engine2d::CCPoint(w + 80.0f, h - 2.0f * band + 80.0f),
                                   engine2d::CCPoint(-1.2f, -1.0f), 600.0f, 10.0f,
                                   engine2d::CCSize(w, h - 2.0f * band));
}

}  // namespace

CCBossEffect* createThemeBoss(int theme, CCBossDelegate* world, int& zOrder) {
    CCBossEffect* effect = nullptr;
    // z starts at the default and is copied to zOrder only when an effect was made, so an unknown
    // id or a failed create leaves the caller's value untouched.
    int z = kBossZOrder;
    switch (theme) {
    case 1: effect = CCMagicBossEffect::create(world); break;
    case 2: effect = CCOceanBossEffect::create(world); break;
    case 3: effect = CCSpaceBossEffect::create(world); break;
    case 4: effect = CCEgyptBossEffect::create(world); break;
    case 5:
        effect = CCCityBossEffect::create(world);
        z = kFrontBossZOrder;
        break;
    case 6: effect = CCForestsBossEffect::create(world); break;
    case 7: effect = CCWestCityBossEffect::create(world); break;
    default: break;
    }
    if (effect) zOrder = z;
    return effect;
}

CCBossEffect* createCharacterBoss(int character, CCBossDelegate* world, int& zOrder) {
    CCBossEffect* effect = nullptr;
    int z = kBossZOrder;
    switch (character) {
    case 1: effect = CCEgyptBossEffect::create(world); break;
    case 2:
        effect = CCCityBossEffect::create(world);
        z = kFrontBossZOrder;
        break;
    case 3: effect = CCOceanBossEffect::create(world); break;
    case 4: effect = CCMagicBossEffect::create(world); break;
    case 5: effect = CCForestsBossEffect::create(world); break;
    case 6: effect = CCSpaceBossEffect::create(world); break;
    case 7: effect = CCWestCityBossEffect::create(world); break;
    case 8: effect = CCMaluEffect::create(world); break;
    case 9:
        effect = CCHuluwaEffect::create(world);
        z = kFrontBossZOrder;
        break;
    case 10: effect = CCChangEffect::create(world); break;
    case 11: effect = createChief(world); break;
    default: break;
    }
    if (effect) zOrder = z;
    return effect;
}

}  // namespace Brivel
