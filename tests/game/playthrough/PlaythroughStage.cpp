/*
 * Drives the game the way a player's fingers would, through taps, drags and typed text, and reads
 * back what the screens show. A chain runs in order: firstStart, then enterMapFromSelect, then
 * waitForRound, then playToResult, and finally countToTheEnd on the result. The helpers locate the
 * live round through GameWorld::currentWorld() and the result through ResultLayer::sCurrent, not
 * by keeping pointers of their own. Every wait advances the game by a bounded number of game
 * seconds with run or runUntil. The ASSERT macros end a helper early, so its caller has to check
 * for fatal failures.
 */
#include "tests/game/playthrough/PlaythroughStage.h"

#include "engine/base/CCArray.h"
#include "engine/extension/gui/UILayer.h"
#include "engine/extension/gui/UIRootWidget.h"
#include "engine/extension/gui/UIWidget.h"
#include "engine/graphics/CCLabelTTF.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/GuideStep.h"
#include "game/foundation/GuideStepManager.h"
#include "game/foundation/LevelInfo.h"
#include "game/foundation/LevelTable.h"
#include "game/foundation/ObjectInfo.h"
#include "game/play/entry/DoubleGameState.h"
#include "game/play/guide/GuidePlayWorld.h"
#include "game/play/hud/BVMenu.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/hud/UINormalSkillButton.h"
#include "game/play/loading/GameLoadingLayer.h"
#include "game/play/world/GameWorld.h"
#include "game/play/versus/DoublePlayWorld.h"
#include "game/play/world/PlacedObject.h"
#include "game/screens/menu/CharacterSelectLayer.h"
#include "game/screens/menu/MainMenuState.h"
#include "game/screens/prompts/PromptTags.h"
#include "game/screens/result/MutiResultUI.h"
#include "game/screens/result/ResultLayer.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/TalkFrame.h"
#include "game/ui/UIAdjustLabelAltasHelper.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace engine2d;
using Brivel::GameWorld;
using Brivel::kCoinLevelMode;
using Brivel::kRoundPlaying;
using Brivel::PlacedObject;
using Brivel::ResultLayer;
using roadtest::localized;

namespace playthrough {

namespace {

// Searches depth-first in pre-order, counting the node itself, and returns the first match or
// null. A null node returns null. Children are cast without a check, so every child must be a
// CCNode.
CCNode* findBelow(CCNode* node, const std::function<bool(CCNode*)>& match) {
    if (node == nullptr) return nullptr;
    if (match(node)) return node;
    if (CCArray* children = node->getChildren()) {
        for (CCObject* child : *children) {
            if (CCNode* found = findBelow(static_cast<CCNode*>(child), match)) return found;
        }
    }
    return nullptr;
}

}  // namespace

// Copies the record's totals. The items array is filled in the order eye, clock, broom, bomb,
// reborn.
Holdings Holdings::of(const Brivel::PlayerRecord& record) {
    Holdings held;
    held.coins = record.coins;
    held.exp = record.exp;
    held.level = record.level;
    held.items = {record.eyeItems, record.clockItems, record.broomItems, record.bombItems, record.rebornItems};
    held.crowns = record.crowns;
    return held;
}

// Counts eye, clock and reborn as 2 and bomb and broom as 1. For example, 1 eye, 2 bombs and 1
// broom give 2*1 + 2 + 1 = 5.
int itemHalfUnits(const Brivel::PlayerRecord& record) {
    return 2 * (record.eyeItems + record.clockItems + record.rebornItems) + record.bombItems + record.broomItems;
}

PlaythroughStage::PlaythroughStage() { options = {"--online-MissionShowPercent=0", "--online-Gambling=1"}; }

// Each ASSERT returns from this helper on failure, so the taps after a failed check never happen.
void PlaythroughStage::firstStart(const std::string& name, bool takeTutorial) {
    ASSERT_TRUE(onMainMenu());
    tap(findText(localized("Story Game")));
    run(0.2);
    ASSERT_EQ(runningScene()->getTag(), Brivel::CharacterSelectLayer::kSceneTag);
    auto* layer = static_cast<Brivel::CharacterSelectLayer*>(
        findNode([](CCNode* node) { return dynamic_cast<Brivel::CharacterSelectLayer*>(node) != nullptr; }));
    ASSERT_NE(layer, nullptr);
    // Index 1 is the second portrait.
    tap(layer->portraits[1]);
    run(0.3);
    tap(layer->nameBox);
    typeText(name);
    tapOnNothing(Corner::kTopLeft);  // the keyboard closes
    run(0.3);
    tap(findText(localized("Confirm")));
    run(0.5);
    // Confirm must have moved on to big-level select before the tutorial prompt is read.
    ASSERT_NE(select(), nullptr) << "character select leads to big-level select";
    ASSERT_NE(topPrompt(), nullptr) << "a new player is asked about the tutorial";
    ASSERT_EQ(topPrompt()->tag, Brivel::kPromptTagEnterTutorial);
    tap(findText(localized(takeTutorial ? "Confirm" : "Cancel")));
    run(0.5);
}

// The saved-progress prompt appears only when a kept round is waiting. Without one, the centre
// card goes straight to the map.
void PlaythroughStage::enterMapFromSelect() {
    ASSERT_NE(select(), nullptr);
    tapCentreCard();
    run(0.3);
    if (topPrompt() != nullptr && topPrompt()->tag == Brivel::kPromptTagSavedProgress) {
        tap(findText(localized("Load  & Continue")));
        run(0.5);
    }
    ASSERT_TRUE(map() != nullptr || GameWorld::currentWorld() != nullptr)
        << "the centre card opens the level map, or the saved round at once";
}

// Returns null when no round reached kRoundPlaying within `limit` game seconds. The failure is
// only an EXPECT, so the caller must check the result.
GameWorld* PlaythroughStage::waitForRound(double limit) {
    // The map's jump button skips the walk; a talk on the way takes a tap per line.
    if (map() != nullptr && map()->jumpButton != nullptr && isShown(map()->jumpButton->getValidNode())) {
        tap(map()->jumpButton->getValidNode());
    }
    // Polled every frame. The predicate clears one talk or board per frame and reports success
    // only once the running world is playing.
    const bool started = runUntil(
        [&] {
            if (map() != nullptr && map()->talkFrame != nullptr && map()->talkFrame->isVisible()) tap(map()->talkFrame->box);
            GameWorld* world = GameWorld::currentWorld();
            if (world == nullptr || !world->isRunning()) return false;
            if (world->loadingLayer != nullptr && world->loadingLayer->isAcceptingTaps()) tapAnywhere();
            if (world->talkFrame != nullptr && isShown(world->talkFrame)) tapAnywhere();
            return world->roundState == kRoundPlaying;
        },
        limit);
    EXPECT_TRUE(started) << "no round began playing within " << limit << " s";
    return started ? GameWorld::currentWorld() : nullptr;
}

// Keeps a 10-unit margin on each edge. With a width of 960, x must lie strictly between 10 and
// 950.
bool PlaythroughStage::onScreen(const CCPoint& point) const {
    return point.x > 10 && point.x < designSize().width - 10 && point.y > 10 && point.y < designSize().height - 10;
}

// Makes six moves at 1/6, 2/6 … 6/6 of the way, so the last move lands on `to` before the finger
// lifts. From x=100 to x=400, the moves are at 150, 200, … 400.
void PlaythroughStage::drag(const CCPoint& from, const CCPoint& to) {
    down(from);
    for (int step = 1; step <= 6; ++step) move(from + (to - from) * (step / 6.0f));
    up(to);
}

// Returns false only when the board has no target. True means an action happened: a tap, or a drag
// after which the round ended or the target left. After four drags the tap is made even if the
// target is still off screen.
bool PlaythroughStage::tapTarget(GameWorld* world) {
    PlacedObject* target = world->findTargetObject();
    if (target == nullptr || target->sprite == nullptr) return false;
    CCPoint at = centreOf(target->sprite);
    // The strip is wider than the screen: the finger brings the target nearer first.
    for (int guard = 0; guard < 4 && !onScreen(at); ++guard) {
        // Each drag is at most 300 units. A target at x=1200 with the centre at 480 gives -720,
        // which is clamped to -300.
        const float dx = std::clamp(centre().x - at.x, -300.0f, 300.0f);
        drag(centre(), centre() + CCPoint(dx, 0));
        run(0.3);
        if (GameWorld::currentWorld() != world || world->roundState != kRoundPlaying) return true;
        // The drag may have let the target go (a boss, a refill): the caller looks again.
        if (!world->holdsObject(target) || target->sprite == nullptr) return true;
        at = centreOf(target->sprite);
    }
    tap(at);
    return true;
}

// Takes objects in placedObjects order. It skips targets unless targetsToo is set, skips objects
// off screen, and skips objects the hit test at the sprite's position does not return, because
// another object covers them. Only the first that passes is tapped.
bool PlaythroughStage::tapObjectOfKind(GameWorld* world, int kind, bool targetsToo) {
    for (PlacedObject* object : world->placedObjects) {
        if (object->sprite == nullptr || object->record->kind != kind) continue;
        if (!targetsToo && world->isTargetObject(object)) continue;
        const CCPoint at = centreOf(object->sprite);
        if (!onScreen(at) || world->hitTestObjects(object->sprite->getPosition()) != object) continue;
        tap(at);
        return true;
    }
    return false;
}

ResultLayer* PlaythroughStage::playToResult(int targets, double limit) {
    int tapped = 0;
    // Works in slices of 0.2 game seconds. A limit of 240 gives 1200 slices, each with at most one
    // action followed by up to 0.2 s of running.
    for (int guard = static_cast<int>(limit / 0.2); guard > 0 && ResultLayer::sCurrent == nullptr; --guard) {
        GameWorld* world = GameWorld::currentWorld();
        if (world != nullptr && world->isRunning()) {
            if (world->talkFrame != nullptr && isShown(world->talkFrame)) {
                tapAnywhere();
            } else if (world->roundState == kRoundPlaying) {
                // A coin level taps coins, targets included, whatever `targets` says.
                if (world->playMode == kCoinLevelMode) {
                    tapObjectOfKind(world, Brivel::ObjectInfo::kCoin, true);
                } else if (targets < 0 || tapped < targets) {
                    // Only a tapTarget that returns true counts toward `targets`.
                    if (tapTarget(world)) ++tapped;
                } else {
                    // Once the requested targets are tapped, only non-target ordinary objects are
                    // tapped.
                    tapObjectOfKind(world, Brivel::ObjectInfo::kOrdinary, false);
                }
            }
        }
        runUntil([] { return ResultLayer::sCurrent != nullptr; }, 0.2);
    }
    EXPECT_NE(ResultLayer::sCurrent, nullptr) << "the round reached no result within " << limit << " s";
    // Null when no result came in time.
    return ResultLayer::sCurrent;
}

namespace {

// The object the tutorial's current step points at, or null.
PlacedObject* pointedByTheGuide() {
    // Takes the first step of the current group whose kind points at objects and that holds any,
    // and returns that step's first object.
    Brivel::GuideStepGroup* group = Brivel::GuideStepManager::sharedGuideStepManager()->findCurrentStep();
    if (group == nullptr) return nullptr;
    for (const Brivel::GuideStep& step : group->steps) {
        if (Brivel::pointsAtObjects(step.kind) && !step.objects.empty()) return step.objects.front();
    }
    return nullptr;
}

}  // namespace

// Makes one action per call, in priority order: a shown talk, then the loading board while the
// round is not playing, then a wait while the hand is hidden, then the pointed object, and finally
// the eye item. The caller calls it in a loop.
void PlaythroughStage::stepTheTutorial(Brivel::GuidePlayWorld* tutorial) {
    if (tutorial != nullptr && tutorial->talkFrame != nullptr && isShown(tutorial->talkFrame)) {
        tapAnywhere();
        run(0.15);
    } else if (tutorial == nullptr || tutorial->roundState != kRoundPlaying) {
        if (tutorial != nullptr && tutorial->loadingLayer != nullptr && tutorial->loadingLayer->isAcceptingTaps()) {
            tapAnywhere();
        }
        run(0.5);
    } else if (tutorial->getHand() == nullptr || !isShown(tutorial->getHand())) {
        run(0.15);
    } else if (PlacedObject* pointed = pointedByTheGuide()) {
        tap(pointed->sprite);
        run(0.3);
    } else {
        Brivel::UINormalSkillButton* eye = tutorial->hud->getItemButton(Brivel::kEyeItem);
        if (eye != nullptr && eye->isEnabled()) tap(eye);
        run(0.5);
    }
}

// Waits up to 20 game seconds for touches to arm and the counting to stop.
void PlaythroughStage::countToTheEnd(ResultLayer* result) {
    EXPECT_TRUE(runUntil([result] { return result->areTouchesArmed() && !result->isCounting(); }, 20.0))
        << "the result's counters never stopped";
}

// With goal 5, 3 found and slot counts {2,0,1}: open is 2, 3+2 reaches 5, so the result is 3. With
// only 2 found, 2+2 falls short of 5 and the result is -1.
int PlaythroughStage::targetObjectsLeft(const GameWorld* world) {
    int open = 0;
    int objects = 0;
    for (const GameWorld::TargetSlot& slot : world->targetSlots) {
        if (slot.count <= 0) continue;
        ++open;
        objects += slot.count;
    }
    return world->targetsFound + open >= world->targetGoal ? objects : -1;
}

int PlaythroughStage::shownCoins(const ResultLayer* result) {
    UIAdjustLabelAltasHelper* counter = result->coinCounter();
    // atoi gives 0 for text that is not a number. -1 means there is no counter.
    return counter != nullptr ? std::atoi(counter->getStringValue()) : -1;
}

// Counts only the Star1 to Star3 widgets that exist and are shown, from 0 to 3.
int PlaythroughStage::shownStars() const {
    int stars = 0;
    for (const char* name : {"Star1", "Star2", "Star3"}) {
        extension::UIWidget* star = findWidget(name);
        if (star != nullptr && isShown(star->getValidNode())) ++stars;
    }
    return stars;
}

int PlaythroughStage::shownLevel() const {
    int level = -1;
    // The search stops at the first shown TTF label that parses as "Lv:%d". Otherwise level stays
    // -1.
    findNode([&level](CCNode* node) {
        auto* label = dynamic_cast<CCLabelTTF*>(node);
        return label != nullptr && isShown(label) && std::sscanf(label->getString(), "Lv:%d", &level) == 1;
    });
    return level;
}

int PlaythroughStage::waypointCount() const {
    // Uses the profile's big level. It returns 0 when the table lacks that level.
    const Brivel::LevelInfo* level = Brivel::LevelTable::sharedTable()->findLevel(profile().bigLevel);
    return level != nullptr ? static_cast<int>(level->waypoints.size()) : 0;
}

int PlaythroughStage::firstWaypointOfKind(int kind) const {
    const Brivel::LevelInfo* level = Brivel::LevelTable::sharedTable()->findLevel(profile().bigLevel);
    if (level == nullptr) return -1;
    // Starts at 1 to skip the start waypoint, which is index 0 in kinds.
    for (int i = 1; i < static_cast<int>(level->kinds.size()); ++i) {
        if (level->kinds[static_cast<std::size_t>(i)] == kind) return i;
    }
    return -1;
}

void PlaythroughStage::tapWidget(extension::UIWidget* widget) {
    ASSERT_NE(widget, nullptr);
    tap(widget->getValidNode());
    // Two frames are run after the tap.
    frames(2);
}

bool PlaythroughStage::onMainMenu() const {
    return runningScene() != nullptr && runningScene()->getTag() == Brivel::MainMenuState::kTag;
}

Brivel::DoubleGameState* PlaythroughStage::versusState() const { return screen<Brivel::DoubleGameState>(); }

Brivel::DoublePlayWorld* PlaythroughStage::versusWorld(int player) const {
    Brivel::DoubleGameState* state = versusState();
    return state != nullptr ? state->world(player) : nullptr;
}

Brivel::MutiResultUI* PlaythroughStage::versusResult(Brivel::DoublePlayWorld* world) {
    // Null when there is no world or its result layer is not a MutiResultUI.
    return world != nullptr ? dynamic_cast<Brivel::MutiResultUI*>(world->getResultLayer()) : nullptr;
}

Brivel::MyUIButton* PlaythroughStage::panelButton(Brivel::MutiResultUI* panel, bool mirrored) {
    // Uses the first UILayer below the panel, then the first direct root-widget child that is a
    // MyUIButton with flipX equal to `mirrored`.
    auto* layer = static_cast<extension::UILayer*>(
        findBelow(panel, [](CCNode* node) { return dynamic_cast<extension::UILayer*>(node) != nullptr; }));
    if (layer == nullptr || layer->getRootWidget() == nullptr) return nullptr;
    for (CCObject* widget : *layer->getRootWidget()->getChildren()) {
        auto* button = dynamic_cast<Brivel::MyUIButton*>(widget);
        if (button != nullptr && button->isFlipX() == mirrored) return button;
    }
    return nullptr;
}

void PlaythroughStage::pauseVersus(Brivel::DoublePlayWorld* world) {
    Brivel::BVMenu* menu = world->hud->getPauseMenu();
    ASSERT_NE(menu, nullptr);
    // The pause button is taken as the pause menu's first child.
    tap(static_cast<CCNode*>(menu->getChildren()->objectAtIndex(0)));
    run(0.3);
}

}  // namespace playthrough
