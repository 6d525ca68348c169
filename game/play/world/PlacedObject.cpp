/*
 * Gives one playfield object its behaviour. It builds a sprite fitted to the object's box, scales
 * it on press and release, and reacts to taps by paying time, coins or penalties through its
 * GameWorld. Finds and some specials go through vanish, which marks the object spent and hands it
 * to a disappearing action, or removes it from the world at once when it has no sprite. shake
 * stores a wobble, and update moves the sprite back and forth with shrinking reach until it
 * settles on home.
 */
#include "game/play/world/PlacedObject.h"

#include "engine/base/CCLog.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/NextGameBuffs.h"
#include "game/foundation/ObjectInfo.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordManager.h"
#include "game/foundation/RandomHelpers.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/UserDefaultKeys.h"
#include "game/play/effects/DispearEffect.h"
#include "game/play/round/BoardSounds.h"
#include "game/play/world/GameWorld.h"
#include "game/play/world/ObjectSprite.h"
#include "game/play/world/PlayGuide.h"
#include "game/ui/CCDisapperAction.h"
#include "game/ui/CCScrollLayer.h"

#include <algorithm>
#include <array>

namespace Brivel {

namespace {

constexpr int kAchievementTaps = 25;

void playSound(SoundId id) { SoundManager::sharedSoundManager()->playEffect(id); }

bool buffActive(int index) { return NextGameBuffs::sharedBuffs()->isActive(index); }

// Counts a tap on a special with what the tap pays; past the limit the achievement is reported.
void countSpecialTap(const char* key, const char* achievement) {
    // Nothing is counted or reported during the tutorial.
    if (tallyingProfile() == nullptr) return;
    if (countOnSave(key) > kAchievementTaps) PlayerRecordManager::reportAchievement(achievement);
}

}  // namespace

PlacedObject::PlacedObject(GameWorld* owner, const ObjectInfo* info, const engine2d::CCPoint& at,
                           const engine2d::CCSize& box, float angle, bool flip)
    : world(owner), rotation(angle), mirrored(flip), home(at), fittedSize(info->fitSize(box)), record(info) {}

PlacedObject::~PlacedObject() {
    if (world != nullptr) world->unlockObject(this);
}

void PlacedObject::createSprite() {
    float width = 0.0f;
    float height = 0.0f;
    // The variant is the world's theme, or 1 when there is no world.
    sprite = createObjectSprite(*record, width, height, world != nullptr ? world->theme : 1);
    spriteSize = engine2d::CCSize(width, height);
    if (sprite == nullptr) return;
    // A uniform scale that fits the texture rectangle inside fittedSize: a 200 by 200 rectangle in
    // a 100 by 50 box gets min(0.5, 0.25) = 0.25.
    if (width > 0.0f && height > 0.0f) sprite->setScale(std::min(fittedSize.width / width, fittedSize.height / height));
    sprite->setOpacity(255);
    sprite->setPosition(home);
    sprite->setRotation(rotation);
    sprite->setFlipX(mirrored);
}

void PlacedObject::setScales(float factor) {
    // Scales each axis on its own so the sprite spans fittedSize times factor; press uses 1.1 and
    // release sets 1.0 back. Nothing happens without a sprite or with an empty texture rectangle.
    if (sprite == nullptr || spriteSize.width <= 0.0f || spriteSize.height <= 0.0f) return;
    sprite->setScaleX(fittedSize.width * factor / spriteSize.width);
    sprite->setScaleY(fittedSize.height * factor / spriteSize.height);
}

void PlacedObject::press() { setScales(1.1f); }

void PlacedObject::release() { setScales(1.0f); }

void PlacedObject::onCorrectTap() {
    PlayerRecord* profile = PlayerRecord::sharedPlayerRecord();
    float seconds = 0.0f;
    float coins = 0.0f;
    if (PlayerRecord* counted = tallyingProfile()) counted->countOne(PlayerRecord::Tally::kCorrectFinds);
    if (profile != nullptr) {
        seconds = profile->tuning.findSeconds;
        coins = profile->tuning.findCoins;
    }
    playSound(kSoundFind);
    // Without a sprite the object goes at once: nothing below reads it.
    GameWorld* owner = world;
    owner->correctFinds += 1;
    // The position is kept before vanish so the reward mark appears where the object was.
    const engine2d::CCPoint at = sprite != nullptr ? sprite->getPosition() : home;
    vanish();
    // The find-seconds buff adds 2 seconds to the tuned reward.
    if (buffActive(kBuffFindSeconds)) seconds += 2.0f;
    // No time or coins are paid in the tutorial or in double play; coins are truncated to an int.
    if (!guideActive() && !owner->isDoublePlay()) owner->rewardTimeAndCoins(seconds, static_cast<int>(coins), at);
    owner->onObjectFound();
}

void PlacedObject::vanish() {
    if (sprite == nullptr) {
        world->removeObject(this);
        return;
    }
    if (DispearEffect* effect = DispearEffect::create(sprite->getPosition())) {
        if (world->boardScroll != nullptr) world->boardScroll->addChild(effect);
    }
    // Marks the object spent, so isSpent reports true while the 0.3-second action runs.
    phase = ObjectPhase::kVanishing;
    sprite->runAction(CCDisapperAction::create(0.3f, this, world));
}

void PlacedObject::onWrongTap() {
    engine2d::ccLog(engine2d::LogLevel::Debug, "object", "Wrong");
    playSound(kSoundWrong);
    release();
    world->countWrongTap();
    const PlayerRecord* profile = PlayerRecord::sharedPlayerRecord();
    const float penalty = profile != nullptr ? profile->tuning.wrongTapPenalty : 0.0f;
    // Double play charges no time, but the mark is still shown with delta 0.
    const float delta = world->isDoublePlay() ? 0.0f : -penalty;
    world->addTime(delta);
    world->showTimeMark(delta, sprite != nullptr ? sprite->getPosition() : home, false);
}

void PlacedObject::onSpecialTap() {
    engine2d::ccLog(engine2d::LogLevel::Debug, "object", "Special");
    release();
    PlayerRecord* profile = PlayerRecord::sharedPlayerRecord();
    const PlayerTuning tuning = profile != nullptr ? profile->tuning : PlayerTuning();
    const engine2d::CCPoint at = sprite != nullptr ? sprite->getPosition() : home;
    switch (record->kind) {
        case ObjectInfo::kCoin:
            playSound(kSoundCoin);
            world->countCoinCollected();
            // The world gets 4 in the coin level mode and 5 otherwise.
            world->collectCoinObject(this, world->playMode == kCoinLevelMode ? 4 : 5);
            break;
        case ObjectInfo::kObstacle:
            countSpecialTap(kShitNumberKey, "grp.clickShit25s");
            // An immune player gets 4 coins, and the obstacle vanishes instead of triggering.
            if (!tuning.obstacleImmune) {
                if (PlayerRecord* counted = tallyingProfile()) counted->countOne(PlayerRecord::Tally::kObstaclesTapped);
                playSound(kSoundObstacle);
                world->triggerObstacleObject(this);
            } else {
                world->showCoinText(4, at);
                world->grantCoins(4);
                vanish();
            }
            break;
        case ObjectInfo::kBomb:
            countSpecialTap(kBombNumberKey, "grp.clickBomb25");
            if (PlayerRecord* counted = tallyingProfile()) counted->countOne(PlayerRecord::Tally::kObstaclesTapped);
            world->countBombTapped();
            world->triggerBombObject(this);
            break;
        case ObjectInfo::kBox: {
            countSpecialTap(kBoxNumberKey, "grp.clickBox25");
            playSound(kSoundBox);
            if (PlayerRecord* counted = tallyingProfile()) counted->countOne(PlayerRecord::Tally::kBoxesOpened);
            world->countBoxOpened();
            // The roll is overridden in order: the tutorial forces 0, double play turns 1 into 3,
            // and the box-coins buff forces 0 last, so it wins over both.
            int prize = rollBoxPrize();
            if (guideActive()) prize = 0;
            if (world->isDoublePlay() && prize == 1) prize = 3;
            if (buffActive(kBuffBoxCoins)) prize = 0;
            if (prize == 0) {
                // Only prize 0 pays bonus coins here, and not in the tutorial; prize 3 plays no
                // sound of its own.
                if (profile != nullptr && !guideActive()) profile->addCoins(tuning.bonusCoins);
                playSound(kSoundCoin);
            } else if (prize == 1) {
                playSound(kSoundCoin);
            } else if (prize == 2) {
                playSound(kSoundObstacle);
            }
            world->openBox(this, prize);
            break;
        }
        case ObjectInfo::kTimeBonus:
            playSound(kSoundTime);
            world->collectTimeObject(this, static_cast<int>(tuning.timeObjectSeconds));
            break;
        case ObjectInfo::kBean:
            world->collectBeanObject(this);
            playSound(kSoundCoin);
            break;
        default:
            break;
    }
}

int PlacedObject::rollBoxPrize() const {
    const PlayerRecord* profile = PlayerRecord::sharedPlayerRecord();
    // Only the first chance comes from tuning; it is 0.25 without a profile.
    const float first = profile != nullptr ? profile->tuning.boxOdds : 0.25f;
    const std::array<float, 4> odds = {first, 0.25f, 0.25f, 0.25f};
    // Walks the chances as cumulative bands: with first 0.25 and r 0.6, r drops to 0.35, then to
    // 0.1, and 0.1 <= 0.25 returns 2. An r beyond the sum of the chances, possible when first is
    // below 0.25, falls back to 0.
    float r = randomFloat(0.0f, 1.0f);
    for (int i = 0; i < 4; ++i) {
        if (r <= odds[static_cast<std::size_t>(i)]) return i;
        r -= odds[static_cast<std::size_t>(i)];
    }
    return 0;
}

void PlacedObject::shake(const engine2d::CCPoint& direction, float speed, float delay) {
    if (shaking) return;
    shakeDirection = direction;
    shakeSpeed = speed;
    shakeDelay = delay;
    // The first leg reaches a fifth of the speed; with speed 100 that is 20 points.
    shakeLimit = speed * 0.2f;
    shakeTravel = 0.0f;
    shaking = true;
}

void PlacedObject::update(float dt) {
    if (!shaking) return;
    // The delay counts down first, and the sprite does not move on those frames.
    if (shakeDelay > 0.0f) {
        shakeDelay -= dt;
        return;
    }
    const float step = shakeSpeed * dt;
    shakeTravel += step;
    if (sprite != nullptr) sprite->setPosition(sprite->getPosition() + shakeDirection * step);
    if (shakeTravel > shakeLimit) {
        shakeDirection = shakeDirection * -1.0f;
        // Travel becomes minus the overshoot, so the next leg first crosses back over its starting
        // point and then goes the new limit past it.
        shakeTravel = -shakeTravel;
        // Reach and speed shrink by 0.8 each turn. From a limit of 20 the wobble ends at the 14th
        // turn, when the limit first drops to 1 or less, and the sprite snaps to home.
        shakeLimit *= 0.8f;
        shakeSpeed *= 0.8f;
        if (shakeLimit <= 1.0f) {
            if (sprite != nullptr) sprite->setPosition(home);
            shaking = false;
        }
    }
}

}  // namespace Brivel
