#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzSession.h"
#include "fuzz/Harnesses.h"
#include "game/foundation/CharacterInfo.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/FrameTable.h"
#include "game/foundation/ImagesetLoader.h"
#include "game/foundation/LevelTable.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/ObjectLibrary.h"
#include "game/foundation/SkillTable.h"
#include "game/foundation/StringFormat.h"
#include "game/foundation/TalkInfo.h"
#include "game/foundation/TalkLibrary.h"
#include "game/foundation/TipsTable.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace brivelfuzz {

// The bytes as each of the game's data tables in turn: the image sets (then the object packs'
// sets made from them), the object library's three files, locale, skills, characters, tips,
// missions (each started), the level table and every kind of dialogue; then the lookups and
// texts the game makes of them, whose formatted texts keep within the formatter's bound.
// Every table is deleted again.
int fuzzGameTables(const std::uint8_t* data, std::size_t size) {
    using namespace Brivel;
    const FuzzSession session;
    const std::string text = inputText(data, size);
    std::srand(static_cast<unsigned int>(size));  // the picks draw from rand
    FuzzSession::writeArchive("none", nullptr, 0);  // the tables' own files are missing
    applyPhoneProfile();

    auto* frames = new FrameTable();
    ImagesetLoader::loadImageXmlText(text, *frames);
    registerPackImageSets();
    ObjectLibrary::createSharedLibrary();
    ObjectLibrary& objects = *ObjectLibrary::sharedLibrary();
    objects.loadSpecialPacksText(text);
    objects.loadObjectInfosText(text);
    objects.loadLcEntriesText(text);
    objects.chooseActivePacks(3);
    for (int pick = 0; pick < 8; ++pick) {
        objects.pickObjectAtRandom(pick % 2 == 0, pick % 3 == 0, ObjectLibrary::kNoWorld);
        objects.pickObjectBySize(pick % 4 + 1, pick % 3 + 1);
        objects.pickObjectOfPack(pick);
        objects.pickRandomSpecial();
    }

    LocaleTable::sharedLocaleTable()->loadText(text);
    LocaleTable::sharedLocaleTable()->localize(text);
    SkillTable::createSharedTable();
    SkillTable::sharedTable()->loadSkillText(text);
    SkillTable::sharedTable()->refreshUnlockedLevels();
    loadCharacterText(text);
    TipsTable::createSharedTable();
    TipsTable::sharedTable()->loadTipsText(text);
    TipsTable::sharedTable()->randomTipShorterThan(40);
    MissionManager::createSharedManager();
    MissionManager& missions = *MissionManager::sharedManager();
    missions.loadMissionText(text);
    for (const MissionInfo& mission : missions.templates()) {
        if (missions.formatDescription(mission).size() > kMaxFormattedLength) __builtin_trap();
        missions.addActiveMission(mission);
    }
    LevelTable::createSharedTable();
    LevelTable::sharedTable()->loadLevelText(text);

    TalkLibrary::createSharedLibrary();
    TalkLibrary& talks = *TalkLibrary::sharedLibrary();
    talks.readLevelTalks(text, talks.levelTalks, "fuzz");
    talks.readStartTalks(text, talks.startTalks, "fuzz");
    talks.readBossTalks(text, "fuzz");
    talks.readMissionTalks(text, "fuzz");
    talks.readGuideTalks(text, "fuzz");
    for (const TalkLibrary::TalkMap* map : {&talks.levelTalks, &talks.startTalks, &talks.bossTalks,
                                            &talks.missionTalks, &talks.guideTalks}) {
        for (const auto& [key, talk] : *map) {
            for (const TalkLine& line : talk.lines) {
                // A text without the name's directive is shown as it is; a formatted one is cut.
                const std::size_t bound = std::max(line.text.size(), kMaxFormattedLength);
                if (formatTalkText(line.text, "Ann").size() > bound) __builtin_trap();
            }
        }
    }

    TalkLibrary::purgeSharedLibrary();
    LevelTable::purgeSharedTable();
    MissionManager::purgeSharedManager();
    TipsTable::purgeSharedTable();
    characterInfoTable.clear();
    SkillTable::purgeSharedTable();
    LocaleTable::purgeLocaleTable();
    ObjectLibrary::purgeSharedLibrary();
    FrameTable::purgeSharedFrameTable();
    return 0;
}

}  // namespace brivelfuzz
