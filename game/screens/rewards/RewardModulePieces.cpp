/*
 * Supplies what the level-up and stage-clear modules share: lookups from a reward item or big
 * level number to a picture frame or locale key, the grant of a reward item to the player record,
 * and factories for sprites, particles, star and gold-light armatures and the confirm/share button
 * layer. Each factory only creates and sets up its node; the caller adds it to a parent. The star
 * needs its armature data loaded beforehand by the caller, while the gold light loads its own.
 */
#include "game/screens/rewards/RewardModulePieces.h"

#include "engine/base/CCLog.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/gui/UILayer.h"
#include "engine/extension/gui/UINodeContainer.h"
#include "engine/extension/gui/UITextureLoader.h"
#include "engine/graphics/CCParticleSystemQuad.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/PlayerRecord.h"
#include "game/screens/common/ScreenLayoutConstants.h"
#include "game/ui/LabelTTF16Bit.h"
#include "game/ui/MyUIButton.h"

#include <optional>

namespace Brivel {

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// By reward item: eye, bomb, broom, reborn, clock.
constexpr const char* kRewardPictures[kRewardItemCount] = {"Icon_eye.png", "Icon_bomb.png", "Icon_clean.png",
                                                           "Icon_heart.png", "Icon_clock.png"};

// Both buttons use the same OK texture. A mirrored button is flipped on X and gets its title from
// a separate LabelTTF16Bit inside a node container, not from setText. If that label or container
// can't be made, the button is still returned, without a caption.
MyUIButton* rewardButton(const char* key, bool mirrored, const CCPoint& at, CCObject* target,
                         CCMenuHandlerSelector listener) {
    MyUIButton* button = MyUIButton::create(false);
    // On a failed create, rewardButtonLayer skips adding the button and its out-pointer stays
    // null.
    if (button == nullptr) return nullptr;
    button->addReleaseEvent(target, listener);
    button->loadNormalTexture("btn_levelup_ok.png", kUITextureKindSpriteFrame);
    button->setPosition(at);
    button->setTouchEnabled(true);
    // The key is a locale key, "Confirm" or "Share", not the text that is shown.
    const std::string title = LocaleTable::sharedLocaleTable()->localize(key);
    if (!mirrored) {
        button->setText(title.c_str());
        button->setFontSize(30);
        return button;
    }
    button->setFlipX(true);
    if (LabelTTF16Bit* caption = LabelTTF16Bit::createWithText(title.c_str(), "Arial", 30)) {
        if (UINodeContainer* holder = UINodeContainer::create()) {
            holder->addNode(caption);
            button->addChild(holder);
        }
    }
    return button;
}

}  // namespace

const char* bigLevelNameKey(int bigLevel) {
    static constexpr const char* kKeys[] = {"Endless Mode",      "Fairy Tale",  "Fantasy Drift",
                                            "Space Odyssey",     "Enthusiasm desert", "City Desire",
                                            "Enchanted Forest",  "Wild West"};
    // The bound of 8 matches the table, so -1 or 8 give an empty key rather than reading past it.
    return bigLevel >= 0 && bigLevel < 8 ? kKeys[bigLevel] : "";
}

const char* rewardItemPicture(int kind) {
    // Both ends are checked. For example, -1 or kRewardItemCount give "", which rewardFrameSprite
    // then logs as a missing frame and replaces with an empty sprite.
    return kind >= kRewardEye && kind < kRewardItemCount ? kRewardPictures[kind] : "";
}

void grantRewardItem(int kind, int amount) {
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    const std::optional<Item> item = itemOfReward(kind);
    // Nothing is granted when there is no record or itemOfReward has no item for the kind.
    if (record == nullptr || !item) return;
    record->addItems(changeKindOf(*item), amount);
}

CCSprite* rewardFrameSprite(const std::string& frame) {
    if (CCSpriteFrame* picture = CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(frame.c_str())) {
        return CCSprite::createWithSpriteFrame(picture);
    }
    // A missing frame gives an empty sprite rather than null, so callers such as StageClearUI can
    // position, scale and parent the result without checking it.
    ccLog(LogLevel::Warning, "reward", "no sprite frame '%s'", frame.c_str());
    return CCSprite::create();
}

CCParticleSystemQuad* rewardParticles(const char* file, const CCPoint& at, float rate, int most) {
    CCParticleSystemQuad* system = CCParticleSystemQuad::create(file);
    if (system == nullptr) return nullptr;
    system->setPosition(at);
    system->setBlendAdditive(false);
    system->setEmissionRate(rate);
    // `most` caps how many particles are alive at once, while `rate` sets how many are emitted per
    // second.
    system->setTotalParticles(static_cast<std::uint32_t>(most));
    return system;
}

CCArmature* playingStar(float scale, float rotation, const CCPoint& at) {
    CCArmature* star = CCArmature::create("Ani_Upgrade_Star");
    if (star == nullptr) return nullptr;
    star->getAnimation()->play("Ani_Upgrade_Star", -1, -1, -1, kTweenEasingNone);
    star->setScale(scale);
    star->setRotation(rotation);
    star->setPosition(at);
    return star;
}

CCArmature* loopingGoldLight() {
    // The light loads its armature data on every call. Unlike playingStar, it needs nothing loaded
    // beforehand.
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        "animation/Ani_common_GoldLight.ExportJson");
    CCArmature* light = CCArmature::create("Ani_common_GoldLight");
    if (light == nullptr) return nullptr;
    light->getAnimation()->play("Ani_common_GoldLight", -1, -1, 1, kTweenEasingNone);
    light->setScale(0.7f);
    return light;
}

UILayer* rewardButtonLayer(CCObject* target, CCMenuHandlerSelector onConfirm, CCMenuHandlerSelector onShare,
                           MyUIButton** confirm, MyUIButton** share) {
    UILayer* layer = UILayer::create();
    // With no layer, no buttons are made and both out-pointers keep whatever they held.
    if (layer == nullptr) return nullptr;
    *confirm = rewardButton("Confirm", false, kModuleLeftButtonPos, target, onConfirm);
    if (*confirm != nullptr) layer->addWidget(*confirm);
    *share = rewardButton("Share", true, kModuleRightButtonPos, target, onShare);
    if (*share != nullptr) layer->addWidget(*share);
    return layer;
}

}  // namespace Brivel
