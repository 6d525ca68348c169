#include "game/play/hud/SingleGameFrame.h"

#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrame.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/PlayModes.h"
#include "game/foundation/PlayerRecord.h"
#include "game/ui/CCCoolDownProgreesTimer.h"

#include <algorithm>

namespace Brivel {

using engine2d::CCPoint;

namespace {

// Three shares per band of ten levels; from band 5 on every share reads the last entry.
constexpr int kStarShares[15] = {50, 25, 25, 45, 35, 20, 40, 35, 25, 35, 35, 30, 30, 35, 35};
constexpr float kStarSize = 15.0f;  // points
constexpr float kWhole = 0.001f;
constexpr float kLost = 100.0f;

float percentOf(float part, float whole) { return whole > 0.0f ? part / whole * 100.0f : kLost; }

}  // namespace

int SingleGameFrame::starShare(int levelIndex, int k) {
    const int band = std::max(0, (levelIndex - 1) / 10);
    return kStarShares[std::min(3 * band + k, 14)];
}

bool SingleGameFrame::attachToWorld(HudWorld* owner) {
    if (!GameFrame::attachToWorld(owner)) return false;
    refreshClockCount();
    const int mode = playMode();
    if (mode != kCoinLevelMode && mode != kEndlessMode && mode != kVersusMode) createStarMeter();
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
    if (!on) return;
    const engine2d::CCSize size = on->getOriginalSize();
    const float scale = size.width > 0 && size.height > 0
                            ? std::min(kStarSize / size.width, kStarSize / size.height)
                            : 1.0f;
    const float y = isPadProfile() ? height() - 12 : height() - 10;
    for (int i = 0; i < 3; ++i) {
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
        timer->setType(engine2d::kCCProgressTimerTypeBar);
        timer->horizontal = 1;
        timer->setMidpoint(CCPoint(1.0f, 1.0f));
        timer->setBarChangeRate(CCPoint(1.0f, 0.0f));
        timer->setPercentage(kWhole);
        addChild(timer, 2);
        starTimers.push_back(timer);
    }
}

void SingleGameFrame::setStarPercentage(int star, float percent) {
    if (star < 0 || star >= static_cast<int>(starTimers.size())) return;
    starTimers[star]->setPercentage(percent);
}

void SingleGameFrame::setStarState(int star, bool whole) { setStarPercentage(star, whole ? kWhole : kLost); }

void SingleGameFrame::updateStars(float) {
    if (playMode() == kCoinLevelMode) return;
    const float start = roundStartTime;
    const float elapsed = start - shownTime;
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    const int level = record ? record->levelIndex : 1;
    const float first = start * starShare(level, 0) / 100.0f;
    const float second = start * starShare(level, 1) / 100.0f;
    const float third = start * starShare(level, 2) / 100.0f;
    if (elapsed < 0.0f) {
        for (int star = 0; star < 3; ++star) setStarState(star, true);
        return;
    }
    elapsedSeconds = static_cast<int>(std::min(elapsed, 1e9f));
    if (elapsed < first) {
        if (elapsedSeconds == 0) {
            setStarState(2, true);
        } else {
            setStarPercentage(2, percentOf(elapsed, first));
        }
        setStarState(1, true);
        setStarState(0, true);
        stars = 3;
    } else if (elapsed < first + second) {
        setStarState(2, false);
        setStarPercentage(1, percentOf(elapsed - first, second));
        setStarState(0, true);
        stars = 2;
    } else {
        setStarState(2, false);
        setStarState(1, false);
        setStarPercentage(0, percentOf(elapsed - first - second, third));
        stars = 1;
    }
}

}  // namespace Brivel
