/*
 * Sets up story-mode rounds for play tests without the game's level loading. SetUp writes an
 * archive of the reward font, effect armatures and pictures, clears round and profile files,
 * creates the shared profile manager and object library, and installs the call hooks. makeWorld
 * assembles a GameWorld by hand on a 48 by 16 grid of 20-point cells and moves it to the requested
 * state. giveHud attaches one shared HUD, and placeSpecial restores an object into a cell with a
 * sprite. TearDown releases the world and HUD and clears the files again.
 */
#include "tests/game/play/RoundWorldStage.h"

#include "engine/core/CCLayer.h"
#include "engine/core/CCScene.h"
#include "engine/graphics/CCSprite.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/GuideStepManager.h"
#include "game/foundation/ObjectLibrary.h"
#include "game/foundation/PlayerRecordManager.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/world/GameWorld.h"
#include "game/play/world/PlacedObject.h"
#include "game/play/round/OlderRoundFile.h"
#include "game/ui/CCScrollLayer.h"
#include "tests/game/play/RewardArt.h"
#include "tests/support/ImageEncoders.h"
#include "tests/support/Required.h"
#include "tests/support/TestFiles.h"

#include <filesystem>
#include <string>

namespace playtest {

namespace {

class TestHud : public Brivel::GameFrame {};

// rfind with position 0 is a prefix test, so every documents file whose name starts with "player."
// is deleted. The error_code overloads keep a missing directory or file from throwing.
void removeRoundFiles() {
    Brivel::OlderRoundFile::remove("curlv");
    Brivel::OlderRoundFile::remove("edlv");
    std::error_code error;
    const std::filesystem::path data = engine2d::getDocumentsDirectory();
    for (const auto& entry : std::filesystem::directory_iterator(data, error)) {
        if (entry.path().filename().string().rfind("player.", 0) == 0) std::filesystem::remove(entry.path(), error);
    }
}

}  // namespace

void RoundWorldStage::SetUp() {
    PlayStage::SetUp();
    std::vector<testsupport::ZipEntry> entries = rewardFont();
    entries.push_back(armatureEntry("Ani_thing_TimeGold", {"1", "2"},
                                    {{"Ani_thing_TimeGold", 20}, {"Ani_thing_TimeGold_Time", 20}}));
    entries.push_back(armatureEntry("Ani_AddTimeSkills", {"1"}, {{"Ani_AddTimeSkills", 20}}));
    entries.push_back({"animation/Ani_Stage_TimeGold.ExportJson",
                       testsupport::toBytes(exportJson("Ani_Stage_TimeSkills", {"1", "2"}, {{"Ani_Stage_TimeGold", 20}}))});
    entries.push_back(armatureEntry("Ani_thing", {"p"}, {{"Ani_thing", 12}}));
    entries.push_back(armatureEntry("BianBian_2", {"s"},
                                    {{"Animation1", 6}, {"Animation1_Copy1", 6}, {"Animation1_Copy1_Copy1", 6}}));
    entries.push_back(armatureEntry("ZaDan_2", {"b"}, {{"Ani_Bombprops_Begin", 6, true}, {"Ani_Bombprops_Cycle", 6, true}}));
    entries.push_back(armatureEntry("two_2", {"c"}, {{"Ani_TreasureChest", 6}}));
    entries.push_back(armatureEntry("Ani_LuckyBean", {"l"}, {{"Ani_LuckyBean", 10}}));
    entries.push_back(armatureEntry("Ani_Eyeskills_Eye", {"e"}, {{"Ani_Eyeskills_Eye", 10}}));
    entries.push_back(armatureEntry("SaoZou", {"w"}, {{"Ani_Broomskills", 6, true}}));
    entries.push_back(armatureEntry("SaoZouXing", {"x"}, {{"Action0", 8, true}}));
    // Each picture is one solid 14 by 14 image.
    for (const char* picture : {"animation/gold.png", "ParEffect/time_2.png", "ParEffect/boxGold.png",
                                "ParEffect/Pic_Chest_Gold.png", "ParEffect/wrong.png"}) {
        entries.push_back({picture, testsupport::solidPng(14, 14, 0xFFD700FF)});
    }
    writeArchive(entries);
    testFrame("part.png");
    testFrame("Pic_Eyeskills_Lightswitch.png", 32, 32);

    // Files go before the manager is created, so no profile or round from an earlier test is
    // loaded.
    removeRoundFiles();
    Brivel::PlayerRecordManager::createSharedManager();
    Brivel::ObjectLibrary::createSharedLibrary();
    Brivel::GuideStepManager::sharedGuideStepManager()->setGuideActive(0);
    hooks.install(testsupport::CallRecorder::kHooks | testsupport::CallRecorder::kRoundScreens);
    hooks.missionFramesShown = true;
    // The log is cleared so tests that count log lines see only their own.
    logLines.clear();
}

// The world was allocated with new and is owned by the fixture, so it is detached and released
// here. The HUD is released after the world that points to it.
void RoundWorldStage::TearDown() {
    if (world) {
        world->removeFromParent();
        world->release();
        world = nullptr;
    }
    if (hud_) hud_->release();
    hud_ = nullptr;
    hooks.uninstall();
    removeRoundFiles();
    PlayStage::TearDown();
}

// Replaces any earlier world. The grid is 48 × 16 = 768 cells, and at 20 points a cell that makes
// the 960 by 320 field. kRoundCreated stops before beginSetUp, kRoundPlaying also calls
// startPlaying, and every other state stops after beginSetUp.
Brivel::GameWorld* RoundWorldStage::makeWorld(int mode, Brivel::RoundState state) {
    if (world) {
        world->removeFromParent();
        world->release();
    }
    world = new Brivel::GameWorld();
    // The qualified call runs CCLayer's init itself, not through virtual dispatch.
    world->engine2d::CCLayer::init();
    world->playMode = mode;
    world->theme = 1;
    world->cellSize = 20;
    world->fieldSize = engine2d::CCSize(960, 320);
    world->gridSize = engine2d::CCSize(48, 16);
    world->cellGrid.assign(48 * 16, nullptr);
    world->timeLeft = 60.0f;
    world->targetGoal = 9;
    // The play layer at z 1 holds the board scroll, with the overlay at z 9 inside it. The effect
    // layer at z 10 draws above the whole play layer.
    world->playLayer = engine2d::CCLayer::create();
    world->addChild(world->playLayer, 1);
    world->boardScroll = CCScrollLayer::create();
    world->playLayer->addChild(world->boardScroll);
    world->overlayLayer = engine2d::CCLayer::create();
    world->playLayer->addChild(world->overlayLayer, 9);
    world->effectLayer = engine2d::CCLayer::create();
    world->addChild(world->effectLayer, 10);
    if (state != Brivel::kRoundCreated) world->beginSetUp();
    if (state == Brivel::kRoundPlaying) world->startPlaying();
    scene->addChild(world);
    return world;
}

// One HUD serves the fixture's lifetime: it is created on the first call, its stars are reset on
// every call, and it is attached to whichever world is current.
Brivel::GameFrame* RoundWorldStage::giveHud(int stars) {
    if (!hud_) {
        hud_ = new TestHud();
        hud_->init();
    }
    hud_->stars = stars;
    world->hud = hud_;
    return hud_;
}

// The column is cell % 48 and the row is cell / 48. For example, cell 50 is column 2, row 1,
// placed at (70, 50) as a 2 by 2-cell, 40-point object. position is passed as restoreObject's last
// argument.
Brivel::PlacedObject* RoundWorldStage::placeSpecial(int position, int cell) {
    world->restoreObject(cell, 2, 2, engine2d::CCPoint(30.0f + 20.0f * (cell % 48), 30.0f + 20.0f * (cell / 48)),
                         engine2d::CCSize(40, 40), 0.0f, false, position);
    // Fails with the cell and the board's object count when restoreObject left the cell empty.
    Brivel::PlacedObject* object = testsupport::required(
        world->cellGrid[static_cast<std::size_t>(cell)],
        "placeSpecial: nothing placed at cell " + std::to_string(cell) + " (" +
            std::to_string(world->placedObjects.size()) + " objects on the board)");
    object->sprite = engine2d::CCSprite::create("ParEffect/wrong.png");
    object->sprite->setPosition(object->home);
    world->boardScroll->addChild(object->sprite);
    return object;
}

// Reads the engine's stored integer for the key.
int RoundWorldStage::userDefaultInt(const char* key) { return engine2d::getUserDefaultInteger(key); }

}  // namespace playtest
