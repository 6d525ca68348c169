/*
 * Extends GameFrame for single-player rounds with a three-star meter beside the clock.
 * attachToWorld runs the base attach, refreshes the clock count, builds the meter outside the
 * coin, endless and versus modes, and schedules updateStars every frame. updateStars feeds
 * roundStartTime and shownTime through readStars. It sets each star's timer from the reading and
 * keeps the elapsed whole seconds and the star count. refreshTimeLabel also runs updateStars, so
 * the stars follow every clock change at once. The coin level ignores the clock button and skips
 * star updates.
 */
#include "game/play/hud/SingleGameFrame.h"

#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrame.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/PlayModes.h"
#include "game/foundation/PlayerRecord.h"
#include "game/play/hud/StarRule.h"
#include "game/ui/CCCoolDownProgreesTimer.h"

#include <algorithm>

namespace Brivel {

using engine2d::CCPoint;

namespace {

constexpr float kStarSize = 15.0f;  // points

}  // namespace

bool SingleGameFrame::attachToWorld(HudWorld* owner) {
    if (!GameFrame::attachToWorld(owner)) return false;
    refreshClockCount();
    const int mode = playMode();
    if (mode != kCoinLevelMode && mode != kEndlessMode && mode != kVersusMode) createStarMeter();
    // Scheduled in every mode: updateStars returns at once in the coin level, and in endless or
    // versus it finds starTimers empty, so nothing is drawn.
    schedule(engine2d::scheduleSelector(&SingleGameFrame::updateStars));
    return true;
}

void SingleGameFrame::onClockButton(engine2d::CCObject* sender) {
    if (playMode() == kCoinLevelMode) return;
    GameFrame::onClockButton(sender);
}

void SingleGameFrame::refreshTimeLabel() {
    GameFrame::refreshTimeLabel();
    updateStars(0.0f);
}

void SingleGameFrame::createStarMeter() {
    auto* frames = engine2d::CCSpriteFrameCache::sharedSpriteFrameCache();
    engine2d::CCSpriteFrame* on = frames->getSpriteFrameByName("mainStarOn.png");
    engine2d::CCSpriteFrame* off = frames->getSpriteFrameByName("mainStarOff.png");
    // Without the lit frame there is no meter at all; the unlit frame is optional.
    if (!on) return;
    const engine2d::CCSize size = on->getOriginalSize();
    // Fits the star inside 15 points while keeping its shape: a 30 by 20 frame takes min(0.5,
    // 0.75) = 0.5.
    const float scale = size.width > 0 && size.height > 0
                            ? std::min(kStarSize / size.width, kStarSize / size.height)
                            : 1.0f;
    // The row sits 12 points below the top on pad profiles and 10 below on others.
    const float y = isPadProfile() ? height() - 12 : height() - 10;
    for (int i = 0; i < 3; ++i) {
        // The stars sit at width - 90, - 75 and - 60, one star size apart.
        const CCPoint at(width() - 90 + kStarSize * i, y);
        if (off) {
            engine2d::CCSprite* unlit = engine2d::CCSprite::createWithSpriteFrame(off);
            unlit->setPosition(at);
            unlit->setScale(scale);
            addChild(unlit, 2);
        }
        CCCoolDownProgreesTimer* timer = CCCoolDownProgreesTimer::create(engine2d::CCSprite::createWithSpriteFrame(on));
        timer->setPosition(at);
        timer->setScale(scale);
        // A bar timer that changes only along x, with its midpoint at (1, 1); it starts at
        // kStarWhole.
        timer->setType(engine2d::kCCProgressTimerTypeBar);
        timer->horizontal = 1;
        timer->setMidpoint(CCPoint(1.0f, 1.0f));
        timer->setBarChangeRate(CCPoint(1.0f, 0.0f));
        timer->setPercentage(kStarWhole);
        addChild(timer, 2);
        // Pushed left to right, so index 0 is the left star, as setStarPercentage and StarReading
        // expect.
        starTimers.push_back(timer);
    }
}

void SingleGameFrame::setStarPercentage(int star, float percent) {
    // Indexes outside the timers are ignored, which makes every call a no-op without the meter.
    if (star < 0 || star >= static_cast<int>(starTimers.size())) return;
    starTimers[star]->setPercentage(percent);
}

void SingleGameFrame::setStarState(int star, bool whole) { setStarPercentage(star, whole ? kStarWhole : kStarLost); }

void SingleGameFrame::updateStars(float) {
    if (playMode() == kCoinLevelMode) return;
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // Without a record the rule reads level 1's band.
    const StarReading reading = readStars(roundStartTime, shownTime, record ? record->levelIndex : 1);
    const float elapsed = roundStartTime - shownTime;
    // Kept only when the round has not gained time beyond its start; the cap at 1e9 keeps the cast
    // to int in range.
    if (elapsed >= 0.0f) elapsedSeconds = static_cast<int>(std::min(elapsed, 1e9f));
    // Each star's timer percentage is the percent lost that readStars gives for it.
    for (int star = 0; star < 3; ++star) setStarPercentage(star, reading.lostPercent[star]);
    stars = reading.stars;
}

}  // namespace Brivel
