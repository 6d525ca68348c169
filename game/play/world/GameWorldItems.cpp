// The eye, clock and broom items; the special objects (coin, obstacle, bomb, chest, time bonus,
// lucky bean) with their drops, trails and texts; the obstacle and bomb lists; pause and resume.

#include "engine/core/CCCallFunc.h"
#include "engine/core/CCDelayTime.h"
#include "engine/core/CCFadeOut.h"
#include "engine/core/CCMoveTo.h"
#include "engine/core/CCNodeRGBA.h"
#include "engine/core/CCScaleTo.h"
#include "engine/core/CCSequence.h"
#include "engine/core/CCSpawn.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/MissionKinds.h"
#include "game/foundation/NextGameBuffs.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordManager.h"
#include "game/foundation/UserDefaultKeys.h"
#include "game/platform/AnalyticsBridge.h"
#include "game/platform/OnlineConfigValues.h"
#include "game/platform/RewardPrompts.h"
#include "game/play/bosses/CCBossEffect.h"
#include "game/play/effects/AddTimeTextEffect.h"
#include "game/play/effects/CoinOrTimeTextEffect.h"
#include "game/play/effects/DispearEffect.h"
#include "game/play/effects/PlayMath.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/items/BombEffect.h"
#include "game/play/items/BoxEffect.h"
#include "game/play/items/CleanEffect.h"
#include "game/play/items/EyePicObjUpEffect.h"
#include "game/play/items/LuckyStar.h"
#include "game/play/items/RoundItems.h"
#include "game/play/items/ShitEffect.h"
#include "game/play/round/RoundScreens.h"
#include "game/play/world/GameWorld.h"
#include "game/play/world/PlacedObject.h"
#include "game/play/world/PlayGuide.h"
#include "game/ui/CCFlyTailAction.h"
#include "game/ui/CCScrollLayer.h"
#include "game/ui/ModuleStack.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Brivel {

namespace {

// Z order for everything this file adds to the board strip: the eye highlight, chests, drops and
// coin texts.
constexpr int kBoardZOrder = 3;
// Z order for everything this file adds to the overlay layer: the clock text, the broom, the
// trails and the flying chest coins.
constexpr int kOverlayZOrder = 3;
// showClockText finds the text already shown by this tag, so at most one clock text sits in the
// overlay.
constexpr int kClockTextTag = 1;  // the clock item's text, among the overlay layer's untagged children
// countItemUse reports the achievement whenever the count returned by countOnSave is above this,
// so from the eleventh use on, and again on each later use.
constexpr int kItemAchievementUses = 10;
// Bomb lifetime while the guide runs; it replaces both the tuned lifetime and the
// short-disturbance buff.
constexpr float kGuideBombSeconds = 60.0f;
constexpr float kTrailSpeed = 400.0f;  // points per second
// flyBoxCoins scales the gold picture so its width reaches this at the counter: a picture 56
// points wide ends at scale 0.5.
constexpr float kBoxCoinEndWidth = 28.0f;  // points

// An item's use counted with the item it takes; the tutorial's, which takes none, counts nothing.
void countItemUse(const char* counter, const char* achievement) {
    if (tallyingProfile() == nullptr) return;
    // The check runs on every counted use, so reportAchievement is called again on each use past
    // the threshold.
    if (countOnSave(counter) > kItemAchievementUses) PlayerRecordManager::reportAchievement(achievement);
}

void countTally(PlayerRecord::Tally tally) {
    // Counts only on a tallying profile; with none the tally is left as it is.
    if (PlayerRecord* counted = tallyingProfile()) counted->countOne(tally);
}

// Where the object is now: its sprite's position when it has a sprite, else the home point it was
// placed at.
engine2d::CCPoint spritePoint(const PlacedObject* object) {
    return object->sprite ? object->sprite->getPosition() : object->home;
}

// The sprite's current rotation, or the rotation it was placed with when it has no sprite.
float spriteRotation(const PlacedObject* object) {
    return object->sprite ? object->sprite->getRotation() : object->rotation;
}

// Seven fading copies of the picture, the most opaque first (the head of the trail).
engine2d::CCNode* makeTrail(const char* picture, float& headWidth) {
    // Sprites are added from copy = kTrailSprites down to 1, so the first child has opacity
    // kTrailOpacityStep * kTrailSprites and each later one is one step fainter.
    engine2d::CCNode* trail = engine2d::CCNode::create();
    // headWidth is the width of the first picture that loads; if none loads it stays 0 and the
    // trail is an empty node.
    headWidth = 0.0f;
    for (int copy = kTrailSprites; copy >= 1; --copy) {
        engine2d::CCSprite* sprite = engine2d::CCSprite::create(picture);
        if (!sprite) continue;
        sprite->setOpacity(static_cast<std::uint8_t>(kTrailOpacityStep * copy));
        if (headWidth == 0.0f) headWidth = sprite->getContentSize().width;
        trail->addChild(sprite);
    }
    return trail;
}

}  // namespace

// The use counts toward the achievement before a target is sought, so a press that finds no target
// still counts.
bool GameWorld::useEyeItem() {
    if (!takesPlay()) return false;
    countItemUse(kEyeNumberKey, "grp.useEye10");
    PlacedObject* target = findTargetObject();
    // A target without a sprite cannot be scrolled to or highlighted, so the use fails.
    if (!target || !target->sprite) return false;
    // Scrolls first, so the highlight appears over a target already in view.
    scrollToObject(target);
    // Fails while an earlier highlight is still up; the tally and the event are recorded only
    // after a highlight is made.
    if (!highlightWithEye(target)) return false;
    countTally(PlayerRecord::Tally::kEyeItemsUsed);
    logEvent("use_item_eye");
    return true;
}

// No scrolling while the guide runs, or for an object with no sprite.
void GameWorld::scrollToObject(PlacedObject* object) {
    if (guideActive() || !boardScroll || !object->sprite) return;
    const float view = viewSize().width;
    // Centres the object and clamps to the strip: with view 480, field 1200 and the object at
    // x=1100, 1100-240=860 is clamped to 720. The max keeps the range valid when the field is
    // narrower than the view.
    const float x = std::clamp(object->sprite->getPositionX() - view / 2.0f, 0.0f, std::max(0.0f, fieldSize.width - view));
    // The strip moves left to show points to the right, hence the negative x.
    boardScroll->scrollTo(engine2d::CCPoint(-x, 0.0f), true);
}

bool GameWorld::highlightWithEye(PlacedObject* target) {
    // A non-null eyeHighlight means one is still shown; a second eye is refused until it is
    // cleared.
    if (eyeHighlight || !boardScroll || !target->sprite) return false;
    eyeHighlight = EyePicObjUpEffect::create(this, target);
    if (eyeHighlight) boardScroll->addChild(eyeHighlight, kBoardZOrder);
    return eyeHighlight != nullptr;
}

bool GameWorld::useClockItem() {
    if (!takesPlay()) return false;
    // Near the clock's most the item gives what is left of it; a clock with less than a second
    // left to fill is full, and takes no item. It says so where the seconds would fly, and asks
    // for no tap: the clock runs on, and soon has room again.
    const engine2d::CCSize view = viewSize();
    const engine2d::CCPoint centre(view.width / 2.0f, view.height / 2.0f);
    // Example: the clock's most is 60 and 52.4 is left, so room is 7.6. An item worth 10 seconds
    // then adds only 7.6.
    const float room = mostClock() - timeLeft;
    if (room < 1.0f) {
        showClockText(AddTimeTextEffect::createFull(centre));
        return false;
    }
    // The tuned seconds are cut to whole seconds before they are compared with room.
    const int itemSeconds = static_cast<int>(PlayerRecord::sharedPlayerRecord()->tuning.timeObjectSeconds);
    countItemUse(kTimeNumberKey, "grp.useClcok10");
    const float before = timeLeft;
    addTime(std::min(room, static_cast<float>(itemSeconds)));
    // What it gave, as the clock's whole seconds show it.
    const int seconds = static_cast<int>(timeLeft) - static_cast<int>(before);
    showClockText(AddTimeTextEffect::create(centre, seconds));
    countTally(PlayerRecord::Tally::kClockItemsUsed);
    logEvent("use_item_time");
    return true;
}

void GameWorld::showClockText(AddTimeTextEffect* text) {
    if (!overlayLayer || !text) return;
    // One at a time: presses in quick succession at a full clock start the cue again rather than
    // pile copies of it.
    if (auto* shown = dynamic_cast<AddTimeTextEffect*>(overlayLayer->getChildByTag(kClockTextTag))) {
        // The shown text is ended before the new one takes its tag; otherwise getChildByTag would
        // find two.
        shown->finishEffect();
    }
    // The tag lets the next call find this text.
    text->setTag(kClockTextTag);
    overlayLayer->addChild(text, kOverlayZOrder);
}

bool GameWorld::useBroomItem() {
    if (!takesPlay()) return false;
    // Every press counts toward the achievement; a broom that has nothing to sweep (none on the
    // field, or a sweep already clearing them all) is not used up.
    countItemUse(kClearNumberKey, "grp.useBroom10");
    // Obstacles and bombs on the field, both of which the broom sweeps.
    const unsigned int dropped = obstacleEffects.count() + bombEffects.count();
    // broomEffect stays set while a sweep runs; forgetBroom clears it.
    if (dropped == 0 || broomEffect || !overlayLayer) return false;
    std::vector<engine2d::CCPoint> points;
    for (engine2d::CCObject* effect : obstacleEffects) points.push_back(static_cast<ShitEffect*>(effect)->getDropPoint());
    for (engine2d::CCObject* effect : bombEffects) points.push_back(static_cast<BombEffect*>(effect)->getDropPoint());
    engine2d::CCPoint centre;
    // Mean of the drop points. points cannot be empty here, because dropped is at least 1.
    for (const engine2d::CCPoint& point : points) centre = centre + point;
    centre = engine2d::CCPoint(centre.x / static_cast<float>(points.size()), centre.y / static_cast<float>(points.size()));
    // Starts the broom at the drop nearest the mean rather than at an outlier: with drops at
    // x=100, 120 and 900 the mean is 373 and the target is 120.
    engine2d::CCPoint target = points.front();
    float nearest = std::numeric_limits<float>::max();
    for (const engine2d::CCPoint& point : points) {
        const float distance = std::hypot(point.x - centre.x, point.y - centre.y);
        if (distance < nearest) {
            nearest = distance;
            target = point;
        }
    }
    const float view = viewSize().width;
    // The same clamp as scrollToObject, but the strip is not moved. Subtracting x gives the
    // target's point in a view centred on it.
    const float x = std::clamp(target.x - view / 2.0f, 0.0f, std::max(0.0f, fieldSize.width - view));
    broomEffect = CleanEffect::create(this, engine2d::CCPoint(target.x - x, target.y));
    overlayLayer->addChild(broomEffect, kOverlayZOrder);
    logEvent("use_item_clean");
    return true;
}

void GameWorld::collectCoinObject(PlacedObject* object, int coins) {
    const engine2d::CCPoint at = spritePoint(object);
    // No coins are added while the guide runs; the text and trail still show.
    if (!guideActive()) PlayerRecord::sharedPlayerRecord()->addCoins(coins);
    showCoinText(coins, at);
    flyCoinsFromObject(object);
    if (boardScroll) boardScroll->addChild(DispearEffect::create(at));
    // Removed last, after its position has been read for the text, trail and vanish effect.
    removeObject(object);
}

void GameWorld::collectBeanObject(PlacedObject* object) {
    const engine2d::CCPoint at = spritePoint(object);
    // grantLuckyBean adds the spin; spawnLuckyBean only shows the star.
    grantLuckyBean();
    spawnLuckyBean(at, spriteRotation(object));
    if (boardScroll) boardScroll->addChild(DispearEffect::create(at));
    removeObject(object);
}

void GameWorld::collectTimeObject(PlacedObject* object, int seconds) {
    const engine2d::CCPoint at = spritePoint(object);
    showTimeMark(static_cast<float>(seconds), at, false);
    // Unlike useClockItem, no room is checked here; the object's whole seconds are passed to
    // addTime.
    addTime(static_cast<float>(seconds));
    // The scale is read before removeObject and is passed to the trail, so larger objects send
    // larger trails. It defaults to 1 without a sprite.
    const float scaleX = object->sprite ? object->sprite->getScaleX() : 1.0f;
    const float scaleY = object->sprite ? object->sprite->getScaleY() : 1.0f;
    flyTimeToClock(at, 0, scaleX, scaleY);
    if (boardScroll) boardScroll->addChild(DispearEffect::create(at));
    removeObject(object);
}

void GameWorld::triggerBombObject(PlacedObject* object) {
    // In the coin level a bomb ends the round at once, and no bomb is spawned.
    if (playMode == kCoinLevelMode) {
        endRound(true);
        return;
    }
    // Hidden, covered and locked; clearObstacles later unlocks and removes an object still under
    // its drop.
    object->phase = ObjectPhase::kCovered;
    if (object->sprite) object->sprite->setVisible(false);
    spawnBomb(spritePoint(object), spriteRotation(object), object, 0);
    lockObject(object);
}

void GameWorld::triggerObstacleObject(PlacedObject* object) {
    object->phase = ObjectPhase::kCovered;
    // Locked before the obstacle is spawned over it, as with the bomb.
    lockObject(object);
    if (object->sprite) object->sprite->setVisible(false);
    spawnObstacle(spritePoint(object), object);
}

void GameWorld::openBox(PlacedObject* object, int prize) {
    lockObject(object);
    object->phase = ObjectPhase::kOpening;
    // Prize codes follow spawnBoxContent: 0 coins, 1 time, 2 obstacle, 3 bomb, 4 lucky bean. In
    // the coin level a time prize becomes coins.
    const int content = prize == 1 && playMode == kCoinLevelMode ? 0 : prize;
    // The prize counts as the chest is tapped, with the coins it paid; the opening only shows it.
    if (content == 0) countCoinCollected();
    // Time is added at the tap, at the tuned object seconds; the flight to the clock later only
    // shows it.
    if (content == 1) addTime(PlayerRecord::sharedPlayerRecord()->tuning.timeObjectSeconds);
    if (content == 4) grantLuckyBean();
    BoxEffect* box = BoxEffect::create(spritePoint(object), object, this, content);
    // If the chest effect cannot be made, or there is no strip, the prize is already counted and
    // the object stays locked in its opening phase.
    if (!box || !boardScroll) return;
    boardScroll->addChild(box, kBoardZOrder);
    // boxEffects keeps the chest effects apart from the obstacle and bomb lists.
    boxEffects.addObject(box);
}

void GameWorld::spawnBoxContent(const engine2d::CCPoint& point, float rotation, float scaleX, float scaleY,
                                float height, int contentKind, PlacedObject* object) {
    // Any code outside 0-4 shows nothing.
    switch (contentKind) {
    case 0:
        flyBoxCoins(point, rotation, scaleX, scaleY, height);
        break;
    case 1:
        flyTimeToClock(point, 0, scaleX, scaleY);
        break;
    case 2:
        // An obstacle from a chest covers no placed object, so clearing it removes no object.
        spawnObstacle(point, nullptr);
        break;
    case 3:
        // The variant 3 is passed but spawnBomb does not use it.
        spawnBomb(point, rotation, object, 3);
        break;
    case 4:
        spawnLuckyBean(point, rotation);
        break;
    default:
        break;
    }
}

void GameWorld::spawnObstacle(const engine2d::CCPoint& point, PlacedObject* object) {
    // The tuned factor scales the base lifetime: a factor of 1.5 gives 1.5 * kObstacleSeconds,
    // halved again under the buff.
    float lifetime = kObstacleSeconds * PlayerRecord::sharedPlayerRecord()->tuning.obstacleFactor;
    if (NextGameBuffs::sharedBuffs()->isActive(kBuffShortDisturbances)) lifetime /= 2.0f;
    ShitEffect* obstacle = ShitEffect::create(point, lifetime, object, this);
    // A failed create, or no strip, leaves nothing tracked, so the broom and the scroll speed do
    // not see it.
    if (!obstacle || !boardScroll) return;
    boardScroll->addChild(obstacle, kBoardZOrder);
    // Appended last, so index 0 is always the oldest; removeOldestObstacle relies on that.
    obstacleEffects.addObject(obstacle);
}

void GameWorld::spawnBomb(const engine2d::CCPoint& point, float rotation, PlacedObject* object, int /*variant*/) {
    // The bomb's art follows the theme, whatever gave the bomb.
    float lifetime = kObstacleSeconds * PlayerRecord::sharedPlayerRecord()->tuning.obstacleFactor;
    if (NextGameBuffs::sharedBuffs()->isActive(kBuffShortDisturbances)) lifetime /= 2.0f;
    // The guide's fixed lifetime wins over both the factor and the buff.
    if (guideActive()) lifetime = kGuideBombSeconds;
    BombEffect* bomb = BombEffect::create(point, lifetime, object, this, rotation);
    if (!bomb || !boardScroll) return;
    boardScroll->addChild(bomb, kBoardZOrder);
    bombEffects.addObject(bomb);
}

void GameWorld::grantLuckyBean() {
    // No spin is granted while the guide runs; the star still shows.
    if (!guideActive()) PlayerRecord::sharedPlayerRecord()->addSpins(1);
}

void GameWorld::spawnLuckyBean(const engine2d::CCPoint& point, float /*rotation*/) {
    if (!overlayLayer) return;
    engine2d::CCPoint at = point;
    // The star lives in the overlay, so the point is given in screen points rather than strip
    // points.
    overlayLayer->addChild(LuckyStar::create(boardToScreen(at)));
}

void GameWorld::flyCoinsFromObject(PlacedObject* object) { flyCoinsToCounter(spritePoint(object)); }

void GameWorld::flyCoinsToCounter(const engine2d::CCPoint& boardPoint) {
    if (!overlayLayer) return;
    engine2d::CCPoint start = boardPoint;
    // Turns the strip point into a screen point, because the trail flies in the overlay toward the
    // HUD counter.
    boardToScreen(start);
    float headWidth = 0.0f;
    engine2d::CCNode* trail = makeTrail("animation/gold.png", headWidth);
    // Half the artwork scale; the same scale is applied to the head width passed below.
    const float scale = gArtworkScale * 0.5f;
    trail->setScale(scale);
    const float seconds = std::hypot(kHudCoinPoint.x - start.x, kHudCoinPoint.y - start.y) / kTrailSpeed;
    overlayLayer->addChild(trail, kOverlayZOrder);
    // The last argument is half the scaled width of the head picture.
    trail->runAction(CCFlyTailAction::create(seconds, start, kHudCoinPoint, kTrailSprites, headWidth * scale / 2.0f));
    // The trail leaves with its own clean-up, so the arrival is timed by the world.
    runAction(engine2d::CCSequence::create(
        engine2d::CCDelayTime::create(seconds),
        engine2d::CCCallFunc::create(this, static_cast<engine2d::CCCallFuncSelector>(&GameWorld::onCoinsArrived)),
        nullptr));
}

void GameWorld::onCoinsArrived() {
    if (hud) hud->playGoldLight();
}

// The flag is not used. The trail takes half the collected object's scale.
void GameWorld::flyTimeToClock(const engine2d::CCPoint& boardPoint, int /*flag*/, float scaleX, float scaleY) {
    if (!overlayLayer) return;
    engine2d::CCPoint start = boardPoint;
    boardToScreen(start);
    float headWidth = 0.0f;
    engine2d::CCNode* trail = makeTrail("ParEffect/time_2.png", headWidth);
    trail->setScaleX(scaleX * 0.5f);
    trail->setScaleY(scaleY * 0.5f);
    const float seconds = std::hypot(kHudTimePoint.x - start.x, kHudTimePoint.y - start.y) / kTrailSpeed;
    overlayLayer->addChild(trail, kOverlayZOrder);
    trail->runAction(
        CCFlyTailAction::create(seconds, start, kHudTimePoint, kTrailSprites, headWidth * scaleX * 0.5f / 2.0f));
}

void GameWorld::flyBoxCoins(const engine2d::CCPoint& boardPoint, float rotation, float scaleX, float scaleY,
                            float height) {
    if (!overlayLayer) return;
    engine2d::CCNodeRGBA* coins = engine2d::CCNodeRGBA::create();
    // Cascading opacity lets the single fade-out dim both the gold and the chest picture.
    coins->setCascadeOpacityEnabled(true);
    engine2d::CCSprite* gold = engine2d::CCSprite::create("ParEffect/boxGold.png");
    // The gold is drawn over the chest (z 1 over z 0).
    if (gold) coins->addChild(gold, 1);
    if (engine2d::CCSprite* chest = engine2d::CCSprite::create("ParEffect/Pic_Chest_Gold.png")) coins->addChild(chest, 0);
    coins->setScaleX(scaleX);
    coins->setScaleY(scaleY);
    engine2d::CCPoint start = boardPoint;
    boardToScreen(start);
    const float radians = rotation * kPi / 180.0f;
    // Starts half the given height from the point along its rotation: at 0 degrees straight up, at
    // 90 degrees to the right.
    start = start + engine2d::CCPoint(height / 2.0f * std::sin(radians), height / 2.0f * std::cos(radians));
    coins->setPosition(start);
    const float dx = kHudCoinPoint.x - start.x;
    const float dy = kHudCoinPoint.y - start.y;
    const float seconds = std::hypot(dx, dy) / kTrailSpeed;
    // facing is the angle of the path from the vertical. With the counter straight above (dx=0)
    // the rotation is 180; up and to the right at 45 degrees it is 135; up and to the left at 45
    // degrees it is 225.
    const float facing = std::atan2(std::fabs(dx), std::fabs(dy)) * 180.0f / kPi;
    coins->setRotation(dx > 0.0f ? 180.0f - facing : facing + 180.0f);
    const float goldWidth = gold ? gold->getContentSize().width : 0.0f;
    // If the gold picture did not load, the coins keep scale 1.
    const float endScale = goldWidth > 0.0f ? kBoxCoinEndWidth / goldWidth : 1.0f;
    overlayLayer->addChild(coins, kOverlayZOrder);
    // Moving, shrinking and fading run together over the flight, then the node removes itself from
    // the overlay.
    coins->runAction(engine2d::CCSequence::create(
        engine2d::CCSpawn::create(engine2d::CCMoveTo::create(seconds, kHudCoinPoint),
                                  engine2d::CCScaleTo::create(seconds, endScale),
                                  engine2d::CCFadeOut::create(seconds), nullptr),
        engine2d::CCCallFunc::create(coins,
                                     static_cast<engine2d::CCCallFuncSelector>(&engine2d::CCNode::removeFromParent)),
        nullptr));
}

void GameWorld::removeOverlayChild(engine2d::CCNode* node) {
    // Removes with cleanup, which stops the node's running actions.
    if (overlayLayer && node) overlayLayer->removeChild(node, true);
}

void GameWorld::showCoinText(int coins, const engine2d::CCPoint& boardPoint) {
    if (!boardScroll) return;
    CoinOrTimeTextEffect* text = CoinOrTimeTextEffect::create(boardPoint, coins, 1);
    if (!text) return;
    // It rides the strip, so its room is the text room in the strip's points.
    engine2d::CCRect room = textRoom();
    // Example: with the strip scrolled to x=-300, the room's origin moves 300 points right, into
    // strip points.
    room.origin.x -= boardScroll->getPosition().x;
    text->keepInside(room);
    boardScroll->addChild(text, kBoardZOrder);
}

void GameWorld::showRewardText(BaseTextEffect* text) {
    if (!overlayLayer || !text) return;
    // Overlay texts use the text room as it is, in screen points.
    text->keepInside(textRoom());
    overlayLayer->addChild(text, kOverlayZOrder);
}

// Unlike collectCoinObject, this adds the coins even while the guide runs.
void GameWorld::grantCoins(int coins) { PlayerRecord::sharedPlayerRecord()->addCoins(coins); }

void GameWorld::countObstacle() {
    // The count also slows scrolling; see getScrollSpeedFactor.
    ++obstacleCount;
    reportMissionProgress(kObstaclesMission, obstacleCount);
}

void GameWorld::countBombTapped() {
    ++bombsTapped;
    reportMissionProgress(kBombsTappedMission, bombsTapped);
}

void GameWorld::countBoxOpened() {
    ++boxesOpened;
    reportMissionProgress(kBoxesOpenedMission, boxesOpened);
}

void GameWorld::countCoinCollected() {
    ++coinsCollected;
    // Only the coin level reports, at four times the count: the third coin reports 12.
    if (playMode == kCoinLevelMode) reportMissionProgress(kCoinLevelMission, 4 * coinsCollected);
}

void GameWorld::removeOldestObstacle() {
    // The count drops even when the list is empty, but never below zero.
    if (obstacleCount > 0) --obstacleCount;
    if (obstacleEffects.count() == 0) return;
    auto* obstacle = static_cast<ShitEffect*>(obstacleEffects.objectAtIndex(0));
    // keep holds the obstacle through its removal from the parent and from the list, each of which
    // may drop a reference to it.
    const engine2d::CCScopedHold keep(obstacle);
    obstacle->removeArmature();
    obstacle->removeFromParent();
    obstacleEffects.removeObjectAtIndex(0);
}

void GameWorld::removeOldestBomb() {
    if (bombEffects.count() == 0) return;
    auto* bomb = static_cast<BombEffect*>(bombEffects.objectAtIndex(0));
    // Same hold as for obstacles. Bombs do not change obstacleCount.
    const engine2d::CCScopedHold keep(bomb);
    bomb->removeArmature();
    bomb->removeFromParent();
    bombEffects.removeObjectAtIndex(0);
}

void GameWorld::clearObstacles() {
    // Objects still under a drop leave the field with it rather than stay hidden and locked.
    auto releaseCovered = [this](PlacedObject* covered) {
        if (!covered) return;
        unlockObject(covered);
        removeObject(covered);
    };
    // The drops are copied and the lists emptied first, so neither loop walks a list that changes
    // under it.
    engine2d::CCArray obstacles;
    for (engine2d::CCObject* item : obstacleEffects) obstacles.addObject(item);
    obstacleEffects.removeAllObjects();
    for (engine2d::CCObject* item : obstacles) {
        auto* obstacle = static_cast<ShitEffect*>(item);
        // Each obstacle lowers the scroll slowdown's count, floored at zero; bombs do not.
        if (obstacleCount > 0) --obstacleCount;
        obstacle->removeArmature();
        obstacle->removeFromParent();
        // The object under the drop, if any, is handed over and leaves the field; an obstacle from
        // a chest has none.
        releaseCovered(obstacle->takeCoveredObject());
    }
    engine2d::CCArray bombs;
    for (engine2d::CCObject* item : bombEffects) bombs.addObject(item);
    bombEffects.removeAllObjects();
    for (engine2d::CCObject* item : bombs) {
        auto* bomb = static_cast<BombEffect*>(item);
        bomb->removeArmature();
        bomb->removeFromParent();
        releaseCovered(bomb->takeCoveredObject());
    }
}

void GameWorld::forgetBroom(CleanEffect* broom) {
    // Clears only when the ending broom is the current one, so an older broom cannot clear a newer
    // one.
    if (broomEffect == broom) broomEffect = nullptr;
}

// Each obstacle slows the strip: with scale 1 and two obstacles the factor is 1/(2*2+1)=0.2.
float GameWorld::getScrollSpeedFactor() { return scrollSpeedScale / static_cast<float>(obstacleCount * 2 + 1); }

void GameWorld::pauseRound() {
    // Only a running round pauses: not while it sets up, not once it has run out or ended.
    if (!take(RoundMove::kPause)) return;
    // Shows an interstitial on every SPPauseCount-th counted pause: with a count of 3, on the
    // third, sixth and so on.
    if (++pausesCounted >= gOnlineConfig.SPPauseCount) {
        pausesCounted = 0;
        showPauseInterstitial();
    }
    if (themeBoss) themeBoss->pauseEffect();
    // Drop timers stop with the round, so a drop does not run out during the pause.
    for (engine2d::CCObject* effect : obstacleEffects) static_cast<ShitEffect*>(effect)->pause();
    for (engine2d::CCObject* effect : bombEffects) static_cast<BombEffect*>(effect)->pause();
    // Input to the world and the strip stops until enableInput.
    setTouchEnabled(false);
    if (boardScroll) boardScroll->setTouchEnabled(false);
    if (hud) hud->pauseHud();
    RoundScreens::shared().showPause(playMode);
}

void GameWorld::resumeRound() {
    // Only a paused round resumes: one that sets up, has run out, ended or been left starts nothing.
    if (!take(RoundMove::kResume)) return;
    if (themeBoss) themeBoss->resumeEffect();
    for (engine2d::CCObject* effect : obstacleEffects) static_cast<ShitEffect*>(effect)->resume();
    for (engine2d::CCObject* effect : bombEffects) static_cast<BombEffect*>(effect)->resume();
    // Turns the HUD, world and strip input back on, the reverse of the pause steps.
    enableInput();
}

void GameWorld::enableInput() {
    if (hud) hud->resumeHud();
    setTouchEnabled(true);
    if (boardScroll) boardScroll->setTouchEnabled(true);
}

void GameWorld::closePauseAndResume() {
    // The top module closes even when the round is not paused; resumeRound then does nothing.
    closeTopModule(true);
    resumeRound();
}

void GameWorld::enableStateInput() {
    // The module over the round closed: a paused round resumes, a running one (a notice over it)
    // takes input again.
    if (takesPlay()) {
        // A running round only takes input back; resumeRound would refuse it.
        enableInput();
        return;
    }
    // Not paused either (setting up, run out, ended or left): resumeRound refuses and input stays
    // off.
    resumeRound();
}

void GameWorld::disableStateInput() {
    // Leaves the round's state as it is; only input and the HUD stop.
    setTouchEnabled(false);
    if (boardScroll) boardScroll->setTouchEnabled(false);
    if (hud) hud->pauseHud();
}

void GameWorld::keyBackClicked() {
    // The back key does nothing while the guide runs.
    if (guideActive()) return;
    // Back toggles: a paused round closes its top module and resumes, any other round asks to
    // pause, and pauseRound refuses one that is not running.
    if (roundState == kRoundPaused) {
        closePauseAndResume();
    } else {
        pauseRound();
    }
}

void GameWorld::onPauseButton() { pauseRound(); }

}  // namespace Brivel
