// What tapped bubbles give (coins flown to the plate, obstacles, bombs, chests) and the round's
// two items, held until its end: the eye slows the bubbles, the broom sweeps the obstacles away.

#include "engine/core/CCCallFunc.h"
#include "engine/core/CCDelayTime.h"
#include "engine/core/CCMenu.h"
#include "engine/core/CCSequence.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/graphics/CCSpriteBatchNode.h"
#include "engine/graphics/CCTextureCache.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/NextGameBuffs.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/RandomHelpers.h"
#include "game/foundation/SoundManager.h"
#include "game/platform/AnalyticsBridge.h"
#include "game/play/bubble/BubblePlayState.h"
#include "game/play/hud/HudSounds.h"
#include "game/play/hud/UINormalSkillButton.h"
#include "game/play/items/BombEffect.h"
#include "game/play/items/RoundItems.h"
#include "game/play/items/ShitEffect.h"
#include "game/play/round/BoardSounds.h"
#include "game/play/round/RoundScreens.h"
#include "game/ui/CCFlyTailAction.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Brivel {

using engine2d::CCPoint;
using engine2d::extension::CCArmature;
using engine2d::extension::CCArmatureDataManager;
using engine2d::extension::MovementEventType;

namespace {

constexpr SoundId kSoundBomb = 509;
constexpr float kBubbleTrailSpeed = 800.0f;  // points per second
constexpr int kObstacleVariant = 1;
constexpr float kEyeSeconds = 3.0f;
constexpr int kNoticeTag = 14;
constexpr int kSweepStars = 5;

struct WarningLightPlace {
    float scaleY;
    float rotation;
};
constexpr std::array<WarningLightPlace, 4> kWarningLights = {{{0.5f, 0}, {0.5f, 180}, {0.3f, 270}, {0.3f, 90}}};

PlayerTuning tuning() {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    return record ? record->tuning : PlayerTuning();
}

}  // namespace

// Plays the burst and coin sounds, then flies a fading trail of coin sprites from the tapped
// bubble to the coin plate, and calls onCoinsArrived once the flight time has passed. If the
// texture, the batch or coinPlate is missing, the sounds still play but nothing flies and no coins
// are credited. The batch is created with room for 29 sprites.
void BubblePlayState::flyCoinsToPlate(const CCPoint& from) {
    SoundManager* sounds = SoundManager::sharedSoundManager();
    sounds->playEffect(kSoundBubbleBurst);
    sounds->playEffect(kSoundCoin);
    engine2d::CCTexture2D* texture = engine2d::CCTextureCache::sharedTextureCache()->addImage("animation/gold.png");
    engine2d::CCSpriteBatchNode* batch = texture ? engine2d::CCSpriteBatchNode::createWithTexture(texture, 29) : nullptr;
    if (!batch || !coinPlate) return;
    float headWidth = 0.0f;
    // Counting down gives the first sprite added the highest opacity (kTrailOpacityStep *
    // kTrailSprites) and the last one a single step.
    for (int copy = kTrailSprites; copy >= 1; --copy) {
        engine2d::CCSprite* coin = engine2d::CCSprite::createWithTexture(texture);
        if (!coin) continue;
        coin->setOpacity(static_cast<std::uint8_t>(kTrailOpacityStep * copy));
        // The width comes from the first coin actually created. Half of it goes to the fly action,
        // and it stays 0 if no coin could be made.
        if (headWidth == 0.0f) headWidth = coin->getContentSize().width * coin->getScale();
        batch->addChild(coin);
    }
    // The batch is scaled as a whole, so every coin in the trail shrinks together to half the
    // artwork scale.
    batch->setScale(gArtworkScale * 0.5f);
    batch->setPosition(from);
    addChild(batch, 2);
    // The landing point is a quarter of the plate's unscaled content width left of the plate's
    // position.
    const CCPoint to = coinPlate->getPosition() + CCPoint(-0.25f * coinPlate->getContentSize().width, 0);
    // The flight time grows with distance. From (100,100) to (400,500) the distance is 500 points,
    // so the flight takes 500 / 800 = 0.625 s.
    const float seconds = std::hypot(to.x - from.x, to.y - from.y) / kBubbleTrailSpeed;
    batch->runAction(CCFlyTailAction::create(seconds, from, to, kTrailSprites, headWidth * 0.5f));
    // The trail leaves with its own clean-up, so the arrival is timed by the state.
    runAction(engine2d::CCSequence::create(
        engine2d::CCDelayTime::create(seconds),
        engine2d::CCCallFunc::create(this, static_cast<engine2d::CCCallFuncSelector>(&BubblePlayState::onCoinsArrived)),
        nullptr));
}

// Runs when the coin trail lands: shows the gold light that buildCoinPlate left hidden and adds
// tuning.bonusCoins to the round's held coins. When there is no player record, no coins are held.
void BubblePlayState::onCoinsArrived() {
    if (goldLight) {
        goldLight->getAnimation()->play("Ani_common_GoldLight");
        goldLight->setVisible(true);
    }
    if (const PlayerRecord* record = PlayerRecord::sharedPlayerRecord()) holdCoins(record->tuning.bonusCoins);
}

// The obstacle's lifetime scales with the player's obstacleFactor. It is kept in shitObstacles so
// clearObstacles can sweep it. If creation fails, only the sounds have happened.
void BubblePlayState::dropShitObstacle(const CCPoint& at) {
    SoundManager* sounds = SoundManager::sharedSoundManager();
    sounds->playEffect(kSoundBubbleBurst);
    sounds->playEffect(kSoundObstacle);
    ShitEffect* obstacle = ShitEffect::createForBonusRound(at, tuning().obstacleFactor * kObstacleSeconds, kObstacleVariant);
    if (!obstacle) return;
    addChild(obstacle, 2);
    shitObstacles.addObject(obstacle);
}

// Same as dropShitObstacle, but with the bomb sound and BombEffect. Bombs are tracked in
// bombObstacles, which the broom also clears.
void BubblePlayState::dropBombObstacle(const CCPoint& at) {
    SoundManager* sounds = SoundManager::sharedSoundManager();
    sounds->playEffect(kSoundBubbleBurst);
    sounds->playEffect(kSoundBomb);
    BombEffect* bomb = BombEffect::createForBonusRound(at, tuning().obstacleFactor * kObstacleSeconds, 0.0f,
                                                       kObstacleVariant);
    if (!bomb) return;
    addChild(bomb, 2);
    bombObstacles.addObject(bomb);
}

// The chest armature files are registered on every call before the chest is created. chestArmature
// only ever points at the latest chest, and its movement events go to onArmatureMovement.
void BubblePlayState::openChest(const CCPoint& at) {
    SoundManager* sounds = SoundManager::sharedSoundManager();
    sounds->playEffect(kSoundBubbleBurst);
    sounds->playEffect(kSoundBox);
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        "animation/Ani8_4.png", "animation/Ani8_4.plist", "animation/two_1.ExportJson");
    CCArmature* chest = CCArmature::create("two_1");
    if (!chest) return;
    chest->getAnimation()->MovementEventSignal.connect(this, &BubblePlayState::onArmatureMovement);
    chest->getAnimation()->setSpeedScale(0.5f);
    chest->getAnimation()->play("Ani_TreasureChest", -1, -1, 0);
    const engine2d::CCSize size = chest->getContentSize();
    if (size.width > 0 && size.height > 0) {
        // Taking the larger ratio makes the shorter side fill the bubble size. For a 40x80 chest
        // the scale is kSize / 40, so the other side ends up at twice kSize.
        chest->setScale(std::max(RisingBubble::kSize / size.width, RisingBubble::kSize / size.height));
    }
    chest->setPosition(at);
    addChild(chest, 2);
    chestArmature = chest;
}

// Any kind other than kEyeItem is wired to useBroomItem and stored in broomButton. The button
// starts with itemsLeft(kind) uses and the player's itemCooldown.
void BubblePlayState::createItemButton(Item kind, const CCPoint& at) {
    const bool eye = kind == kEyeItem;
    UINormalSkillButton* button = UINormalSkillButton::create(
        kind, this,
        eye ? engine2d::menuSelector(&BubblePlayState::useEyeItem) : engine2d::menuSelector(&BubblePlayState::useBroomItem),
        nullptr, itemsLeft(kind), tuning().itemCooldown, nullptr);
    if (!button) return;
    button->setScale(gArtworkScale);
    button->setPosition(at);
    // Each button gets its own menu at the origin, so the position set on the button is in this
    // layer's coordinates.
    engine2d::CCMenu* menu = engine2d::CCMenu::create(button, nullptr);
    if (!menu) return;
    menu->setPosition(CCPoint(0, 0));
    addChild(menu, 4);
    (eye ? eyeButton : broomButton) = button;
}

// Items are only counted as held for the round here, not taken from the player record. itemsLeft
// subtracts the held count, so a record with 3 eye items and 1 held shows 2.
void BubblePlayState::holdItem(Item kind) {
    ++heldItems[kind];
    showItemCount(kind);
}

void BubblePlayState::showItemCount(Item kind) {
    UINormalSkillButton* button = kind == kEyeItem ? eyeButton : broomButton;
    if (button) button->setCount(itemsLeft(kind));
}

int BubblePlayState::itemsLeft(Item kind) const {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    if (!record) return 0;
    // Clamped at 0, so holding more than the record owns shows 0 rather than a negative count.
    // Without a player record every kind shows 0.
    return std::max(0, (kind == kEyeItem ? record->eyeItems : record->broomItems) - heldItems[kind]);
}

// Maps a change kind to its item through kItemOrders. The first matching entry wins, and a kind
// with no entry reports 0 held.
int BubblePlayState::itemsHeld(int changeKind) const {
    for (const ItemOrders& orders : kItemOrders) {
        if (orders.change == changeKind) return heldItems[orders.item];
    }
    return 0;
}

// Halves the rise speed and stretches the spawn interval by 1.5 for kEyeSeconds, after which
// endEyeSlowdown undoes both. The eye armature is created only once and kept in eyeArmature for
// later uses.
void BubblePlayState::useEyeItem(engine2d::CCObject*) {
    bubbleRiseSpeed *= 0.5f;
    bubbleSpawnInterval *= 1.5f;
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo("animation/Ani_Eyeskills_Eye.ExportJson");
    if (!eyeArmature) {
        eyeArmature = CCArmature::create("Ani_Eyeskills_Eye");
        if (eyeArmature) {
            eyeArmature->getAnimation()->MovementEventSignal.connect(this, &BubblePlayState::onArmatureMovement);
            eyeArmature->getAnimation()->play("Ani_Eyeskills_Eye", -1, -1, 0);
            eyeArmature->setScale(0.8f);
            eyeArmature->setPosition(CCPoint(portraitSize.width / 2, portraitSize.height / 2));
            addChild(eyeArmature, 2);
        }
    }
    showWarningLights();
    scheduleOnce(engine2d::scheduleSelector(&BubblePlayState::endEyeSlowdown), kEyeSeconds);
    holdItem(kEyeItem);
    // The eye button's cooldown is its own configured time, whereas the broom computes its
    // cooldown from tuning and the buff.
    if (eyeButton) eyeButton->takeUse(eyeButton->getCoolDownTime());
    SoundManager::sharedSoundManager()->playEffect(kSoundHudEye);
    logEvent("use_item_eye");
}

// This is the exact inverse of useEyeItem: a speed of 200 goes to 100 and back to 200, and an
// interval of 1.0 goes to 1.5 and back to 1.0.
void BubblePlayState::endEyeSlowdown(float) {
    bubbleRiseSpeed *= 2.0f;
    bubbleSpawnInterval /= 1.5f;
}

void BubblePlayState::showWarningLights() {
    const engine2d::CCSize s = portraitSize;
    // The four places are top centre (50 below the top), bottom centre (50 up), left edge (20 in)
    // and right edge (20 in). They line up index for index with kWarningLights.
    const std::array<CCPoint, 4> places = {CCPoint(s.width / 2, s.height - 50), CCPoint(s.width / 2, 50),
                                           CCPoint(20, s.height / 2), CCPoint(s.width - 20, s.height / 2)};
    for (std::size_t i = 0; i < warningLights.size(); ++i) {
        CCArmature* light = warningLights[i];
        if (!light) continue;
        light->getAnimation()->play("RedwarnigLight");
        light->setScaleX(1.5f);
        light->setScaleY(kWarningLights[i].scaleY);
        light->setRotation(kWarningLights[i].rotation);
        light->setPosition(places[i]);
        // Lights that already have a parent are only re-posed, so showing them again does not add
        // them twice.
        if (!light->getParent()) addChild(light, 2);
    }
    // The lights disappear after the same kEyeSeconds as the slowdown.
    scheduleOnce(engine2d::scheduleSelector(&BubblePlayState::hideWarningLights), kEyeSeconds);
}

void BubblePlayState::hideWarningLights(float) {
    for (auto& light : warningLights) {
        // Only lights whose parent is this layer are removed. Passing false skips cleanup, so
        // their actions are not stopped, and the armatures stay in warningLights for the next use.
        if (light && light->getParent() == this) removeChild(light, false);
    }
}

// When startSweep refuses, the item is neither held nor put on cooldown.
void BubblePlayState::useBroomItem(engine2d::CCObject*) {
    if (!startSweep()) return;
    holdItem(kBroomItem);
    SoundManager::sharedSoundManager()->playEffect(kSoundHudBroom);
    int seconds = static_cast<int>(tuning().itemCooldown);
    // The cooldown is cut to whole seconds before the buff, and again after it: 15.0 becomes 15,
    // then 7 with the half-cooldown buff.
    if (NextGameBuffs::sharedBuffs()->isActive(kBuffHalfCoolDown)) seconds = static_cast<int>(seconds * 0.5);
    if (broomButton) broomButton->takeUse(static_cast<float>(seconds));
}

// Refuses with a notice when there are no obstacles at all. A new broom and sweepNode are built
// only when none exists, so a second use during a sweep still returns true and logs, but starts no
// second broom.
bool BubblePlayState::startSweep() {
    const engine2d::CCSize s = portraitSize;
    if (shitObstacles.count() == 0 && bombObstacles.count() == 0) {
        const LocaleTable* texts = LocaleTable::sharedLocaleTable();
        RoundScreens::shared().showNoticeAt(CCPoint(s.width / 2, s.height / 2), "Notice",
                                            texts->localize("Too clean to use this skill"), 30);
        return false;
    }
    if (!sweepNode) {
        sweepNode = engine2d::CCNode::create();
        broomLoops = 0;
        CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo("animation/SaoZou.ExportJson");
        if (CCArmature* broom = CCArmature::create("SaoZou")) {
            broom->getAnimation()->MovementEventSignal.connect(this, &BubblePlayState::onBroomMovement);
            broom->getAnimation()->play("Ani_Broomskills");
            broom->setScale(0.5f);
            broom->setPosition(CCPoint(s.width / 2, s.height / 2));
            sweepNode->addChild(broom, 1);
            broomArmature = broom;
        }
        addChild(sweepNode, 2);
    }
    logEvent("use_item_clean");
    return true;
}

// Counts the broom's completed loops in broomLoops. After the first loop the stars are scattered,
// after the second the obstacles are cleared, and after the fourth the broom is removed. Dropping
// the sweepNode pointer lets the next use build a new one.
void BubblePlayState::onBroomMovement(CCArmature*, MovementEventType type, const char*) {
    if (type != engine2d::extension::MovementLoopComplete) return;
    const engine2d::CCSize s = portraitSize;
    if (broomLoops == 1) clearObstacles();
    if (broomLoops >= 3 && sweepNode) {
        if (broomArmature) sweepNode->removeChild(broomArmature, true);
        broomArmature = nullptr;
        sweepNode = nullptr;
    }
    if (broomLoops == 0 && sweepNode) {
        CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo("animation/SaoZouXing.ExportJson");
        for (int i = 0; i < kSweepStars; ++i) {
            // a is drawn from a tenth of the height and applied to x, while b is drawn from a
            // tenth of the width and applied to y. Each one's sign is flipped at random.
            float a = static_cast<float>(randomInt(0, static_cast<int>(s.height / 10)));
            float b = static_cast<float>(randomInt(0, static_cast<int>(s.width / 10)));
            if (randomInt(0, 10) > 5) a = -a;
            if (randomInt(0, 10) > 5) b = -b;
            CCArmature* star = CCArmature::create("SaoZouXing");
            if (!star) continue;
            star->setScale(0.5f);
            star->setPosition(CCPoint(s.width / 2 + 5 + a, s.height / 2 + b));
            star->getAnimation()->MovementEventSignal.connect(this, &BubblePlayState::onSweepStarMovement);
            star->getAnimation()->play("Action0");
            sweepNode->addChild(star, 1);
        }
    }
    ++broomLoops;
}

void BubblePlayState::onSweepStarMovement(CCArmature* star, MovementEventType type, const char*) {
    // Each star removes itself after its first completed loop. Stars without a parent are left
    // alone.
    if (type != engine2d::extension::MovementLoopComplete || !star || !star->getParent()) return;
    star->removeFromParentAndCleanup(true);
}

// The member arrays are emptied before any obstacle is removed, and the loops walk local copies,
// so nothing alters shitObstacles or bombObstacles while they are being walked. The local CCArray
// retains each object while it is taken off the screen.
void BubblePlayState::clearObstacles() {
    engine2d::CCArray obstacles;
    for (engine2d::CCObject* item : shitObstacles) obstacles.addObject(item);
    shitObstacles.removeAllObjects();
    for (engine2d::CCObject* item : obstacles) {
        auto* obstacle = static_cast<ShitEffect*>(item);
        obstacle->removeArmature();
        obstacle->removeFromParent();
    }
    engine2d::CCArray bombs;
    for (engine2d::CCObject* item : bombObstacles) bombs.addObject(item);
    bombObstacles.removeAllObjects();
    for (engine2d::CCObject* item : bombs) {
        auto* bomb = static_cast<BombEffect*>(item);
        bomb->removeArmature();
        bomb->removeFromParent();
    }
}

}  // namespace Brivel
