#include "game/app/GameStartup.h"

#include "engine/base/CCLog.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/graphics/CCTextureCache.h"
#include "engine/platform/sdl/PlatformPaths.h"
#include "game/app/RoundScreenHooks.h"
#include "game/app/ScreenHooks.h"
#include "game/foundation/CharacterInfo.h"
#include "game/foundation/FrameTable.h"
#include "game/foundation/GuideManager.h"
#include "game/foundation/GuideStepManager.h"
#include "game/foundation/ImagesetLoader.h"
#include "game/foundation/LayoutConstants.h"
#include "game/foundation/LevelTable.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/NextGameBuffs.h"
#include "game/foundation/ObjectLibrary.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordManager.h"
#include "game/foundation/RandomHelpers.h"
#include "game/foundation/SkillTable.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/SoundTable.h"
#include "game/foundation/StoreTables.h"
#include "game/foundation/TalkLibrary.h"
#include "game/foundation/TipsTable.h"
#include "game/foundation/UISheetGroups.h"
#include "game/play/bosses/BossScheduler.h"
#include "game/play/round/SavedRounds.h"
#include "game/platform/AnalyticsBridge.h"
#include "game/platform/InAppStore.h"
#include "game/platform/MultiPlayerMatch.h"
#include "game/platform/OnlineConfigValues.h"
#include "game/platform/SdkGlue.h"
#include "game/platform/StoreDelegate.h"
#include "game/platform/local/LocalServiceSettings.h"
#include "game/screens/player/PlayerEditUI.h"
#include "game/screens/shop/ShopUI.h"
#include "game/ui/ModuleStack.h"

#include <filesystem>

namespace Brivel {

namespace {

using engine2d::extension::CCArmatureDataManager;

// What the start-up and the main menu's first frame read: UI sheet group 1, the menu's three
// backgrounds and its animated start screen, the dim layer and the round effects' sheets; the
// longest to decode first. Only a head start: a picture left out is read when asked for.
constexpr const char* kFirstScreenPictures[] = {
    "UI/M32_1.png",           "UI/M_1.png",
    "UI/cn/localized32.png",  "Background/start.jpg",
    "animation/Ani32_1.png",  "animation/Ani8_5.png",
    "animation/Ani8_2.png",   "animation/XingFengMianGuang.png",
    "animation/Ani8_4.png",   "Background/dark.png",
    "animation/Ani32_3.png",  "animation/Ani32_6.png",
    "Background/setting.jpg", "Background/multy.jpg",
};

// The locale table always holds the Chinese texts, whatever language the profile file held.
void loadLocaleTexts() {
    PlayerRecord::sharedPlayerRecord()->setLanguageIndex(1);
    LocaleTable::sharedLocaleTable()->loadFile("data/chs.locale");
}

// The effects every round shows first; the loader thread reads them while the menu runs.
void preloadArmatures() {
    CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
    manager->addSpriteFrameFromFile("animation/Ani32_3.plist", "animation/Ani32_3.png");
    manager->addSpriteFrameFromFile("animation/Ani32_6.plist", "animation/Ani32_6.png");
    for (const char* file : {"animation/Ani_AddTimeSkills.ExportJson", "animation/Ani_thing_TimeGold.ExportJson",
                             "animation/Ani_Stage_TimeGold.ExportJson", "animation/Ani_thing.ExportJson"}) {
        manager->addArmatureFileInfoAsync(file);
    }
    if (getOnlineConfigInt("Gambling", 0) != 0) {
        manager->addArmatureFileInfoAsync("animation/Ani_Casino_Award.ExportJson");
    }
}

// The tutorial's steps are read with the dialogue texts and kept by the guide managers.
void handOverGuideSteps() {
    const TalkLibrary* talks = TalkLibrary::sharedLibrary();
    if (talks == nullptr) return;
    GuideStepManager::sharedGuideStepManager()->setGroups(talks->levelStepGroups);
    GuideManager::sharedGuideManager()->setStepGroups(talks->guideStepGroups);
}

void applySoundSwitches() {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    SoundManager* sound = SoundManager::sharedSoundManager();
    sound->setEffectsOn(record->effectsOn);
    sound->setMusicOn(record->musicOn);
}

}  // namespace

void readFirstScreenPictures() {
    engine2d::CCTextureCache* textures = engine2d::CCTextureCache::sharedTextureCache();
    for (const char* picture : kFirstScreenPictures) textures->addImageAsync(picture);
}

void bootstrapGame() {
    readFirstScreenPictures();
    SoundManager::sharedSoundManager();
    sdkGlueInit();
    computeLayoutConstants();
    LocaleTable::sharedLocaleTable();
    MissionManager::createSharedManager();
    // Before the profile's first load, which hands it the notes kept for the rounds: a note read
    // only at its mode's next set-up would ride along in every save until then, and one padded
    // near the profile's bound would keep them all from being written.
    PlayerRecord::setKeptNoteReader(&SavedRounds::noteReader());
    PlayerRecordManager::createSharedManager();
    loadLocaleTexts();
    loadCharacterInfos();
    SkillTable::createSharedTable();
    buildStoreTables();
    SkillTable::sharedTable()->refreshUnlockedLevels();
    // Publishes itself and lives until the process ends; a start-up after a shutdown in the same
    // process (the tests' relaunch) replaces the earlier one.
    FrameTable::purgeSharedFrameTable();
    new FrameTable();
    seedRandom();
    ImagesetLoader::sharedImagesetLoader();
    LevelTable::createSharedTable();
    TipsTable::createSharedTable();
    registerPackImageSets();
    GuideManager::sharedGuideManager();
    GuideStepManager::sharedGuideStepManager();
    TalkLibrary::createSharedLibrary();
    handOverGuideSteps();
    ObjectLibrary::createSharedLibrary();
    NextGameBuffs::sharedBuffs();
    bossSchedulerCreate();
    InAppStore::createSharedStore(new StoreDelegate());
    registerSoundTable1();
    registerSoundTable2();
    registerSoundTable3();
    registerSoundTable4();
    createMultiPlayerMatch(2, 4, 1, nullptr);
    createModuleDimLayer();
    installScreenHooks();
    installRoundScreens();
    // What an older version kept in the round files lives in the profile from now on.
    SavedRounds::moveOlderFiles();
    loadUISheetsGroup1();
    preloadArmatures();
    // The shop and the player panel are made when first shown (ShopUI::sharedShopUI,
    // PlayerEditUI::sharedPlayerEditUI), and from then on follow the profile.
    applySoundSwitches();
    readOnlineConfigValues();
}

void shutdownGame() {
    engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->removeAllSpriteFrames();
    InAppStore::purgeSharedStore();
    if (PlayerRecord* record = PlayerRecord::sharedPlayerRecord()) record->removeAllDelegates();
    PlayerEditUI::purgeSharedPlayerEditUI();
    ShopUI::purgeSharedShopUI();
    releaseModuleDimLayer();
    removeScreenHooks();
    removeRoundScreens();
    TipsTable::purgeSharedTable();
    GuideManager::purgeGuideManager();
    GuideStepManager::purgeGuideStepManager();
    PlayerRecordManager::purgeSharedManager();  // saves the profile
    PlayerRecord::setKeptNoteReader(nullptr);
    MissionManager::purgeSharedManager();
    SkillTable::purgeSharedTable();
    TalkLibrary::purgeSharedLibrary();
    LevelTable::purgeSharedTable();
    ObjectLibrary::purgeSharedLibrary();
    ImagesetLoader::purgeSharedImagesetLoader();
    LocaleTable::purgeLocaleTable();
    NextGameBuffs::purgeSharedBuffs();
    destroyMultiPlayerMatch();
    SoundManager::purgeSoundManager();
    bossSchedulerDestroy();
}

void registerGameSettings() { local::registerLocalServiceSettings(); }

bool contentPackPresent() {
    const std::filesystem::path pack = std::filesystem::path(engine2d::platform::resourceDirectory()) / "game.res";
    std::error_code error;
    if (std::filesystem::is_regular_file(pack, error)) {
        readFirstScreenPictures();  // while the window is made
        return true;
    }
    engine2d::ccLog(engine2d::LogLevel::Error, "startup", "no content pack: '%s' is missing (see --resources)",
                    pack.string().c_str());
    return false;
}

}  // namespace Brivel
