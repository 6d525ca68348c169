/*
 * Builds the stage-bonus armature with a coin label and a time label. Every frame, update pins the
 * two labels to bones "2" and "1" of its movement. pointBelowTheBoard places the panel under the
 * target board resting at the centre.
 */
#include "game/play/effects/StageCompleteTimeCoinEffect.h"

#include "game/foundation/DeviceProfiles.h"
#include "game/play/effects/ObjBoardFlyEffect.h"

namespace Brivel {

namespace {

constexpr const char* kStageTimeCoinMovement = "Ani_Stage_TimeGold";
constexpr float kPanelHalfHeight = 75.0f;  // armature points
constexpr float kGapBelowBoard = 30.0f;    // armature points

}  // namespace

engine2d::CCPoint StageCompleteTimeCoinEffect::pointBelowTheBoard(const engine2d::CCSize& view) {
    // The distance below the centre is the board's half height plus the gap and the panel's half
    // height. At gArtworkScale 1 that is 75 + 30 + 75 = 180 points.
    const float below = ObjBoardFlyEffect::restingHalfHeight() + (kGapBelowBoard + kPanelHalfHeight) * gArtworkScale;
    return engine2d::CCPoint(view.width / 2.0f, view.height / 2.0f - below);
}

StageCompleteTimeCoinEffect* StageCompleteTimeCoinEffect::create(const engine2d::CCPoint& position, int seconds, int coins) {
    return engine2d::ccCreateWith(new StageCompleteTimeCoinEffect(), [&](StageCompleteTimeCoinEffect* effect) { return effect->initWith(position, seconds, coins); });
}

bool StageCompleteTimeCoinEffect::initWith(const engine2d::CCPoint& position, int seconds, int coins) {
    // On failure create yields no effect and no labels are added.
    if (!initArmature(position, "animation/Ani_Stage_TimeGold.ExportJson", "Ani_Stage_TimeSkills", kStageTimeCoinMovement, true)) return false;
    coins_ = addValueLabel(coins, 1);
    time_ = addValueLabel(seconds, 0);
    return true;
}

// Runs every frame, so the labels follow their bones while the movement plays.
void StageCompleteTimeCoinEffect::update(float /*dt*/) {
    attachLabelToBone(kStageTimeCoinMovement, coins_, "2");
    attachLabelToBone(kStageTimeCoinMovement, time_, "1");
}

}  // namespace Brivel
