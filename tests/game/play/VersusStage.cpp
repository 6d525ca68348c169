/*
 * Helpers for the versus stage. SetUp installs the call recorder, and TearDown removes it before
 * the base stage goes. openVersus seeds the random source, fills the shared two-player data, and
 * swaps in a new scene holding a new two-player state, then stores that state's two worlds. Every
 * helper taking a player reads those stored worlds, so it needs a successful openVersus first. The
 * object finders go through a world's placed objects in order and return the first that passes a
 * filter and the hit test. As they do, they scroll that world's board to show it.
 */
#include "tests/game/play/VersusStage.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/ObjectInfo.h"
#include "game/foundation/PlayerRecord.h"
#include "game/play/entry/DoubleGameState.h"
#include "game/play/versus/DoublePlayData.h"
#include "game/play/versus/DoublePlayWorld.h"
#include "game/play/world/PlacedObject.h"
#include "game/ui/CCScrollLayer.h"

#include <algorithm>
#include <cstdlib>

using namespace engine2d;

namespace playtest {

namespace {

// True when any slot still asking for objects (count above 0) has a tag found in either of the
// record's tag sets. With no slots, or only exhausted ones, it is false.
bool carriesOpenTag(const Brivel::GameWorld& world, const Brivel::ObjectInfo& record) {
    for (const auto& slot : world.targetSlots) {
        if (slot.count > 0 && (record.firstTags.count(slot.tag) || record.secondTags.count(slot.tag))) return true;
    }
    return false;
}

}  // namespace

void VersusStage::SetUp() {
    GameStage::SetUp();
    // The recorder goes in after the base stage is up, and TearDown removes it before the base
    // stage is torn down, mirroring this order.
    hooks.install(testsupport::CallRecorder::kHooks | testsupport::CallRecorder::kRoundScreens);
}

void VersusStage::TearDown() {
    hooks.uninstall();
    GameStage::TearDown();
}

bool VersusStage::openVersus(int character0, int character1, unsigned int seed) {
    // The seed is set before the state is built, so both boards come out the same for the same
    // seed.
    std::srand(seed);
    Brivel::DoublePlayData& data = *Brivel::DoublePlayData::sharedDoublePlayData();
    data.characters = {character0, character1};
    data.foundCounts = {0, 0};
    data.eyeItems = {2, 2};
    data.broomItems = {2, 2};
    data.bombItems = {2, 2};
    // A rematch keeps the players the test chose.
    Brivel::doublePlayRematch = true;
    CCScene* scene = CCScene::create();
    state = Brivel::DoubleGameState::create();
    // When either object is missing, nothing is attached and the stored worlds keep their old
    // values.
    if (!scene || !state) return false;
    scene->addChild(state);
    CCDirector::sharedDirector()->replaceScene(scene);
    worlds = {state->world(0), state->world(1)};
    return worlds[0] && worlds[1];
}

bool VersusStage::startVersus(int character0, int character1, unsigned int seed) {
    if (!openVersus(character0, character1, seed)) return false;
    run(2.2);  // the intro, then the set-up of both levels
    // One tap at the middle of each half passes that player's loading layer.
    for (int player = 0; player < 2; ++player) tap(halfCentre(player));
    // This gives up after 8 s of game time unless both worlds report the playing state.
    return runUntil(
        [this] {
            return worlds[0]->roundState == Brivel::kRoundPlaying && worlds[1]->roundState == Brivel::kRoundPlaying;
        },
        8.0);
}

CCPoint VersusStage::halfCentre(int player) const {
    const CCSize design = designSize();
    // Player 0 gets the left quarter mark and any other value gets the right one. For example, a
    // 960x640 design gives (240, 320) and (720, 320).
    return CCPoint(design.width * (player == 0 ? 0.25f : 0.75f), design.height * 0.5f);
}

CCPoint VersusStage::screenPoint(int player, const CCPoint& boardPoint) const {
    // The conversion goes through the board scroll layer's transform, so it includes the board's
    // current scroll.
    return world(player)->boardScroll->convertToWorldSpace(boardPoint);
}

bool VersusStage::isTappable(int player, Brivel::PlacedObject* object) const {
    if (object->sprite == nullptr) return false;
    const CCPoint at = object->sprite->getPosition();
    // The x coordinate is truncated to a whole number before the hit test. The object counts only
    // if the hit test returns that same object, so one covered by an earlier object fails.
    return world(player)->hitTestObjects(CCPoint(static_cast<float>(static_cast<int>(at.x)), at.y)) == object;
}

void VersusStage::showOnScreen(int player, Brivel::PlacedObject* object) const {
    Brivel::DoublePlayWorld* w = world(player);
    const float view = Brivel::GameWorld::viewSize().width;
    // The offset centres the object, clamped so the board's ends stay on screen. For example, with
    // a view of 480 and a field of 1200, an object at x = 100 gives 140, clamped to 0, and one at
    // x = 1100 gives -860, clamped to -720. std::clamp needs the field to be at least as wide as
    // the view.
    const float x = std::clamp(view * 0.5f - object->sprite->getPosition().x, view - w->fieldSize.width, 0.0f);
    w->boardScroll->setPosition(CCPoint(x, 0.0f));
}

template <class Filter>
Brivel::PlacedObject* VersusStage::findTappable(int player, Filter filter) const {
    for (Brivel::PlacedObject* object : world(player)->placedObjects) {
        if (!filter(object) || !isTappable(player, object)) continue;
        showOnScreen(player, object);
        return object;
    }
    return nullptr;
}

Brivel::PlacedObject* VersusStage::openTarget(int player) const {
    const Brivel::GameWorld& w = *world(player);
    return findTappable(player, [&w](Brivel::PlacedObject* object) {
        return object->record->kind == Brivel::ObjectInfo::kOrdinary && carriesOpenTag(w, *object->record);
    });
}

Brivel::PlacedObject* VersusStage::wrongObject(int player) const {
    const Brivel::GameWorld& w = *world(player);
    return findTappable(player, [&w](Brivel::PlacedObject* object) {
        return object->record->kind == Brivel::ObjectInfo::kOrdinary && !carriesOpenTag(w, *object->record);
    });
}

}  // namespace playtest
