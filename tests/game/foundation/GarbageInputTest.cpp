/*
 * Feeds seeded pseudo-random text to each text parser and content table of the foundation. It
 * checks that nothing fails and that formatted strings stay within kMaxFormattedLength. The shared
 * tables are created first, then each of 300 trials pushes one noise string through loading,
 * refreshing, lookup and formatting calls. State left by one trial's garbage is also exercised by
 * the next trial.
 */
#include "game/foundation/CharacterInfo.h"
#include "game/foundation/FrameTable.h"
#include "game/foundation/ImagesetLoader.h"
#include "game/foundation/LevelTable.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/ObjectLibrary.h"
#include "game/foundation/SkillTable.h"
#include "game/foundation/StringFormat.h"
#include "game/foundation/TalkLibrary.h"
#include "game/foundation/TipsTable.h"
#include "tests/game/foundation/FoundationFixtures.h"
#include "tests/game/foundation/TableFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace Brivel;
using namespace foundationtest;

namespace {

// Random bytes, often the ones the parsers look for.
std::string noise(std::size_t length) {
    // Characters and words the parsers treat specially, so the noise often reaches their branches.
    // sizeof minus 1 leaves out the terminating zero.
    static const char kInteresting[] = "\"\n\r %-0123456789End_.description missionID |P_<>=win fail";
    std::string text(length, '\0');
    // Half the characters come from the list and half are arbitrary char values, including zero
    // and negative ones.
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
    // A fixed seed gives every run the same texts, so a failure can be replayed.
    std::srand(23);
    for (int trial = 0; trial < 300; ++trial) {
        const std::string text = noise(static_cast<std::size_t>(std::rand() % 400));
        LocaleTable::sharedLocaleTable()->loadText(text);
        SkillTable::sharedTable()->loadSkillText(text);
        SkillTable::sharedTable()->refreshUnlockedLevels();
        loadCharacterText(text);
        TipsTable::sharedTable()->loadTipsText(text);
        TipsTable::sharedTable()->randomTipShorterThan(10);
        TipsTable::sharedTable()->randomTipShorterThan(10, TipsFor::kBubbleRound);
        MissionManager& missions = *MissionManager::sharedManager();
        missions.loadMissionText(text);
        for (const MissionInfo& mission : missions.templates()) {
            // Every mission template left after the garbage must still format within the length
            // limit.
            EXPECT_LE(missions.formatDescription(mission).size(), kMaxFormattedLength);
        }
        // The noise itself is used as the format string, with three arguments of different types.
        EXPECT_LE(formatString(text.c_str(), 1, 2.5, "three").size(), kMaxFormattedLength);
    }
}

TEST_F(FoundationTest, EveryContentTableTakesNoiseWithoutHarm) {
    ScopedLayout layout(applyPhoneProfile);
    ScopedLogCapture log;
    auto* frames = new FrameTable();
    addPictures(*frames, 2, {{"cup", 64, 48}, {"0", 30, 90}});
    {
        // An empty archive lets the libraries be created with no content files. Its scope ends
        // before the loop, so only the noise fills them.
        ScopedResourceArchive archive({});
        ObjectLibrary::createSharedLibrary();
        TalkLibrary::createSharedLibrary();
        LevelTable::createSharedTable();
    }
    ObjectLibrary& objects = *ObjectLibrary::sharedLibrary();
    TalkLibrary& talks = *TalkLibrary::sharedLibrary();
    std::srand(29);
    static const char kXml[] =
        "<Imageset Name=\"P2\" Imagefile=\"t\" Width=\"64\" Height=\"8\">"
        "<Image XPos=\"1\" AnimNum=\"7\"/></>";
    for (int trial = 0; trial < 300; ++trial) {
        const std::string text = noise(static_cast<std::size_t>(std::rand() % 400));
        objects.loadSpecialPacksText(text);
        objects.loadObjectInfosText("P2_cup " + text + "\n" + text);
        objects.loadLcEntriesText(text);
        // Out-of-range values are drawn on purpose: rand() % 10 - 2 spans -2 to 7.
        objects.chooseActivePacks(std::rand() % 10 - 2);
        objects.currentTheme = std::rand() % 10 - 1;
        for (int pick = 0; pick < 20; ++pick) {
            objects.pickObjectAtRandom(pick % 2 == 0, pick % 3 == 0, ObjectLibrary::kNoWorld);
            objects.pickObjectBySize(std::rand() % 12 - 2, std::rand() % 12 - 2);
            // Tag prefixes of growing length are tried, from empty up to 19 characters.
            objects.pickObjectWithTag(text.substr(0, static_cast<std::size_t>(pick)));
            objects.pickObjectOfPack(std::rand() % 20 - 2);
        }
        LevelTable::sharedTable()->loadLevelText(text);
        std::string xml = kXml;
        // Up to six random positions in the valid XML are overwritten with noise characters. This
        // gives XML that is nearly well formed.
        for (std::size_t flip = 0; flip < 6 && !text.empty(); ++flip) {
            xml[static_cast<std::size_t>(std::rand()) % xml.size()] = text[flip % text.size()];
        }
        ImagesetLoader::loadImageXmlText(xml, *frames);
        ImagesetLoader::loadImageXmlText(text, *frames);
        talks.readLevelTalks(text, talks.levelTalks, "noise");
        talks.readStartTalks(text, talks.startTalks, "noise");
        talks.readBossTalks(text, "noise");
        talks.readMissionTalks(text, "noise");
        talks.readGuideTalks(text, "noise");
        // Every level talk line read from the noise must format with a name inside the length
        // limit.
        for (const auto& [key, talk] : talks.levelTalks) {
            for (const TalkLine& line : talk.lines) {
                EXPECT_LE(formatTalkText(line.text, "Ann").size(), kMaxFormattedLength);
            }
        }
    }
}
