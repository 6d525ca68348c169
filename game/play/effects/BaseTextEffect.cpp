/*
 * Builds a reward text on a one-shot armature. initArmature registers the sheet and export file,
 * creates and plays the armature at the position, connects onArmatureMovement and schedules
 * update. addValueLabel and addLabel hang hidden labels on the armature and record them in
 * labels_. Each frame a subclass's update calls attachLabelToBone, which gives a label its bone's
 * transform and shows it while the named movement plays. When the movement completes, finishEffect
 * runs after kEffectRemovalDelay, drops the armature and removes the node. keepInside uses the
 * Reach given by setReach to shift the armature so its whole path stays in a room.
 */
#include "game/play/effects/BaseTextEffect.h"

#include "engine/base/CCLog.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/armature/CCBone.h"
#include "engine/graphics/CCLabelBMFont.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/play/effects/EffectTiming.h"

#include <algorithm>
#include <cstdlib>

namespace Brivel {

namespace {

using engine2d::extension::CCArmatureDataManager;

constexpr const char* kSheetPlist = "animation/Ani32_3.plist";
constexpr const char* kSheetImage = "animation/Ani32_3.png";
constexpr const char* kFont = "UI/labelatlas_2.fnt";
constexpr const char* kPenaltyLetters = "abcdefghij";
constexpr int kLabelZOrder = 10;

// The value nearest `at` from `lowest` to `highest`; their middle when they cross.
float within(float at, float lowest, float highest) {
    // When the room is smaller than the reach, the low bound passes the high one, and std::clamp
    // needs lowest <= highest, so the midpoint is used instead: within(5, 10, 4) gives 7.
    return lowest > highest ? (lowest + highest) / 2 : std::clamp(at, lowest, highest);
}

}  // namespace

std::string BaseTextEffect::formatValueText(int value, int kind) {
    // Kind 1 is tested first, so coins get "+<n>C" for any value, zero or negative included: (0,
    // 1) gives "+0C".
    if (kind == 1) return "+" + std::to_string(value) + "C";
    // A time value of 0 is not 1 or more, so it falls through to the penalty form and gives "-as".
    if (value >= 1) return "+" + std::to_string(value) + "S";
    // The penalty font draws its digits as letters; a value past -9 spells each digit.
    std::string text = "-";
    // Widened to long long before abs so that INT_MIN does not overflow; -12 becomes "12", the
    // letters b and c, and the text "-bcs".
    for (const char digit : std::to_string(std::abs(static_cast<long long>(value)))) {
        text += kPenaltyLetters[digit - '0'];
    }
    return text + "s";
}

bool BaseTextEffect::initArmature(const engine2d::CCPoint& position, const char* exportFile, const char* armatureName,
                                  const char* movementName, bool sheetWithFile) {
    if (!CCNode::init()) return false;
    CCArmatureDataManager* data = CCArmatureDataManager::sharedArmatureDataManager();
    if (sheetWithFile) {
        data->addArmatureFileInfo(kSheetImage, kSheetPlist, exportFile);
    } else {
        data->addSpriteFrameFromFile(kSheetPlist, kSheetImage);
        data->addArmatureFileInfo(exportFile);
    }
    armature = engine2d::extension::CCArmature::create(armatureName);
    if (!armature) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "effect", "no reward text: armature '%s' is missing",
                        armatureName);
        // Without the armature, init still succeeds, so create returns an effect that removes
        // itself after the delay; addValueLabel and addLabel then give null and false.
        scheduleOnce(static_cast<engine2d::CCScheduleSelector>(&BaseTextEffect::finishEffect), kEffectRemovalDelay);
        return true;
    }
    armature->getAnimation()->play(movementName, -1, -1, 0, 10000);
    armature->setScale(gArtworkScale);
    armature->setPosition(position);
    addChild(armature);
    armature->getAnimation()->MovementEventSignal.connect(this, &BaseTextEffect::onArmatureMovement);
    // update is where the subclasses call attachLabelToBone; finishEffect unschedules it.
    scheduleUpdate();
    return true;
}

engine2d::CCLabelBMFont* BaseTextEffect::addValueLabel(int value, int kind) {
    if (!armature) return nullptr;
    engine2d::CCLabelBMFont* label = engine2d::CCLabelBMFont::create(formatValueText(value, kind).c_str(), kFont);
    return addLabel(label, kValueLabelScale) ? label : nullptr;
}

bool BaseTextEffect::addLabel(engine2d::CCNode* label, float scale) {
    if (!armature || !label) return false;
    // With the anchor at the middle of the left edge, a text of any length starts at its bone and
    // grows to the right.
    label->setAnchorPoint(engine2d::CCPoint(0.0f, 0.5f));
    label->setScale(scale);
    label->setVisible(false);
    armature->addChild(label, kLabelZOrder);
    // keepInside reads labels_ to find the widest text.
    labels_.push_back(label);
    return true;
}

void BaseTextEffect::keepInside(const engine2d::CCRect& room) {
    // A reach that was never set stays zero-initialised and has largestScale 0, so the effect
    // stays where it was put.
    if (!armature || reach_.largestScale <= 0) return;
    float textWidth = 0;
    for (engine2d::CCNode* label : labels_) {
        textWidth = std::max(textWidth, label->getContentSize().width * label->getScale());
    }
    const float grown = reach_.largestScale;
    const float left = reach_.iconX - reach_.iconHalf * grown;
    // The right edge takes the wider of the icon's half and the text's end. With kValueReach and a
    // text 60 wide: left = -70 - 32 × 1.06 = -103.92; right = -70 + max(32, 100) × 1.06 = 36.
    const float right = reach_.iconX + std::max(reach_.iconHalf, reach_.textOffset + textWidth) * grown;
    const float bottom = reach_.lowestY - reach_.iconHalf * grown;
    const float top = reach_.highestY + reach_.iconHalf * grown;
    const float scale = armature->getScale();
    const engine2d::CCPoint at = armature->getPosition();
    // The bounds are in armature points, so they are multiplied by the armature's scale to get
    // parent points before they limit its position.
    const float x = within(at.x, room.getMinX() - left * scale, room.getMaxX() - right * scale);
    const float y = within(at.y, room.getMinY() - bottom * scale, room.getMaxY() - top * scale);
    armature->setPosition(engine2d::CCPoint(x, y));
}

void BaseTextEffect::attachLabelToBone(const char* movementName, engine2d::CCNode* label, const char* boneName) {
    // Before that movement, or without an armature, nothing changes, and the label stays hidden as
    // addLabel left it.
    if (!armature || armature->getAnimation()->getCurrentMovementID() != movementName) return;
    engine2d::extension::CCBone* bone = armature->getBone(boneName);
    if (!bone || !label) return;
    // The label is a child of the armature, so the bone's armature-space transform puts it exactly
    // on the bone.
    label->setAdditionalTransform(bone->nodeToArmatureTransform());
    label->setVisible(true);
}

void BaseTextEffect::onArmatureMovement(engine2d::extension::CCArmature* /*armature*/,
                                        engine2d::extension::MovementEventType type, const char* /*movementName*/) {
    if (type != engine2d::extension::MovementComplete) return;
    // Only completion schedules the removal; every other movement event is ignored.
    scheduleOnce(static_cast<engine2d::CCScheduleSelector>(&BaseTextEffect::finishEffect), kEffectRemovalDelay);
}

void BaseTextEffect::finishEffect(float /*dt*/) {
    unscheduleUpdate();
    if (armature) {
        armature->getAnimation()->MovementEventSignal.disconnect(this);
        armature->removeFromParentAndCleanup(true);
        // Cleared so that any later call finds no armature and returns early.
        armature = nullptr;
    }
    removeFromParent();
}

}  // namespace Brivel
