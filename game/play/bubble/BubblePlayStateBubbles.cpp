// The bubble round's playfield: the pool of bubbles, the spawners and their lanes, rise and
// sway, bursts, the three targets and the taps.

#include "engine/core/CCScaleTo.h"
#include "engine/core/CCTouch.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/SoundManager.h"
#include "game/play/backgrounds/OceanBgEffect.h"
#include "game/play/bubble/BubblePlayState.h"
#include "game/play/effects/CoinOrTimeTextEffect.h"
#include "game/play/round/BoardSounds.h"
#include "game/play/world/ObjectSprite.h"
#include "game/ui/ModuleStack.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Brivel {

using engine2d::CCPoint;

namespace {

constexpr SoundId kSoundSpawn = 406;
// Five lanes span the portrait width; the lanes at or above laneCount are the outer ones.
constexpr int kLaneTotal = 5;
constexpr float kSpawnY = 40.0f;
constexpr float kEscapeMargin = 20.0f;
// Coins rise half again as fast: 165 points per second at the starting 110.
constexpr float kCoinRiseFactor = 1.5f;
constexpr int kDistinctAttempts = 50;  // draws for a bubble unlike those in the pool
constexpr int kTargetVariant = 3;
constexpr float kTargetGrowSeconds = 0.5f;
const CCPoint kTargetPicturePoint(50, 50);
constexpr float kTargetRowDepth = 60.0f;  // the top row: 50-point target frames centred 30 below the top
constexpr int kRewardTextZOrder = 2;

// Coins, obstacles, bombs, boxes and beans are never targets, and a null object is not one either.
bool isTargetKind(const ObjectInfo* object) {
    return object && object->kind != ObjectInfo::kCoin && object->kind != ObjectInfo::kObstacle &&
           object->kind != ObjectInfo::kBomb && object->kind != ObjectInfo::kBox && object->kind != ObjectInfo::kBean;
}

bool nameAmong(const ObjectInfo* object, const std::vector<const ObjectInfo*>& others) {
    return std::any_of(others.begin(), others.end(),
                       [object](const ObjectInfo* other) { return sameObjectName(object, other); });
}

}  // namespace

// Appends count bubbles to the pool. From the second bubble of each call on, a bubble sharing a
// name with any pooled one is redrawn, up to 50 times; after that the repeat is kept.
void BubblePlayState::fillBubblePool(int count) {
    for (int made = 0; made < count; ++made) {
        auto bubble = std::make_unique<RisingBubble>();
        // A bubble unlike every pooled one, while the library offers one within the attempts.
        for (int attempt = 0; made > 0 && attempt < kDistinctAttempts; ++attempt) {
            const bool repeated = std::any_of(bubblePool.begin(), bubblePool.end(), [&bubble](const auto& pooled) {
                return sameObjectName(pooled->object, bubble->object);
            });
            if (!repeated) break;
            bubble = std::make_unique<RisingBubble>();
        }
        bubblePool.push_back(std::move(bubble));
    }
}

void BubblePlayState::spawnBubble(float) {
    if (!running || bubblePool.empty()) return;
    if (oceanEffect) oceanEffect->play();
    // Spawns only while the clock runs, in one of the main lanes 0 to laneCount-1: with laneCount
    // 4, lanes 0 to 3.
    spawnInLane(std::rand() % laneCount);
}

void BubblePlayState::spawnBubbleInOuterLanes(float) {
    if (!running || bubblePool.empty() || laneCount >= kLaneTotal) return;
    // The outer lanes run from laneCount to 4: laneCount 4 gives lane 4, laneCount 3 gives lane 3
    // or 4. With all five lanes main it does nothing.
    spawnInLane(laneCount + std::rand() % (kLaneTotal - laneCount));
}

void BubblePlayState::spawnInLane(int lane) {
    SoundManager::sharedSoundManager()->playEffect(kSoundSpawn);
    // Ownership moves from the pool's unique_ptr to the raw pointer in activeBubbles, which
    // removeBubbles or freeBubbles later deletes.
    RisingBubble* bubble = bubblePool.back().release();
    bubblePool.pop_back();
    activeBubbles.insert(bubble);
    // Lanes are a fifth of the width less 5 apart, offset by 50: on a width of 480, lane 2 sits at
    // 2 × 91 + 50 = 232.
    const float x = std::trunc(static_cast<float>(lane) * (portraitSize.width / kLaneTotal - 5.0f) + 50.0f);
    if (bubble->sprite) {
        bubble->sprite->setPosition(CCPoint(x, kSpawnY));
        addChild(bubble->sprite, 1);
    }
    // An empty pool is refilled with twelve at once, so the next spawn finds a bubble.
    if (bubblePool.empty()) fillBubblePool(kPoolSize);
}

void BubblePlayState::updateBubble(RisingBubble& bubble, float dt) {
    if (!bubble.alive || !bubble.sprite) return;
    bubble.swayClock += dt;
    // The sway direction flips about once a second.
    if (bubble.swayClock > 1.0f) {
        bubble.swayClock = 0.0f;
        bubble.swayDirection = -bubble.swayDirection;
    }
    float speed = bubbleRiseSpeed;
    if (bubble.kind() == ObjectInfo::kCoin) speed *= kCoinRiseFactor;
    const CCPoint at = bubble.sprite->getPosition();
    // The sideways step each frame is cos(90·dt), in radians, times the direction: at 60 frames
    // per second, cos(1.5) ≈ 0.07 points.
    const double sway = std::cos(90.0 * static_cast<double>(dt)) * bubble.swayDirection;
    const float y = at.y + speed * dt;
    bubble.sprite->setPosition(CCPoint(at.x + static_cast<float>(sway), y));
    // Marks an escaped bubble dead; update() removes it by the same height test.
    if (y > portraitSize.height + kEscapeMargin) bubble.alive = false;
}

void BubblePlayState::removeBubbles(const std::vector<RisingBubble*>& bubbles) {
    engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        "animation/Ani_Special_explode.ExportJson");
    for (RisingBubble* bubble : bubbles) {
        // A bubble already gone from the set, or listed twice, is skipped, so it is never deleted
        // twice.
        if (activeBubbles.erase(bubble) == 0) continue;
        const CCPoint at = bubble->sprite ? bubble->sprite->getPosition() : CCPoint();
        // Each removed bubble leaves a small burst where it was, escaped ones included; only the
        // latest is kept in burstArmature.
        if (engine2d::extension::CCArmature* burst = engine2d::extension::CCArmature::create("Ani_Special_explode")) {
            burst->getAnimation()->MovementEventSignal.connect(this, &BubblePlayState::onArmatureMovement);
            burst->getAnimation()->play("Ani_Special_explode");
            burst->setScale(0.15f);
            burst->setPosition(at);
            addChild(burst);
            burstArmature = burst;
        }
        bubble->alive = false;
        if (bubble->sprite) bubble->sprite->removeFromParentAndCleanup(true);
        delete bubble;
    }
}

// Draws random pool slots until one holds a target-kind object whose name is not excluded. The
// loop ends because the check above shows such a bubble exists.
const ObjectInfo* BubblePlayState::drawTargetFromPool(const std::vector<const ObjectInfo*>& excluded) {
    const auto suitable = [&excluded](const std::unique_ptr<RisingBubble>& bubble) {
        return isTargetKind(bubble->object) && !nameAmong(bubble->object, excluded);
    };
    // A pool without a suitable bubble gets one more round of bubbles; a pool that still has none
    // leaves the frame empty.
    if (std::none_of(bubblePool.begin(), bubblePool.end(), suitable)) fillBubblePool(kPoolSize);
    if (std::none_of(bubblePool.begin(), bubblePool.end(), suitable)) return nullptr;
    for (;;) {
        const auto& bubble = bubblePool[static_cast<std::size_t>(std::rand()) % bubblePool.size()];
        if (suitable(bubble)) return bubble->object;
    }
}

void BubblePlayState::showTargetPicture(int index, const ObjectInfo& object) {
    engine2d::CCSprite* frame = targetFrames[static_cast<std::size_t>(index)];
    if (!frame) return;
    float w = 0.0f;
    float h = 0.0f;
    engine2d::CCSprite* picture = createObjectSprite(object, w, h, kTargetVariant);
    if (!picture) return;
    picture->setScale(0.1f);
    picture->setPosition(kTargetPicturePoint);
    // Fits the longest side to RisingBubble::kSize: a 200×100 picture gets kSize/200, and a
    // picture with no size keeps scale 1. The picture grows to that scale from 0.1 over half a
    // second.
    const float fitted = w > 0.0f && h > 0.0f ? std::min(RisingBubble::kSize / w, RisingBubble::kSize / h) : 1.0f;
    picture->runAction(engine2d::CCScaleTo::create(kTargetGrowSeconds, fitted));
    frame->addChild(picture);
}

// Each chosen target joins the exclusions, so the three targets differ by name; a frame with no
// target stays blank.
void BubblePlayState::pickTargets() {
    std::vector<const ObjectInfo*> chosen;
    for (int i = 0; i < kTargetCount; ++i) {
        const ObjectInfo* target = drawTargetFromPool(chosen);
        targets[static_cast<std::size_t>(i)] = target;
        if (!target) continue;
        chosen.push_back(target);
        showTargetPicture(i, *target);
    }
}

void BubblePlayState::replaceTarget(int index) {
    if (engine2d::CCSprite* frame = targetFrames[static_cast<std::size_t>(index)]) frame->removeAllChildrenWithCleanup(true);
    // The old target is still in targets, so the replacement differs from it as well as from the
    // other two.
    std::vector<const ObjectInfo*> current;
    for (const ObjectInfo* target : targets) {
        if (target) current.push_back(target);
    }
    const ObjectInfo* next = drawTargetFromPool(current);
    targets[static_cast<std::size_t>(index)] = next;
    if (next) showTargetPicture(index, *next);
}

bool BubblePlayState::touchBegan(engine2d::CCTouch* touch, engine2d::CCEvent*) {
    // A module over the state (the help, a notice, the result) takes the touch itself.
    if (!acceptingTaps || !gModuleStack.empty()) return false;
    const CCPoint p = touch->getLocation();
    // The inverse of the state's turn: the screen point (x, y) is the state point (y, D.w − x).
    const CCPoint q(p.y, gDesignSize.width - p.x);
    std::vector<RisingBubble*> bursts;
    // Walks a copy of activeBubbles. Every bubble whose square holds the point is handled, so
    // overlapping bubbles are all hit.
    const std::vector<RisingBubble*> onScreen(activeBubbles.begin(), activeBubbles.end());
    for (RisingBubble* bubble : onScreen) {
        if (!bubble->sprite) continue;
        const CCPoint c = bubble->sprite->getPosition();
        const float half = RisingBubble::kSize / 2.0f;
        const engine2d::CCRect square(c.x - half, c.y - half, RisingBubble::kSize, RisingBubble::kSize);
        if (square.containsPoint(q)) handleTappedBubble(*bubble, bursts);
    }
    // Bursts are removed after the walk, and the touch is claimed even when it hit nothing.
    removeBubbles(bursts);
    return true;
}

// Coins, obstacles, bombs and chests burst and act at once, and the held tallies count them. Any
// other bubble is checked against the targets. A match bursts, scores 4, holds 4 coins, replaces
// that target and tops up the pool by poolTopUp. A miss costs time and leaves the bubble rising.
void BubblePlayState::handleTappedBubble(RisingBubble& bubble, std::vector<RisingBubble*>& bursts) {
    const CCPoint c = bubble.sprite->getPosition();
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    SoundManager* sounds = SoundManager::sharedSoundManager();
    const auto burst = [&bubble, &bursts] {
        bubble.alive = false;
        bursts.push_back(&bubble);
    };
    switch (bubble.kind()) {
    case ObjectInfo::kCoin:
        burst();
        flyCoinsToPlate(c);
        return;
    case ObjectInfo::kObstacle:
    case ObjectInfo::kBomb:
        ++heldObstaclesTapped;
        burst();
        if (bubble.kind() == ObjectInfo::kObstacle) {
            dropShitObstacle(c);
        } else {
            dropBombObstacle(c);
        }
        return;
    case ObjectInfo::kBox:
        ++heldBoxesOpened;
        burst();
        openChest(c);
        return;
    default: break;
    }
    // With no target shown, a tap on an object bubble does nothing.
    if (std::all_of(targets.begin(), targets.end(), [](const ObjectInfo* target) { return target == nullptr; })) return;
    const auto found = std::find_if(targets.begin(), targets.end(), [&bubble](const ObjectInfo* target) {
        return sameObjectName(target, bubble.object);
    });
    if (found == targets.end()) {
        sounds->playEffect(kSoundWrong);
        // Without a profile, the default tuning's penalty applies.
        const float penalty = record ? record->tuning.wrongTapPenalty : PlayerTuning().wrongTapPenalty;
        timeLeft -= penalty;
        showRewardText(CoinOrTimeTextEffect::create(c, -static_cast<int>(penalty), 0));
        return;
    }
    fillBubblePool(poolTopUp);
    replaceTarget(static_cast<int>(found - targets.begin()));
    sounds->playEffect(kSoundFind);
    sounds->playEffect(kSoundBubbleBurst);
    burst();
    score += kScorePerTarget;
    holdCoins(kScorePerTarget);
    showRewardText(CoinOrTimeTextEffect::create(c, kScorePerTarget, 1));
}

void BubblePlayState::showRewardText(BaseTextEffect* text) {
    if (!text) return;
    // Between the bottom frame and the targets' row, clear of the pause button and the coins.
    const float bottom = bottomFrame ? bottomFrame->boundingBox().getMaxY() : 0.0f;
    // Keeps the text between the bottom frame's top and 60 points below the screen's top, across
    // the full width.
    const float top = portraitSize.height - kTargetRowDepth;
    text->keepInside(engine2d::CCRect(0, bottom, portraitSize.width, top - bottom));
    addChild(text, kRewardTextZOrder);
}

}  // namespace Brivel
