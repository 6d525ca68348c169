/*
 * Runs one slot reel. The strip's 24 pictures are stacked one cell apart in a clipping window and
 * moved down together, each wrapping round a lap of 24 cells. start sets the timings, and update
 * walks the states: wait, speed up, full speed, brake, creep, settle. While braking, planStop
 * recomputes the deceleration once so the stop entry comes in at creep speed. Creeping and
 * settling then put it exactly on the window line. windowIndex records which entry rests there,
 * and build must run before start or update.
 */
#include "game/screens/slotmachine/GamblingReel.h"

#include "engine/base/CCLog.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "game/screens/slotmachine/GamblingPrizes.h"
#include "game/ui/ClipLayer.h"

#include <cmath>

namespace Brivel {

namespace {

// Points a second; a negative value moves the pictures down.
constexpr float kFullSpeed = -1500.0f;
constexpr float kCreepSpeed = 20.0f;
constexpr float kCreepTime = 20.0f;
constexpr float kPlanCells = 12.0f;
constexpr float kLeastLeadCells = 2.4f;
constexpr float kCreepCells = 0.4f;

// Returns null when the frame is missing; that strip slot then stays empty.
engine2d::CCSprite* symbolSprite(int prize, float scale) {
    bool timesFive = false;
    const std::string frame = gamblingSymbolFrame(prize, &timesFive);
    engine2d::CCSprite* sprite = engine2d::CCSprite::createWithSpriteFrame(
        engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(frame.c_str()));
    if (!sprite) return nullptr;
    sprite->setScale(scale);
    if (timesFive) {
        if (engine2d::CCSprite* mark = engine2d::CCSprite::createWithSpriteFrame(
                engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName("multiply5.png"))) {
            const engine2d::CCSize size = sprite->getContentSize();
            mark->setPosition(engine2d::CCPoint(size.width * 0.75f, size.height * 0.5f));
            sprite->addChild(mark);
        }
    }
    return sprite;
}

}  // namespace

void GamblingReel::build(int reelStrip, ClipLayer* reelWindow, float reelX, float scale, float bottom, float line) {
    strip = reelStrip;
    window = reelWindow;
    x = reelX;
    lineY_ = line;
    state = kStopped;
    const GamblingStrip& entries = gamblingStrip(strip);
    for (std::size_t j = 0; j < symbols.size(); ++j) {
        symbols[j] = symbolSprite(entries[j], scale);
        // The cell height is the first picture's height after scaling. If that picture is missing,
        // the cell keeps its previous value.
        if (j == 0 && symbols[0]) cell_ = symbols[0]->getContentSize().height * scale;
    }
    if (cell_ <= 0.0f) cell_ = 1.0f;
    // move wraps every picture into (0, lap], so an entry can reach the line only if the lap is
    // higher than it. For example, 24 cells of 10 points give a lap of 240, which cannot serve a
    // line at 300.
    turns_ = cell_ * kGamblingStripLength > lineY_;
    if (!turns_) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "slot machine",
                        "reel %d is refused: its strip of %.0f points is no higher than the window line at %.0f; "
                        "it stands still",
                        strip, cell_ * kGamblingStripLength, lineY_);
    }
    for (std::size_t j = 0; j < symbols.size(); ++j) {
        if (!symbols[j]) continue;
        symbols[j]->setPosition(engine2d::CCPoint(x, bottom + static_cast<float>(j) * cell_));
        if (window) window->addChild(symbols[j]);
    }
    // At rest the first entry sits on the window line.
    move(lineY_ - symbolY(0));
    // Index 1 means entry 0, the one just moved onto the line.
    windowIndex = 1;
}

void GamblingReel::start(float delay, float accel, float spin, float brake, int stop) {
    // A refused reel shows the stop at once, so shownSymbol still reports the planned prize.
    if (!turns_) {
        windowIndex = stop + 1;
        state = kStopped;
        return;
    }
    startDelay = timer = delay;
    accelTime = accel;
    // This reaches full speed exactly as the acceleration time ends; for example, 0.5 s gives
    // -3000 points per second squared.
    acceleration = kFullSpeed / accel;
    spinTime = spin;
    brakeTime = brake;
    // This is only a first estimate; planStop replaces it once the stop comes in range.
    deceleration = kFullSpeed / brake;
    // While spinning, shownSymbol reports -1.
    windowIndex = -1;
    state = kWaiting;
    speed = 0.0f;
    // This allows exactly one planStop per spin.
    hasTarget = true;
    stopIndex = stop;
}

float GamblingReel::symbolY(int index) const {
    engine2d::CCSprite* sprite = symbols[static_cast<std::size_t>(index)];
    if (sprite) return sprite->getPositionY();
    // A missing picture: its place follows its neighbours.
    for (std::size_t j = 0; j < symbols.size(); ++j) {
        // The derived place is not wrapped into the lap, so it can lie outside (0, lap].
        if (symbols[j]) return symbols[j]->getPositionY() + static_cast<float>(index - static_cast<int>(j)) * cell_;
    }
    return 0.0f;
}

void GamblingReel::enterState(int next) {
    state = next;
    switch (next) {
    case 1: timer = accelTime; break;
    case 2:
        timer = spinTime;
        // Full speed is set outright, so any rounding left over from speeding up is discarded.
        speed = kFullSpeed;
        break;
    case 3: timer = brakeTime; break;
    case 4:
    case 5:
        // Both creep states move down at 20 points a second. update never counts down their timer.
        timer = kCreepTime;
        speed = -kCreepSpeed;
        break;
    default: timer = 0.0f; break;
    }
}

void GamblingReel::planStop() {
    const float lap = cell_ * kGamblingStripLength;
    // A negative distance means downward travel. An entry already below the line must go round one
    // more lap.
    float distance = lineY_ - symbolY(stopIndex);
    if (distance > 0.0f) distance -= lap;
    // A run shorter than 2.4 cells gets another lap, so braking always has room.
    if (std::fabs(distance) < kLeastLeadCells * cell_) distance -= lap;
    // From v² = u² + 2as, with speed reduced by deceleration × dt. For example, a speed of -600
    // over a distance of -900 gives about -199.8, so the speed reaches -20 in about 2.9 s at an
    // average of 310 points per second.
    deceleration = (kCreepSpeed * kCreepSpeed - speed * speed) / (-2.0f * distance);
    // The brake state now lasts exactly until creep speed, so the timer and the speed test agree.
    brakeTime = timer = std::fabs((-kCreepSpeed - speed) / deceleration);
}

void GamblingReel::move(float dy) {
    // Each picture wraps on its own into (0, lap], so the stack reads as an endless loop.
    const float lap = cell_ * kGamblingStripLength;
    for (engine2d::CCSprite* sprite : symbols) {
        if (!sprite) continue;
        float y = sprite->getPositionY() + dy;
        while (y <= 0.0f) y += lap;
        while (y > lap) y -= lap;
        sprite->setPositionY(y);
    }
}

void GamblingReel::update(float dt) {
    if (state == kStopped) return;
    // Creeping and settling end by position, not by time.
    if (state != 4 && state != 5) {
        timer -= dt;
        if (timer <= 0.0f) {
            // On the frame a state changes, nothing moves.
            enterState(state + 1);
            return;
        }
    }
    switch (state) {
    case 1: speed += acceleration * dt; break;
    case 3: {
        speed -= deceleration * dt;
        // The distance braking would still cover over brakeTime at the current speed. It is
        // compared with 12 cells so that the plan runs while enough run is left.
        const float left = std::fabs(speed * brakeTime - brakeTime * brakeTime * deceleration / 2.0f);
        if (hasTarget && left <= kPlanCells * cell_) {
            planStop();
            hasTarget = false;
        }
        // Once slower than creep speed (above -20), the reel creeps, whatever time is left on the
        // brake.
        if (speed > -kCreepSpeed) enterState(4);
        break;
    }
    case 4:
        // Creeps down until the stop entry is near the line (or already past it).
        if (symbolY(stopIndex) - lineY_ <= kCreepCells * cell_) enterState(5);
        break;
    case 5: {
        const float offset = lineY_ - symbolY(stopIndex);
        // Within a point, the entry is snapped onto the line and the reel stops with that entry
        // shown.
        if (std::fabs(offset) < 1.0f) {
            move(offset);
            windowIndex = stopIndex + 1;
            state = kStopped;
            speed = 0.0f;
            return;
        }
        speed = offset > 0.0f ? kCreepSpeed : -kCreepSpeed;
        // Never past the line, however long the frame.
        move(std::copysign(std::fmin(std::fabs(offset), kCreepSpeed * dt), offset));
        return;
    }
    default: break;
    }
    // Speeding up, full speed, braking and creeping all move by speed × dt.
    move(speed * dt);
}

int GamblingReel::shownSymbol() const {
    if (windowIndex < 1) return -1;
    // The modulo keeps any windowIndex set from an index past 23 on the strip.
    return gamblingStrip(strip)[static_cast<std::size_t>((windowIndex - 1) % kGamblingStripLength)];
}

}  // namespace Brivel
