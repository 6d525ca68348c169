#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/armature/CCDataReaderHelper.h"
#include "engine/extension/armature/CCSpriteFrameCacheHelper.h"
#include "game/foundation/CharacterInfo.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/FrameTable.h"
#include "game/foundation/GuideManager.h"
#include "game/foundation/GuideStepManager.h"
#include "game/foundation/ImagesetLoader.h"
#include "game/foundation/LevelTable.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/NextGameBuffs.h"
#include "game/foundation/ObjectLibrary.h"
#include "game/foundation/PlayerRecordManager.h"
#include "game/foundation/SkillTable.h"
#include "game/foundation/TalkLibrary.h"
#include "game/foundation/TipsTable.h"
#include "game/foundation/UISheetGroups.h"
#include "tests/support/EngineReset.h"
#include "tests/support/GameReset.h"

namespace testsupport {
namespace {

// The game's singletons gone, as a fresh process has none, after every test of a program that
// links this: a test makes what it uses and leaves the rest to the reset. The profile goes
// without a save: what a test wrote to disk it wrote itself. The sound manager stays: the sound
// table's groups register once per process, so the tests of sounds decide when it goes.
void resetGameState() {
    using namespace Brivel;
    delete PlayerRecordManager::sharedManager();
    MissionManager::purgeSharedManager();
    SkillTable::purgeSharedTable();
    TipsTable::purgeSharedTable();
    LocaleTable::purgeLocaleTable();
    NextGameBuffs::purgeSharedBuffs();
    characterInfoTable.clear();
    ObjectLibrary::purgeSharedLibrary();
    TalkLibrary::purgeSharedLibrary();
    GuideStepManager::purgeGuideStepManager();
    GuideManager::purgeGuideManager();
    LevelTable::purgeSharedTable();
    ImagesetLoader::purgeSharedImagesetLoader();
    FrameTable::purgeSharedFrameTable();
    // No device profile applied.
    gDesignSize = engine2d::CCSize();
    gDesignSizeInPixels = engine2d::CCSize();
    gPlayfieldDesignSize = engine2d::CCSize();
    gPlayfieldSize = engine2d::CCSize();
    gArtworkScale = 0.0f;
    gLayoutMetrics = LayoutMetrics();
    // The armature records go with the sprite sheets they draw from, which the engine's reset
    // purges: a record kept for the next test would draw nothing.
    engine2d::extension::CCDataReaderHelper::purgeDataReaderHelper();
    engine2d::extension::CCArmatureDataManager::purgeArmatureDataManager();
    engine2d::extension::CCSpriteFrameCacheHelper::purgeSpriteFrameCacheHelper();
    // Likewise the record of which UI sheets are loaded: the engine's reset purged their frames.
    UISheetGroups::shared() = UISheetGroups();
}

[[maybe_unused]] const bool gGameResetAdded = addResetStep(&resetGameState, kFoundationResetLayer);

}  // namespace
}  // namespace testsupport
