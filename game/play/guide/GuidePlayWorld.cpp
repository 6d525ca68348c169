/*
 * Runs the tutorial round on top of GameWorld. setupLevel disables the item buttons and board
 * scrolling and adds a hidden dim layer and a pointing hand. performGuideStep lifts each step's
 * HUD element, item menu or object sprite into the overlay layer above the dim layer and points
 * the hand at it. Presses on objects outside the current step are blocked. When a step's targets
 * are met, advanceWhenStepDone shows the next talk or starts the next step. When the guide
 * finishes, finishRound reports the achievement and shows a three-star result.
 */
#include "game/play/guide/GuidePlayWorld.h"

#include "engine/base/CCRetained.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/GuideStep.h"
#include "game/foundation/NextGameBuffs.h"
#include "game/foundation/PlayerRecordManager.h"
#include "game/play/guide/GuideGameFrame.h"
#include "game/play/hud/BVMenu.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/hud/UINormalSkillButton.h"
#include "game/play/items/EyePicObjUpEffect.h"
#include "game/play/round/PendingResult.h"
#include "game/play/world/PlacedObject.h"
#include "game/play/world/PlayGuide.h"
#include "game/ui/CCScrollLayer.h"
#include "game/ui/DimLayer.h"
#include "game/ui/GuideHand.h"
#include "game/ui/LabelTTF16Bit.h"

#include <cstdio>

namespace Brivel {

namespace {

// applyTimeBonuses sets the round's time to this, 3000 s, instead of adding bonuses.
constexpr float kTutorialSeconds = 3000.0f;
constexpr int kDarkZOrder = 8;
constexpr int kHandZOrder = 9;
constexpr int kLiftedZOrder = 8;  // in the top layer, under the hand
constexpr int kTimeLabelZOrder = 2;
constexpr int kEyeZOrder = 3;
// How long the time label stays lifted, with the hand on it, before onTimeLabelShown.
constexpr float kTimeLabelSeconds = 1.0f;
// From the clock to the hand that shows it, in artwork points: under the clock's plate, clear of it
// and of the time, with the finger tip at the clock's middle; the bob takes it down and left.
constexpr engine2d::CCPoint kTimeHandOffset{22.0f, -85.0f};

// The centre of a node whose anchor is its lower-left corner: position plus half its scaled size.
engine2d::CCPoint centreOf(engine2d::CCNode* node) {
    // For example, a 100×40 node at (10, 20) with scale 2 has its centre at (110, 60).
    const engine2d::CCSize size = node->getContentSize();
    return engine2d::CCPoint(node->getPositionX() + size.width * node->getScaleX() / 2.0f,
                             node->getPositionY() + size.height * node->getScaleY() / 2.0f);
}

}  // namespace

GuidePlayWorld* GuidePlayWorld::create(float width, float height, float cell, int mode, int theme,
                                       HudMaker hudMaker) {
    return engine2d::ccCreateWith(new GuidePlayWorld(), [&](GuidePlayWorld* world) {
        return world->init(width, height, cell, mode, theme, hudMaker);
    });
}

void GuidePlayWorld::showHand(const engine2d::CCPoint& point, bool show) {
    if (!hand) return;
    // Hiding the hand leaves the dark layer as it is; showing the hand also shows the dark layer.
    if (!show) {
        hideGuideHand(hand);
        return;
    }
    pointGuideHand(hand, point);
    if (darkLayer) darkLayer->setVisible(true);
}

void GuidePlayWorld::continueAfterTalk() {
    GameWorld::continueAfterTalk();
    // When countsPlay is false after the base runs, no step starts.
    if (!countsPlay()) return;
    // A new step: its targets take the board's spent slots.
    refillTargetBoard(0, 0);
    performGuideStep();
}

void GuidePlayWorld::advanceWhenStepDone() {
    // Nothing happens until the current step's targets are met.
    if (!checkGuideTargets()) return;
    const bool talked = showNextTalk();
    // Checked after showNextTalk, so a finished guide ends the round with a win whether or not a
    // talk was shown.
    if (guide().isFinished()) {
        endRound(true);
        return;
    }
    // Without a talk to show, the next step starts at once.
    if (!talked) continueAfterTalk();
}

void GuidePlayWorld::prepareGuide() {
    guide().setGuideActive(1);
    // targetsFound starts at 1, and beginSteps receives its address, not a copy.
    targetsFound = 1;
    guide().beginSteps(1, 0, &targetsFound);
}

void GuidePlayWorld::applyTimeBonuses() { timeLeft = kTutorialSeconds; }

void GuidePlayWorld::setupLevel() {
    GameWorld::setupLevel();
    if (hud) {
        for (const Item kind : {kEyeItem, kClockItem, kBroomItem}) {
            if (UINormalSkillButton* button = hud->getItemButton(kind)) button->setEnabled(false);
        }
    }
    // The round's board follows the guide's steps: it never scrolls.
    if (boardScroll) boardScroll->setScrollEnabled(false);
    // The dark layer starts hidden inside the play layer at z 8; showHand turns it on.
    darkLayer = createDimLayer();
    if (darkLayer && playLayer) {
        darkLayer->setVisible(false);
        playLayer->addChild(darkLayer, kDarkZOrder);
    }
    // The hand is kept only when the overlay layer took it; otherwise hand is null and showHand
    // does nothing.
    hand = createGuideHand();
    if (hand && overlayLayer) {
        overlayLayer->addChild(hand, kHandZOrder);
    } else {
        hand = nullptr;
    }
    // The guided buff mode lasts until finishRound sets it back to none.
    NextGameBuffs::sharedBuffs()->setMode(NextGameBuffs::kModeGuided);
}

void GuidePlayWorld::liftToTop(engine2d::CCNode* node, int zOrder) {
    // A node already in the overlay is left in place, so a second lift does not re-add it.
    if (!node || !overlayLayer || node->getParent() == overlayLayer) return;
    const engine2d::CCScopedHold hold(node);
    // Removed without cleanup, so the node's running actions carry on after the move.
    node->removeFromParentAndCleanup(false);
    overlayLayer->addChild(node, zOrder);
}

void GuidePlayWorld::liftItemButton(Item kind) {
    auto* frame = dynamic_cast<GuideGameFrame*>(hud);
    // Only the tutorial HUD has item menus to lift; with any other frame the step shows no hand.
    if (!frame) return;
    UINormalSkillButton* button = frame->getItemButton(kind);
    if (!button) return;
    button->setEnabled(true);
    // The whole menu moves into the overlay above the dim layer, so the enabled button stands out.
    liftToTop(frame->getItemMenu(kind), kLiftedZOrder);
    engine2d::CCPoint at = centreOf(button);
    // The button's centre is in its menu's space, and adding the menu's position converts it. E.g.
    // a centre of (30, 30) in a menu at (200, 50) gives (230, 80).
    if (engine2d::CCNode* menu = button->getParent()) at = at + menu->getPosition();
    showHand(at, true);
}

void GuidePlayWorld::performGuideStep() {
    GuideStepGroup* group = guide().findCurrentStep();
    if (!group) return;
    for (GuideStep& step : group->steps) {
        // Steps with no count left are skipped.
        if (step.count < 1) continue;
        if (step.kind == kHudElementStep) {
            if (step.target == "timeLabel") {
                if (LabelTTF16Bit* label = hud ? hud->getTimeLabel() : nullptr) liftToTop(label, kLiftedZOrder);
                const float s = gArtworkScale;
                // The offset scales with the artwork; at scale 2 the hand points at kHudTimePoint
                // + (44, -170).
                showHand(kHudTimePoint + engine2d::CCPoint(kTimeHandOffset.x * s, kTimeHandOffset.y * s), true);
                // onTimeLabelShown then hides the hand, returns the label to the HUD and shows the
                // next talk.
                scheduleOnce(static_cast<engine2d::CCScheduleSelector>(&GuidePlayWorld::onTimeLabelShown),
                             kTimeLabelSeconds);
                // The time step shows without the dim layer.
                if (darkLayer) darkLayer->setVisible(false);
            } else if (step.target == "eyeItem") {
                // The eye step returns at once after refilling and redrawing the board, so later
                // steps in the group are not handled on this pass.
                --step.count;
                liftItemButton(kEyeItem);
                refillTargetBoard(0, 0);
                refreshBoardHud(false, 0);
                return;
            } else if (step.target == "clockItem") {
                --step.count;
                liftItemButton(kClockItem);
            } else if (step.target == "cleanItem") {
                --step.count;
                liftItemButton(kBroomItem);
            }
        } else if (pointsAtObjects(step.kind)) {
            // A pointing step with no objects hides the hand and goes on to the next step.
            if (step.objects.empty()) {
                showHand(engine2d::CCPoint(), false);
                continue;
            }
            // Only the step's first object is lifted and pointed at.
            engine2d::CCSprite* sprite = step.objects.front()->sprite;
            if (!sprite) continue;
            // The board never scrolls here, so board points are screen points.
            liftToTop(sprite, kLiftedZOrder);
            showHand(centreOf(sprite), true);
            // A bomb step hides the dim layer; other object steps keep it.
            if (step.target == "bomb" && darkLayer) darkLayer->setVisible(false);
        }
    }
}

void GuidePlayWorld::onTimeLabelShown(float) {
    showHand(engine2d::CCPoint(), false);
    LabelTTF16Bit* label = hud ? hud->getTimeLabel() : nullptr;
    // The label goes back to the HUD at z 2 only when it is not already there.
    if (label && label->getParent() != hud) {
        const engine2d::CCScopedHold hold(label);
        label->removeFromParentAndCleanup(false);
        hud->addChild(label, kTimeLabelZOrder);
    }
    showNextTalk();
}

bool GuidePlayWorld::isPointedObject(PlacedObject* object) {
    // Whether the object belongs to the current step is left to takeObjectFromGuideStep.
    return object && takeObjectFromGuideStep(object, 0);
}

bool GuidePlayWorld::isTapBlocked() {
    // Without a pressed object every tap is blocked. A pointed object hides the hand and goes
    // through. Any other object clears the press and is blocked.
    if (!pressedObject) return true;
    if (isPointedObject(pressedObject)) {
        showHand(engine2d::CCPoint(), false);
        return false;
    }
    pressedObject = nullptr;
    return true;
}

bool GuidePlayWorld::isReleaseBlocked() {
    // Release is blocked only for a press on an object outside the step, and that press is
    // cleared. With no press, a release goes through.
    if (!pressedObject || isPointedObject(pressedObject)) return false;
    pressedObject = nullptr;
    return true;
}

// Board drags do nothing in the tutorial.
void GuidePlayWorld::onScrollTouchMoved(int, int) {}

void GuidePlayWorld::refillTargetBoard(int, int) {
    const GuideStepGroup* group = guide().findCurrentStep();
    if (!group || group->steps.empty()) {
        refreshBoardHud(false, 0);
        return;
    }
    // The loop reads a copy of the group's steps, not the group itself.
    const std::vector<GuideStep> steps = group->steps;
    for (const GuideStep& step : steps) {
        int slot = -1;
        // Takes the first slot whose count is below 1, meaning a spent slot; slot stays -1 when
        // every slot is in use.
        for (int i = 0; i < static_cast<int>(targetSlots.size()); ++i) {
            if (targetSlots[static_cast<std::size_t>(i)].count < 1) {
                slot = i;
                break;
            }
        }
        // The HUD is told the slot, -1 included, before the slot is filled; with no free slot the
        // fill stops there.
        refreshBoardHud(true, slot);
        if (slot < 0) return;
        // Only tagged-object steps take a slot; other kinds leave it free for the next step.
        if (step.kind != kTaggedObjectsStep) continue;
        const auto index = static_cast<std::size_t>(slot);
        targetSlots[index] = TargetSlot{step.target, step.count};
        slotNames[index] = step.target;
        char count[16];
        // The count is written as decimal text, e.g. 3 becomes "3"; 16 chars holds any int.
        std::snprintf(count, sizeof count, "%d", step.count);
        slotCountTexts[index] = count;
        // A step whose target is "0" is the last one filled in this pass.
        if (step.target == "0") break;
    }
    // A final redraw after the slots change.
    refreshBoardHud(false, 0);
}

bool GuidePlayWorld::useEyeItem() {
    // While the round takes no play, the eye does nothing and returns false.
    if (!takesPlay()) return false;
    const GuideStepGroup* group = guide().findCurrentStep();
    if (!group || !boardScroll) return false;
    for (const GuideStep& step : group->steps) {
        if (!pointsAtObjects(step.kind) || step.objects.empty()) continue;
        // An earlier highlight is removed before a new one is made.
        if (eyeHighlight) removeEyeHighlight();
        eyeHighlight = EyePicObjUpEffect::create(this, step.objects.front());
        if (!eyeHighlight) return false;
        // The highlight goes on the board scroll at z 3, in the same space as the objects.
        boardScroll->addChild(eyeHighlight, kEyeZOrder);
        return true;
    }
    // A step that only asks for the eye has nothing to find: using the eye ends it.
    showHand(engine2d::CCPoint(), false);
    advanceWhenStepDone();
    return false;
}

void GuidePlayWorld::finishRound() {
    // The result is shown only while the guide is active; the buff mode is reset either way.
    if (guide().isGuideActive()) {
        PlayerRecordManager::reportAchievement("grp.playTutoral");
        // The result takes every child of the world, the hand and the dark layer with them.
        hand = nullptr;
        darkLayer = nullptr;
        // Full marks: a story win of three stars that pays nothing.
        PendingResult result;
        result.kind = kStoryResult;
        result.won = true;
        result.extra = 2;
        // The result carries a story win with extra set to 2.
        gotoResult(result);
    }
    NextGameBuffs::sharedBuffs()->setMode(NextGameBuffs::kModeNone);
}

}  // namespace Brivel
