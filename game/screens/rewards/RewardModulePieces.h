#pragma once

// Pieces the level-up and stage-clear modules share: their reward items, the confirm and share
// buttons, and the particles, stars and pictures they decorate themselves with.

#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"
#include "game/foundation/Items.h"

#include <string>

namespace engine2d {
class CCNode;
class CCParticleSystemQuad;
class CCSprite;
namespace extension {
class CCArmature;
class UILayer;
}  // namespace extension
}  // namespace engine2d

namespace Brivel {

class MyUIButton;

// By reward item (RewardItem): eye, bomb, broom, reborn, clock.
inline constexpr int kRewardItemSpread[kRewardItemCount] = {0, 1, 1, 0, 0};
inline constexpr int kRewardItemMultiplier[kRewardItemCount] = {1, 2, 2, 1, 1};

// The locale key of a big level's name, 0 being the endless mode ("" outside 0-7).
const char* bigLevelNameKey(int bigLevel);

// The picture frame of a reward item ("" for a number outside the five).
const char* rewardItemPicture(int kind);
// Adds the amount to the profile's item of the reward and tells the profile's delegates.
void grantRewardItem(int kind, int amount);

// The sprite of a cached frame, or an empty sprite when the frame is missing.
engine2d::CCSprite* rewardFrameSprite(const std::string& frame);
// Particles of the file at the point, additive blending off; null when the file is missing.
engine2d::CCParticleSystemQuad* rewardParticles(const char* file, const engine2d::CCPoint& at, float rate,
                                                int most);
// An armature of the loaded data playing its movement of the same name once per play call.
engine2d::extension::CCArmature* playingStar(float scale, float rotation, const engine2d::CCPoint& at);
// The looping gold light beside a coin counter.
engine2d::extension::CCArmature* loopingGoldLight();

// The UI layer with the "Confirm" and mirrored "Share" buttons (also handed back, owned by the
// layer).
engine2d::extension::UILayer* rewardButtonLayer(engine2d::CCObject* target, engine2d::CCMenuHandlerSelector onConfirm,
                                                engine2d::CCMenuHandlerSelector onShare, MyUIButton** confirm,
                                                MyUIButton** share);

}  // namespace Brivel
