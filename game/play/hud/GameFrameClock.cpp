/*
 * Drives the round's clock label, its last-ten-seconds warning and the progress plate. setTime
 * stores the shown time and refreshes the clock, coin counter and progress label in that order.
 * refreshTimeLabel starts the warning: a looping sound, plus a per-frame update that blinks the
 * top and bottom bars. stopWarning undoes all of it. warningOn and barColour are shared by these
 * steps: barColour keeps the bar's colour from when the warning began, so it can be put back.
 */
#include "game/play/hud/GameFrame.h"

#include "engine/base/NumberConversion.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/PlayModes.h"
#include "game/foundation/PlayerRecord.h"
#include "game/play/hud/HudSounds.h"
#include "game/play/hud/HudWorld.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/LabelTTF16Bit.h"

#include <algorithm>
#include <cstdio>

namespace Brivel {

namespace {

constexpr float kWarningSeconds = 10.0f;
constexpr float kBlinkPeriod = 0.4f;  // seconds: red for the first half
constexpr engine2d::CCColor3B kClockColour{250, 228, 98};
constexpr engine2d::CCColor3B kBlinkColour{255, 0, 0};

}  // namespace

std::string GameFrame::clockText(float seconds) {
    const int whole =
        std::clamp(engine2d::ccTruncateToInt(seconds), 0, static_cast<int>(HudWorld::kMostClockSeconds));
    char text[16];  // room for any int, as the compiler counts it
    std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
    return text;
}

void GameFrame::setTime(float seconds) {
    shownTime = seconds;
    refreshTimeLabel();
    refreshCoinCounter();
    refreshProgressLabel();
}

void GameFrame::refreshTimeLabel() {
    if (timeLabel) timeLabel->setColor(kClockColour);
    // Only a clock still running warns: at 0 s the warning has ended and must not start again.
    if (shownTime < kWarningSeconds && shownTime > 0.0f && !warningOn) {
        SoundManager::sharedSoundManager()->playEffect(kSoundTimeWarning, true);
        blinkTimer = 0.0f;
        // Captured before update starts recolouring the bars, so stopWarning and the blink's off
        // half use the bar's own colour.
        if (topBar) barColour = topBar->getColor();
        scheduleUpdate();
        warningOn = true;
    } else if (shownTime >= kWarningSeconds && warningOn) {
        stopWarning();
    }
    if (timeLabel) timeLabel->setString(clockText(shownTime).c_str());
}

void GameFrame::update(float dt) {
    blinkTimer += dt;
    // With a 0.4 s period the bars are red while blinkTimer is under 0.2 and their own colour from
    // 0.2 to 0.4; past 0.4 the timer restarts at 0 and drops the excess.
    if (blinkTimer > kBlinkPeriod) blinkTimer = 0.0f;
    const engine2d::CCColor3B colour = blinkTimer < kBlinkPeriod / 2 ? kBlinkColour : barColour;
    if (topBar) topBar->setColor(colour);
    if (bottomBar) bottomBar->setColor(colour);
    // Neither branch of refreshTimeLabel ends a warning at 0 s, so the running update is where it
    // stops.
    if (shownTime <= 0.0f && warningOn) stopWarning();
}

void GameFrame::stopWarning() {
    SoundManager::sharedSoundManager()->stopEffect(kSoundTimeWarning);
    unscheduleUpdate();
    if (topBar) topBar->setColor(barColour);
    if (bottomBar) bottomBar->setColor(barColour);
    warningOn = false;
}

void GameFrame::onExit() {
    stopWarning();  // stops the sound whatever the state
    CCLayer::onExit();
}

void GameFrame::refreshProgressLabel() {
    if (!progressLabel || !world) return;
    std::string text;
    const HudWorld::Progress progress = world->getProgress();
    if (world->getPlayMode() == kEndlessMode) {
        const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
        const int finds = progress.objectsFound;
        // The best shown is never below the current finds: a record of 12 with 15 found shows
        // "15/15".
        const int best = std::max(record ? record->endlessRecord : 0, finds);
        text = std::to_string(finds) + "/" + std::to_string(best);
    } else {
        // Story rounds show targets found against the goal, such as "3-5".
        text = std::to_string(progress.targetsFound) + "-" + std::to_string(progress.targetGoal);
    }
    fitLabelFontToWidth(progressLabel, text.c_str(), 100);
}

}  // namespace Brivel
