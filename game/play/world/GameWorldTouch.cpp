// Touches on the board: taps told from drags, matching against the three target slots, removal
// of found objects, the target board's refills and their flights, and the stage check.

#include "game/play/world/GameWorld.h"

#include "engine/base/CCLog.h"
#include "engine/core/CCCallFunc.h"
#include "engine/core/CCDelayTime.h"
#include "engine/core/CCScaleTo.h"
#include "engine/core/CCSequence.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/GuideStep.h"
#include "game/foundation/GuideStepManager.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/ObjectInfo.h"
#include "game/foundation/ObjectLibrary.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/RandomHelpers.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/StringFormat.h"
#include "game/play/bosses/CCBossEffect.h"
#include "game/play/effects/ObjBoardFlyEffect.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/items/EyePicObjDownEffect.h"
#include "game/play/items/EyePicObjUpEffect.h"
#include "game/play/world/PlacedObject.h"
#include "game/play/world/PlayGuide.h"
#include "game/play/world/PlayfieldHelpers.h"
#include "game/ui/CCScrollLayer.h"
#include "game/ui/TalkFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Brivel {

namespace {

constexpr SoundId kSoundBoardFlight = 500;
constexpr SoundId kSoundEmptyTap = 502;
constexpr int kDragDistance = 11;  // total finger travel from which a touch is a drag
constexpr int kShakeStep = 5;      // a scroll step that shakes every object
// Each empty tap runs this many scale pulses of the find sprite: startRipplePulse counts one per
// pulse and onRipplePulseDone starts another until the count reaches it, then hides the sprite.
constexpr int kRipplePulses = 2;

// An object matches a slot by either of its tag sets, while tagCounts (filled in restoreObject)
// and isTargetObject look only at firstTags, so an object can count for a slot through a second
// tag without being counted as carrying it.
bool carriesTag(const ObjectInfo& record, const std::string& tag) {
    return record.firstTags.count(tag) != 0 || record.secondTags.count(tag) != 0;
}

}  // namespace

// While the talk frame shows during play or after the end (outside the versus and HUD-only modes),
// every touch is swallowed and only its beginning advances the talk, so one tap shows one line.
// The touch handlers use boardScroll without checking it, relying on this guard having required
// it.
bool GameWorld::passesTouchGuard(bool began) {
    if ((roundState == kRoundPlaying || roundState == kRoundEnded) && playMode != kVersusMode &&
        playMode != kHudOnlyMode && talkFrame != nullptr && talkFrame->isVisible()) {
        if (began) talkFrame->showNextLine();
        return false;
    }
    return takesPlay() && isTouchEnabled() && boardScroll != nullptr;
}

// Screen x becomes board x by taking off the scroll offset; y is used as is, since the board only
// scrolls sideways.
void GameWorld::onScrollTouchBegan(int x, int y) {
    if (!passesTouchGuard(true)) return;
    const float bx = static_cast<float>(x) - boardScroll->getPosition().x;
    const float by = static_cast<float>(y);
    // A boss that takes the touch leaves the drag state untouched, so its end is also offered to
    // the boss first.
    if (themeBoss != nullptr && themeBoss->handleTouchBegan(engine2d::CCPoint(bx, by))) return;

    dragDistance = 0;
    touchDown = true;
    lastTouchX = static_cast<int>(bx);
    const engine2d::CCPoint point(static_cast<float>(lastTouchX), by);
    // A touch that begins while another object is still pressed only restarts drag tracking; the
    // earlier press stays the one judged at touch end.
    if (pressedObject != nullptr) return;
    pressedObject = hitTestObjects(point);
    if (pressedObject != nullptr && lockedObjects.count(pressedObject) != 0) {
        pressedObject = nullptr;
        return;
    }
    // When taps are blocked the hit object stays pressed without its press look and still reaches
    // the release checks at touch end.
    if (isTapBlocked()) return;
    if (pressedObject != nullptr) {
        pressedObject->press();
    } else {
        SoundManager::sharedSoundManager()->playEffect(kSoundEmptyTap);
        playEmptyTapRipple(point);
    }
}

// Finger travel is summed as absolute steps, so moving back and forth still adds up toward
// kDragDistance. Shaking every object depends on the damped, speed-scaled step: at an edge a step
// of 12 halves to 6, and with a factor of 1 that is at least kShakeStep, so everything shakes.
void GameWorld::onScrollTouchMoved(int x, int) {
    if (!passesTouchGuard(false) || !touchDown) return;
    const int bx = static_cast<int>(static_cast<float>(x) - boardScroll->getPosition().x);
    const int step = lastTouchX - bx;
    dragDistance += std::abs(step);
    const int damped = dampScrollDelta(step);
    const float factor = getScrollSpeedFactor();
    lastTouchX = bx;
    if (std::abs(static_cast<int>(static_cast<float>(damped) * factor)) >= kShakeStep) shakeAllObjects();
}

// Ending a touch clears the press and drag tally before any outcome runs, so whatever the outcome
// removes cannot be read again by the next touch.
void GameWorld::onScrollTouchEnded(int x, int y) {
    if (!passesTouchGuard(false)) return;
    const float bx = static_cast<float>(x) - boardScroll->getPosition().x;
    const float by = static_cast<float>(y);
    if (themeBoss != nullptr && themeBoss->handleTouchEnded(engine2d::CCPoint(bx, by))) return;

    touchDown = false;
    lastTouchX = static_cast<int>(bx);
    const int moves = dragDistance;
    dragDistance = 0;
    PlacedObject* object = pressedObject;
    pressedObject = nullptr;
    // A drag is judged on total travel, not on where the finger ends: 6 points right then 6 back
    // is 12, so the touch is a drag and no object is tapped.
    if (moves >= kDragDistance) {
        if (object != nullptr) object->release();
        playEmptyTapRipple(engine2d::CCPoint(static_cast<float>(lastTouchX), by));
        return;
    }
    // A tap on empty board already played its sound and ripple when it began.
    if (object == nullptr) return;
    if (isReleaseBlocked()) {
        // A blocked release leaves no object pressed, so the next tap is taken.
        object->release();
        return;
    }
    // Each outcome may remove the object: nothing reads it afterwards.
    if (object->record->kind != ObjectInfo::kOrdinary) {
        object->onSpecialTap();
    } else if (matchTarget(object)) {
        object->onCorrectTap();
    } else {
        // wrongTaps is the count a saved round keeps; countWrongTap keeps wrongTapCount, a
        // separate counter.
        wrongTaps += 1;
        object->onWrongTap();
    }
}

// Both blocking hooks return false here, so taps and releases always go through.
bool GameWorld::isTapBlocked() { return false; }

bool GameWorld::isReleaseBlocked() { return false; }

void GameWorld::countWrongTap() { wrongTapCount += 1; }

// The board's x is above 0 when it is pulled past its left edge, and below viewWidth - fieldWidth
// when pulled past its right edge. A step that pulls it further out is halved by integer division,
// which truncates toward zero: -7 becomes -3.
int GameWorld::dampScrollDelta(int step) const {
    if (boardScroll == nullptr) return step;
    const float position = boardScroll->getPosition().x;
    const float limit = viewSize().width - fieldSize.width;
    if (position > 0.0f && step <= 0) return step / 2;
    if (position < limit && step >= 0) return step / 2;
    return step;
}

// Objects already shaking keep their motion. The others shake in a random direction over the full
// circle (0 to 2π radians), with strength 8 to 10 and no delay.
void GameWorld::shakeAllObjects() {
    for (PlacedObject* object : placedObjects) {
        if (object->shaking) continue;
        object->shake(directionFromAngle(randomFloat(0.0f, 6.283185f)), randomFloat(8.0f, 10.0f), 0.0f);
    }
}

// The first object hitTestPlacedObject accepts, in the order placedObjects yields them, is the one
// pressed.
PlacedObject* GameWorld::hitTestObjects(const engine2d::CCPoint& point) {
    for (PlacedObject* object : placedObjects) {
        if (hitTestPlacedObject(object, point)) return object;
    }
    return nullptr;
}

// A tap while a ripple runs only moves it: the pulse count is not reset, so the ripple is not made
// longer, but the shake around the point happens every time.
void GameWorld::playEmptyTapRipple(const engine2d::CCPoint& point) {
    ripplePoint = point;
    if (findSprite != nullptr) findSprite->setPosition(point);
    if (!rippleRunning) {
        ripplePulses = 0;
        startRipplePulse();
    }
    shakeAround(point);
}

// Each pulse grows the sprite from half size to full over 0.4 s, then calls onRipplePulseDone.
void GameWorld::startRipplePulse() {
    if (findSprite == nullptr) return;
    findSprite->setVisible(true);
    findSprite->setPosition(ripplePoint);
    findSprite->setScale(0.5f);
    findSprite->runAction(engine2d::CCSequence::createWithTwoActions(
        engine2d::CCScaleTo::create(0.4f, 1.0f),
        engine2d::CCCallFunc::create(this, engine2d::callFuncSelector(&GameWorld::onRipplePulseDone))));
    ripplePulses += 1;
    rippleRunning = true;
}

void GameWorld::onRipplePulseDone() {
    if (ripplePulses < kRipplePulses) {
        startRipplePulse();
        return;
    }
    ripplePulses = 0;
    rippleRunning = false;
    if (findSprite != nullptr) findSprite->setVisible(false);
}

// Strength rises from 0 at the point to 10 at half a cell, then falls to 0 at a quarter of the
// playfield width. With a cell of 80 and a width of 1000, inner is 40 and outer is 250: at
// distance 20 the strength is 5, and at 145 it is 10·105/210 = 5, starting 1.45 s later. Objects
// exactly on the point are skipped to avoid dividing by zero.
void GameWorld::shakeAround(const engine2d::CCPoint& point) {
    const float inner = static_cast<float>(cellSize) * 0.5f;
    const float outer = gPlayfieldSize.width * 0.25f;
    for (PlacedObject* object : placedObjects) {
        if (object->sprite == nullptr) continue;
        const engine2d::CCPoint offset = object->sprite->getPosition() - point;
        const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y);
        if (distance <= 0.0f) continue;
        float strength = 0.0f;
        if (distance <= inner) {
            strength = distance * 10.0f / inner;
        } else if (distance <= outer && outer > inner) {
            strength = 10.0f * (outer - distance) / (outer - inner);
        }
        if (strength > 0.0f) object->shake(offset * (1.0f / distance), strength, distance / 100.0f);
    }
}

// Language 1 shows the raw tag and language 2 the locale table's text. Any other language, or no
// profile, uses the library captions: caption2 for a count of exactly 1, caption3 otherwise,
// including 0.
std::string GameWorld::displayName(const std::string& tag, int count) const {
    const PlayerRecord* profile = PlayerRecord::sharedPlayerRecord();
    const int language = profile != nullptr ? profile->languageIndex : 0;
    if (language == 1) return tag;
    if (language == 2) return LocaleTable::sharedLocaleTable()->localize(tag);
    const ObjectLibrary* library = ObjectLibrary::sharedLibrary();
    if (library == nullptr) return tag;
    const LcEntry& entry = library->findLcEntry(tag);
    return count == 1 ? entry.caption2 : entry.caption3;
}

// New targets are only picked from tags that pass this check (see pickNewTargetTag), so a slot
// filled by refillNormal always has a library caption to show.
bool GameWorld::hasCompleteCaptions(const std::string& tag) const {
    const ObjectLibrary* library = ObjectLibrary::sharedLibrary();
    if (library == nullptr) return false;
    const LcEntry& entry = library->findLcEntry(tag);
    return !entry.caption1.empty() && !entry.caption2.empty() && !entry.caption3.empty();
}

// One tap takes one off every open slot whose tag the object carries, so it can count for two
// targets at once. With slots {cup 2, red 1}, a red cup leaves cup at 1 and red at 0, so completed
// is 1 and the call returns true. Completions go to targetsCompletedNow and are only added to
// targetsFound when the object is removed.
bool GameWorld::matchTarget(PlacedObject* object) {
    const PlayerRecord* profile = PlayerRecord::sharedPlayerRecord();
    const int language = profile != nullptr ? profile->languageIndex : 0;
    int completed = 0;
    bool counted = false;
    for (std::size_t i = 0; i < targetSlots.size(); ++i) {
        TargetSlot& slot = targetSlots[i];
        if (slot.count <= 0 || !carriesTag(*object->record, slot.tag)) continue;
        slot.count -= 1;
        counted = true;
        // When two slots share a tag, the texts are written to the first slot with that tag.
        std::size_t first = i;
        for (std::size_t j = 0; j < i; ++j) {
            if (targetSlots[j].tag == slot.tag) {
                first = j;
                break;
            }
        }
        slotCountTexts[first] = std::to_string(slot.count);
        // In language 0 the name turns singular once exactly one object is left to find.
        if (slot.count == 1 && language == 0) {
            if (const ObjectLibrary* library = ObjectLibrary::sharedLibrary()) {
                slotNames[first] = library->findLcEntry(slot.tag).caption2;
            }
        }
        refreshBoardHud(false, 0);
        if (slot.count > 0) {
            if (hud != nullptr) hud->bounceTargetSlot(static_cast<int>(i));
        } else {
            completed += 1;
        }
    }
    targetsCompletedNow += completed;
    return counted;
}

// The object is unhooked everywhere before it is deleted: the eye highlight, the guide steps, tag
// counts, its sprite, placedObjects, every grid cell it spans, and pressedObject. A tag whose
// count drops below 1 is erased, so pickNewTargetTag never picks a tag no object carries.
void GameWorld::removeObject(PlacedObject* object) {
    if (object == nullptr || !holdsObject(object)) return;
    if (eyeHighlight != nullptr) removeEyeHighlight();
    if (playMode == kGuidedMode) {
        if (guideActive()) {
            takeObjectFromGuideStep(object, 1);
        } else {
            countGuideTargetFound(object);
        }
    }
    forgetGuideObject(object);
    for (const std::string& tag : object->record->firstTags) {
        auto entry = tagCounts.find(tag);
        if (entry == tagCounts.end()) continue;
        if (--entry->second < 1) tagCounts.erase(entry);
    }
    // The tutorial may have lifted the sprite off the board: it goes wherever it is.
    if (object->sprite != nullptr) object->sprite->removeFromParentAndCleanup(true);
    placedObjects.erase(object);
    for (PlacedObject*& entry : cellGrid) {
        if (entry == object) entry = nullptr;
    }
    if (pressedObject == object) pressedObject = nullptr;
    // These are copied because the refill needs them after the delete.
    const ObjectInfo* record = object->record;
    const int cell = object->cell;
    const int width = object->widthCells;
    const int height = object->heightCells;
    delete object;

    // Cells are refilled even when play no longer counts; only the crediting below is skipped.
    refillCells(record, cell, width, height);

    // What a find completes counts only while the round counts play: not once its clock has run
    // out, it has ended or it was left.
    if (!countsPlay()) return;
    // In guided mode the guide decides the progress, and targetsCompletedNow is left for
    // checkRoundProgress to clear rather than being added here.
    if (playMode == kGuidedMode) {
        if (checkGuideTargets()) {
            const bool talked = showNextTalk();
            if (GuideStepManager::sharedGuideStepManager()->isFinished()) {
                endRound(true);
                return;
            }
            refreshBoardHud(false, 0);
            checkRoundProgress();
            if (!talked) continueAfterTalk();
        } else if (guideActive()) {
            performGuideStep();
        }
        return;
    }
    if (targetsCompletedNow > 0) {
        targetsFound += targetsCompletedNow;
        progressChanged = true;
        checkRoundProgress();
    }
}

// removeObject calls this before deleting, so no step's object list keeps a pointer to the freed
// object.
void GameWorld::forgetGuideObject(PlacedObject* object) {
    // The manager hands the groups out read-only; the round keeps their object lists.
    for (const GuideStepGroup& selected : GuideStepManager::sharedGuideStepManager()->getSelectedSteps()) {
        for (GuideStep& step : const_cast<GuideStepGroup&>(selected).steps) {
            step.objects.erase(std::remove(step.objects.begin(), step.objects.end(), object), step.objects.end());
        }
    }
}

// The down effect is taken off first, while the highlight that holds it is still alive.
void GameWorld::removeEyeHighlight() {
    if (eyeHighlight == nullptr) return;
    if (EyePicObjDownEffect* down = eyeHighlight->getDownEffect()) down->removeFromParentAndCleanup(true);
    eyeHighlight->removeFromParentAndCleanup(true);
    eyeHighlight = nullptr;
}

// targetsCompletedNow is cleared because callers have already added it to targetsFound. Slots
// still open that could cover the rest of the goal mean no refill. Otherwise, with a goal of 10, 6
// found and none open, the count is min(4, a draw from 1 to 3); if that is 2 or more it becomes 1
// with a 66% chance and 2 otherwise. Only these stage refills owe a bonus, paid by onStageBonusDue
// one second later.
void GameWorld::checkRoundProgress() {
    targetsCompletedNow = 0;
    const int open = static_cast<int>(
        std::count_if(targetSlots.begin(), targetSlots.end(), [](const TargetSlot& slot) { return slot.count > 0; }));
    if (targetsFound >= targetGoal) {
        endRound(true);
        return;
    }
    if (targetsFound + open >= targetGoal) return;
    if (playMode == kEndlessMode || playMode == kVersusMode) {
        refillTargetBoard(0, 1);
        return;
    }
    int targets = std::min(targetGoal - targetsFound - open, randomInt(1, 3 - open));
    if (targets >= 2) targets = percentChance(66) ? 1 : 2;
    refillTargetBoard(0, targets);
    ++stageBonusesOwed;
    runAction(engine2d::CCSequence::createWithTwoActions(
        engine2d::CCDelayTime::create(1.0f),
        engine2d::CCCallFunc::create(this, engine2d::callFuncSelector(&GameWorld::onStageBonusDue))));
}

int GameWorld::firstEmptySlot() const {
    for (std::size_t i = 0; i < targetSlots.size(); ++i) {
        if (targetSlots[i].count <= 0) return static_cast<int>(i);
    }
    return -1;
}

// The first argument is ignored. A current guide group fills the board outside endless mode, and
// the coin level gets no new targets without one.
void GameWorld::refillTargetBoard(int, int targets) {
    GuideStepGroup* group = GuideStepManager::sharedGuideStepManager()->findCurrentStep();
    if (group == nullptr && playMode == kCoinLevelMode) return;
    if (group != nullptr && playMode != kEndlessMode) {
        refillFromGuide(*group);
        return;
    }
    refillNormal(targets);
}

// Callers must make sure tagCounts is not empty. The walk starts at a random tag and wraps around
// once, so every tag is tried, and it returns an empty string when none is both off every slot and
// fully captioned.
std::string GameWorld::pickNewTargetTag() const {
    const int tags = static_cast<int>(tagCounts.size());
    auto entry = tagCounts.begin();
    std::advance(entry, randomInt(0, tags - 1));
    // One round of the tags from a random one: a tag on no slot and with all its captions.
    for (int walked = 0; walked < tags; ++walked) {
        const std::string& tag = entry->first;
        const bool onSlot = std::any_of(targetSlots.begin(), targetSlots.end(),
                                        [&](const TargetSlot& slot) { return slot.tag == tag; });
        if (!onSlot && hasCompleteCaptions(tag)) return tag;
        if (++entry == tagCounts.end()) entry = tagCounts.begin();
    }
    return std::string();
}

// Each pass fills the first empty slot, blanking it on the HUD while it is chosen. Once the first
// board has been shown, every pass adds a flight that carries all the targets picked so far in
// this call. The very first board gets no flight and is shown at once. An empty tag set returns
// before that, leaving firstBoardShown unset.
void GameWorld::refillNormal(int targets) {
    std::string flightText;
    std::vector<std::string> texts;
    for (int i = 0; i < targets; ++i) {
        if (i > 0) flightText += "\n";
        if (tagCounts.empty()) {
            engine2d::ccLog(engine2d::LogLevel::Debug, "world", "Empty tags!");
            return;
        }
        const int slot = firstEmptySlot();
        refreshBoardHud(true, slot);
        if (slot < 0) break;
        const std::string tag = pickNewTargetTag();
        if (tag.empty()) {
            engine2d::ccLog(engine2d::LogLevel::Debug, "world", "no usable target tag left");
            refreshBoardHud(false, 0);
            break;
        }
        const int count = playMode == kVersusMode ? 1 : drawTargetCount(tagCounts[tag]);
        TargetSlot& target = targetSlots[static_cast<std::size_t>(slot)];
        target.tag = tag;
        target.count = count;
        slotNames[static_cast<std::size_t>(slot)] = displayName(tag, count);
        slotCountTexts[static_cast<std::size_t>(slot)] = std::to_string(count);
        const std::string text = formatString("%s x %d", slotNames[static_cast<std::size_t>(slot)], count);
        texts.push_back(text);
        flightText += text;
        if (firstBoardShown) addBoardFlight(flightText, texts, true);
    }
    if (!firstBoardShown) {
        firstBoardShown = true;
        refreshBoardHud(false, 0);
    }
}

// A guide step's count is capped at the number of objects carrying its tag. A tag no object
// carries is replaced by the first tag in tagCounts, with that tag's full count. Guided slots show
// the raw tag, and their single flight waits for playFirstBoardFlight; an early return adds no
// flight at all.
void GameWorld::refillFromGuide(GuideStepGroup& group) {
    std::string flightText;
    std::vector<std::string> texts;
    for (const GuideStep& step : group.steps) {
        const int slot = firstEmptySlot();
        refreshBoardHud(true, slot);
        // A HUD element's step, or a step "0", marks the end of the guide's targets.
        if (slot < 0 || step.kind < kTaggedObjectsStep || step.target == "0") return;
        std::string tag = step.target;
        int count = step.count;
        const auto entry = tagCounts.find(tag);
        if (entry != tagCounts.end() && entry->second != 0) {
            count = std::min(count, entry->second);
        } else if (!tagCounts.empty()) {
            tag = tagCounts.begin()->first;
            count = tagCounts.begin()->second;
        } else {
            return;
        }
        targetSlots[static_cast<std::size_t>(slot)] = TargetSlot{tag, count};
        slotNames[static_cast<std::size_t>(slot)] = tag;
        slotCountTexts[static_cast<std::size_t>(slot)] = std::to_string(count);
        const std::string text = formatString("%s x %d", tag, count);
        texts.push_back(text);
        flightText += text;
    }
    addBoardFlight(flightText, texts, false);
    firstBoardShown = true;
}

// Flights start from the left middle of the view and queue in pendingFlights. Without an effect
// layer the HUD is refreshed at once, since no flight will land to refresh it.
void GameWorld::addBoardFlight(const std::string& text, const std::vector<std::string>& texts, bool start) {
    ObjBoardFlyEffect* flight =
        effectLayer != nullptr ? ObjBoardFlyEffect::create(engine2d::CCPoint(0.0f, viewSize().height * 0.5f), text, 0)
                               : nullptr;
    if (flight == nullptr) {
        // No flight to wait for: the board shows its new targets at once.
        refreshBoardHud(false, 0);
        return;
    }
    flight->setTexts(texts);
    flight->delegate = this;
    pendingFlights.addObject(flight);
    effectLayer->addChild(flight);
    if (start) flight->play();
}

void GameWorld::onEffectFinished(const std::string& name) {
    if (name == "ObjBoardFlyEffectEnd") finishBoardFlight();
}

// The HUD takes its new texts when a flight lands and the front of the queue is removed, so
// flights are assumed to land in the order they were queued.
void GameWorld::finishBoardFlight() {
    if (pendingFlights.count() == 0) return;
    refreshBoardHud(false, 0);
    pendingFlights.removeObjectAtIndex(0);
}

void GameWorld::playFirstBoardFlight() {
    if (pendingFlights.count() == 0) return;
    SoundManager::sharedSoundManager()->playEffect(kSoundBoardFlight);
    engine2d::ccLog(engine2d::LogLevel::Debug, "world", "play fly obj");
    static_cast<ObjBoardFlyEffect*>(pendingFlights.objectAtIndex(0))->play();
}

// A slot index out of range is ignored. A count below 1 keeps the slot's old name and count texts.
void GameWorld::setTargetSlot(int slot, const std::string& tag, int count) {
    if (slot < 0 || slot >= static_cast<int>(targetSlots.size())) return;
    const auto index = static_cast<std::size_t>(slot);
    targetSlots[index] = TargetSlot{tag, count};
    if (count >= 1) {
        slotNames[index] = displayName(tag, count);
        slotCountTexts[index] = std::to_string(count);
    }
}

// Blanking changes only the copies handed to the HUD; the stored slot texts stay as they are.
void GameWorld::refreshBoardHud(bool blank, int slot) {
    std::vector<std::string> counts(slotCountTexts.begin(), slotCountTexts.end());
    std::vector<std::string> names(slotNames.begin(), slotNames.end());
    if (blank && slot >= 0 && slot < 3) {
        counts[static_cast<std::size_t>(slot)].clear();
        names[static_cast<std::size_t>(slot)].clear();
    }
    if (hud != nullptr) hud->setTargetTexts(counts, names);
}

// Unlike carriesTag, only first tags are checked here.
bool GameWorld::isTargetObject(PlacedObject* object) const {
    return std::any_of(targetSlots.begin(), targetSlots.end(), [&](const TargetSlot& slot) {
        return slot.count > 0 && object->record->firstTags.count(slot.tag) != 0;
    });
}

// In board coordinates the view starts at minus the scroll offset. A target whose position lies in
// view is returned first; otherwise the last target met is returned, or null when no object is a
// target.
PlacedObject* GameWorld::findTargetObject() const {
    const float scroll = boardScroll != nullptr ? boardScroll->getPosition().x : 0.0f;
    const engine2d::CCSize view = viewSize();
    const engine2d::CCRect screen(-scroll, 0.0f, view.width, view.height);
    PlacedObject* last = nullptr;
    for (PlacedObject* object : placedObjects) {
        if (!isTargetObject(object)) continue;
        const engine2d::CCPoint at = object->sprite != nullptr ? object->sprite->getPosition() : object->home;
        if (screen.containsPoint(at)) return object;
        last = object;
    }
    return last;
}

}  // namespace Brivel
