/*
 * Shows the west theme's sand storm. init registers its sprite sheet, creates the storm armature
 * from its file, scales it, puts it at the centre of the playfield design size and starts its
 * animation. Each play starts the same movement again. Without the armature file the effect stays
 * empty and play does nothing.
 */
#include "game/play/backgrounds/WestCityBgEffect.h"

#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/play/effects/EffectArt.h"

namespace Brivel {

namespace {

constexpr const char* kStorm = "AiJiFengSha";

}  // namespace

WestCityBgEffect* WestCityBgEffect::create(engine2d::CCNode* owner, int width, int height, int count) {
    auto* effect = new WestCityBgEffect();
    if (!effect->initWithValues(owner, width, height, count)) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

bool WestCityBgEffect::initWithValues(engine2d::CCNode* owner, int width, int height, int count) {
    if (!CCNode::init()) return false;
    owner_ = owner;
    width_ = static_cast<float>(width);
    height_ = static_cast<float>(height);
    count_ = static_cast<float>(count);
    engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager()->addSpriteFrameFromFile(
        "animation/Ani32_1.plist", "animation/Ani32_1.png");
    storm_ = armatureFromFile("animation/Ani_AiJiDiTu_fengsha.ExportJson", kStorm);
    if (storm_) {
        storm_->setScale(gArtworkScale);
        // The centre comes from the playfield design size, not from the width and height passed
        // in, which are only stored.
        storm_->setPosition(engine2d::CCPoint(gPlayfieldDesignSize.width * 0.5f, gPlayfieldDesignSize.height * 0.5f));
        // The storm runs from creation, so it shows before the first play.
        storm_->getAnimation()->play(kStorm);
        addChild(storm_);
    }
    return true;
}

void WestCityBgEffect::play() {
    if (storm_) storm_->getAnimation()->play(kStorm);
}

}  // namespace Brivel
