/*
 * Builds the single-player round layer. It stops the background music, applies the device profile
 * and creates one world chosen by the round type. Endless rounds take a random open theme and a
 * fixed width factor. The tutorial takes a guide world on theme 1. Story rounds take their theme
 * and width from the record's big level and their mode from the level table's kind at the record's
 * level index. Every world gets createGameFrame to build its HUD.
 */
#include "game/play/entry/MainGameState.h"

#include "engine/base/CCLog.h"
#include "engine/core/CCScene.h"
#include "game/foundation/BigLevels.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/LevelTable.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/RandomHelpers.h"
#include "game/foundation/PlayModes.h"
#include "game/foundation/SoundManager.h"
#include "game/play/entry/CreateGameFrame.h"
#include "game/play/guide/GuidePlayWorld.h"
#include "game/play/round/ThemeNames.h"
#include "game/play/world/GameWorld.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace Brivel {

namespace {

// The strip of a story round grows with its big level 1-7.
constexpr std::array<float, kBigLevelCount> kWidthFactors = {1.0f, 1.05f, 1.05f, 1.1f, 1.15f, 1.2f, 1.25f};
constexpr float kEndlessWidthFactor = 1.05f;
constexpr int kTutorialTheme = 1;

// Big levels outside 1..kBigLevelCount get factor 1; e.g. 3 gives 1.05, while 0 and 8 give 1.0.
float widthFactorOf(int bigLevel) {
    if (bigLevel < 1 || bigLevel > kBigLevelCount) return 1.0f;
    return kWidthFactors[static_cast<std::size_t>(bigLevel - 1)];
}

// The play mode of the waypoint's round. A waypoint the map sends elsewhere (the bubble round)
// or one past the big level's waypoints plays as a story round.
int storyModeOf(int bigLevel, int levelIndex) {
    const LevelTable* table = LevelTable::sharedTable();
    const LevelInfo* level = table ? table->findLevel(bigLevel) : nullptr;
    // A kind of -1 marks a missing table or level. It falls to the default branch, where it is
    // logged.
    const int kind = level ? level->kindAt(levelIndex) : -1;
    switch (kind) {
    case kStoryMode:
    case kCoinLevelMode:
    case kBossLevelMode:
    // Only these four kinds are played as given; any other kind is logged and becomes a story
    // round.
    case kGuidedMode: return kind;
    default:
        engine2d::ccLog(engine2d::LogLevel::Warning, "round",
                        "big level %d, level %d: no round of kind %d, a story round", bigLevel, levelIndex, kind);
        return kStoryMode;
    }
}

GameWorld* createStoryWorld(const PlayerRecord& record, float cell) {
    const int bigLevel = record.bigLevel;
    // The strip widens with the big level, e.g. a playfield 1000 wide becomes 1100 at big level 4.
    const float width = gPlayfieldSize.width * widthFactorOf(bigLevel);
    return GameWorld::create(width, gPlayfieldSize.height, cell, storyModeOf(bigLevel, record.levelIndex), bigLevel,
                             createGameFrame);
}

GameWorld* createEndlessWorld(const PlayerRecord* record, float cell) {
    const int open = record ? std::clamp(record->getOpenBigLevelCount(), 1, kBigLevelCount) : 1;
    // The theme is drawn at random from the open big levels, at least 1, also without a record.
    return GameWorld::create(gPlayfieldSize.width * kEndlessWidthFactor, gPlayfieldSize.height, cell, kEndlessMode,
                             randomInt(1, open), createGameFrame);
}

// The tutorial round: the guided mode on the first theme, whatever the profile's level.
GameWorld* createTutorialWorld(float cell) {
    // Built as a GuidePlayWorld so the guide's steps drive the round; its width takes the endless
    // factor.
    return GuidePlayWorld::create(gPlayfieldSize.width * kEndlessWidthFactor, gPlayfieldSize.height, cell,
                                  kGuidedMode, kTutorialTheme, createGameFrame);
}

}  // namespace

engine2d::CCScene* MainGameState::scene(RoundType roundType) {
    engine2d::CCScene* scene = engine2d::CCScene::create();
    if (!scene) return nullptr;
    // A layer that fails to build leaves an empty scene, which is still returned.
    if (MainGameState* layer = create(roundType)) scene->addChild(layer);
    return scene;
}

MainGameState* MainGameState::create(RoundType roundType) {
    return engine2d::ccCreateWith(new MainGameState(), [roundType](MainGameState* layer) {
        return layer->init(roundType);
    });
}

MainGameState::~MainGameState() = default;

bool MainGameState::init(RoundType roundType) {
    if (!CCLayer::init()) return false;
    SoundManager::sharedSoundManager()->stopBackgroundMusic();
    // Applied before gLayoutMetrics and gPlayfieldSize are read below, since the cell and strip
    // sizes come from them.
    applyDevicePlayfieldProfile();

    const float cell = static_cast<float>(gLayoutMetrics.cellSize);
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    GameWorld* world = nullptr;
    if (roundType == RoundType::kEndlessRound) {
        world = createEndlessWorld(record, cell);
    } else if (roundType == RoundType::kTutorialRound) {
        world = createTutorialWorld(cell);
    } else if (!record || record->bigLevel < 1) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "round", "no story round without a current big level");
        return false;
    } else {
        world = createStoryWorld(*record, cell);
    }
    if (!world) return false;
    // Touches go to the world all at once, as in the versus layer.
    world->setTouchEnabled(true);
    world->setTouchMode(engine2d::kCCTouchesAllAtOnce);
    addChild(world);
    return true;
}

}  // namespace Brivel
