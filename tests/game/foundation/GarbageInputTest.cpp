#include "game/foundation/CharacterInfo.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/SkillTable.h"
#include "game/foundation/StringFormat.h"
#include "game/foundation/TipsTable.h"
#include "tests/game/foundation/FoundationFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace Brivel;
using namespace foundationtest;

namespace {

// Random bytes, often the ones the parsers look for.
std::string noise(std::size_t length) {
    static const char kInteresting[] = "\"\n\r %-0123456789End_.description missionID ";
    std::string text(length, '\0');
    for (char& c : text) {
        c = std::rand() % 2 == 0 ? kInteresting[std::rand() % (sizeof kInteresting - 1)]
                                 : static_cast<char>(std::rand());
    }
    return text;
}

}  // namespace

TEST_F(FoundationTest, EveryTextParserTakesNoiseWithoutHarm) {
    MissionManager::createSharedManager();
    SkillTable::createSharedTable();
    TipsTable::createSharedTable();
    std::srand(23);
    for (int trial = 0; trial < 300; ++trial) {
        const std::string text = noise(static_cast<std::size_t>(std::rand() % 400));
        LocaleTable::sharedLocaleTable()->loadText(text);
        SkillTable::sharedTable()->loadSkillText(text);
        SkillTable::sharedTable()->refreshUnlockedLevels();
        loadCharacterText(text);
        TipsTable::sharedTable()->loadTipsText(text);
        TipsTable::sharedTable()->randomTipShorterThan(10);
        MissionManager& missions = *MissionManager::sharedManager();
        missions.loadMissionText(text);
        for (const MissionInfo& mission : missions.templates()) {
            EXPECT_LE(missions.formatDescription(mission).size(), kMaxFormattedLength);
        }
        EXPECT_LE(formatString(text.c_str(), 1, 2.5, "three").size(), kMaxFormattedLength);
    }
}
