/*
 * A fixture for one playfield world on its own in a scene. The constructor chooses the device
 * option, and SetUp applies that device's playfield profile and saves the profile's level fields
 * for TearDown to put back. startWorld seeds the random source and creates the world. It then runs
 * the set-up time and starts the round through the loading layer, or directly when there is none,
 * and taps through any opening talk. The point and object helpers all use the stored world
 * pointer, so they need a successful startWorld first.
 */
#include "tests/game/play/WorldStage.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/PlayerRecord.h"
#include "game/play/entry/CreateGameFrame.h"
#include "game/ui/CCScrollLayer.h"
#include "game/ui/TalkFrame.h"

#include <algorithm>
#include <cstdlib>

using namespace engine2d;

namespace playtest {

WorldStage::WorldStage(bool tablet) {
    // For the phone, the base stage's options are left as they are.
    if (tablet) options = {"--device", "tablet"};
}

void WorldStage::SetUp() {
    GameStage::SetUp();
    Brivel::applyDevicePlayfieldProfile();
    // Without a shared record the saved fields keep their default of 1, and TearDown writes those
    // values if a record exists by then.
    if (const Brivel::PlayerRecord* profile = Brivel::PlayerRecord::sharedPlayerRecord()) {
        savedBigLevel_ = profile->bigLevel;
        savedLevelIndex_ = profile->levelIndex;
    }
}

void WorldStage::TearDown() {
    // The profile outlives the test in its save file: the levels a test set go back.
    if (Brivel::PlayerRecord* profile = Brivel::PlayerRecord::sharedPlayerRecord()) {
        profile->bigLevel = savedBigLevel_;
        profile->levelIndex = savedLevelIndex_;
    }
    GameStage::TearDown();
}

Brivel::GameWorld* WorldStage::startWorld(int mode, int theme, unsigned int seed) {
    std::srand(seed);
    world = Brivel::GameWorld::create(Brivel::gPlayfieldSize.width, Brivel::gPlayfieldSize.height,
                                      static_cast<float>(Brivel::gLayoutMetrics.cellSize), mode, theme,
                                      Brivel::createGameFrame);
    // A world that was not created returns null, and no scene is replaced.
    if (world == nullptr) return nullptr;
    CCScene* scene = CCScene::create();
    scene->addChild(world);
    CCDirector::sharedDirector()->replaceScene(scene);
    run(2.1);
    // A round that has already ended during set-up is returned as it is, without being started.
    if (world->roundState == Brivel::kRoundEnded) return world;
    // The loading layer starts the round once the player has tapped through its count; without
    // one the start is driven by hand.
    if (world->loadingLayer != nullptr) {
        tapAnywhere();
        // The result of the wait is not checked; the caller sees the world's round state.
        runUntil([this] { return world->roundState == Brivel::kRoundPlaying; }, 8.0);
    } else {
        world->onLoadingFinished();
    }
    // An opening talk takes a tap per line.
    for (int line = 0; line < 20 && world->talkFrame != nullptr && world->talkFrame->isVisible(); ++line) tapAnywhere();
    frames(2);
    return world;
}

CCPoint WorldStage::screenPoint(const CCPoint& boardPoint) const {
    CCPoint point = boardPoint;
    return world->boardToScreen(point);
}

bool WorldStage::isTappable(Brivel::PlacedObject* object) const {
    if (object->sprite == nullptr) return false;
    const CCPoint at = object->sprite->getPosition();
    return world->hitTestObjects(CCPoint(static_cast<float>(static_cast<int>(at.x)), at.y)) == object;
}

void WorldStage::showOnScreen(Brivel::PlacedObject* object) const {
    const float view = Brivel::GameWorld::viewSize().width;
    // The offset is clamped between view width minus field width and 0, as in the versus stage.
    // This needs a field at least as wide as the view.
    const float x = std::clamp(view * 0.5f - object->sprite->getPosition().x, view - world->fieldSize.width, 0.0f);
    world->boardScroll->setPosition(CCPoint(x, 0.0f));
}

CCPoint WorldStage::emptyGround() const {
    const CCSize view = Brivel::GameWorld::viewSize();
    // The strip is centred vertically. For example, a view height of 640 and a field height of 400
    // put its bottom at 120, so rows run from 122 up to just below 520.
    const float bottom = (view.height - world->fieldSize.height) * 0.5f;
    for (float y = bottom + 2.0f; y < bottom + world->fieldSize.height; y += 2.0f) {
        for (float x = 10.0f; x < view.width - 10.0f; x += 2.0f) {
            const CCPoint screen(x, y);
            CCPoint board = screen;
            // Only the horizontal scroll is taken off, since the board scrolls along x alone.
            board.x -= world->boardScroll->getPosition().x;
            if (world->hitTestObjects(board) == nullptr) return screen;
        }
    }
    // (-1, -1) marks the case where every sampled point is covered.
    return CCPoint(-1.0f, -1.0f);
}

}  // namespace playtest
