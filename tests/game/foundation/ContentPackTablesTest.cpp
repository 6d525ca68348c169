// The game's readers on the content pack the build made: every table reads whole, without a
// warning, and holds what the rounds and screens look up.
#include "engine/platform/sdl/CCFileUtils.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "game/foundation/CharacterInfo.h"
#include "game/foundation/FrameTable.h"
#include "game/foundation/GuideManager.h"
#include "game/foundation/GuideStepManager.h"
#include "game/foundation/ImagesetLoader.h"
#include "game/foundation/LevelTable.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/ObjectLibrary.h"
#include "game/foundation/PlayModes.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordManager.h"
#include "game/foundation/ResourceFiles.h"
#include "game/foundation/SkillTable.h"
#include "game/foundation/StoreTables.h"
#include "game/foundation/TalkLibrary.h"
#include "game/foundation/TipsTable.h"
#include "tests/game/foundation/FoundationFixtures.h"
#include "tests/game/foundation/TableFixtures.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>

#include <set>
#include <string>

using namespace Brivel;
using namespace foundationtest;

namespace {

// The tables in start-up order, read from the built pack.
class ContentPackTablesTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        // The resource directory comes from the command line, as in the program, so every loader
        // below reads the pack the build made.
        const char* argv[] = {"test", "--resources", BRIVEL_TEST_RESOURCE_DIR};
        ASSERT_TRUE(engine2d::platform::PlatformSettings::shared().parseCommandLine(3, argv));
        engine2d::CCFileUtils::purgeFileUtils();
        // The capture starts before the first loader, so any warning from the loads lands in its
        // lines.
        ScopedLogCapture log;
        LocaleTable::sharedLocaleTable()->loadFile("data/chs.locale");
        loadCharacterText(readResourceText("localeRes/cn/charInfo.txt"));
        buildStoreTables();
        new FrameTable();
        ImagesetLoader::sharedImagesetLoader();
        LevelTable::createSharedTable();
        registerPackImageSets();
        // The talk library must exist before the next line dereferences it. Its level and guide
        // step groups are then handed to the two step managers.
        TalkLibrary::createSharedLibrary();
        const TalkLibrary& talks = *TalkLibrary::sharedLibrary();
        GuideStepManager::sharedGuideStepManager()->setGroups(talks.levelStepGroups);
        GuideManager::sharedGuideManager()->setStepGroups(talks.guideStepGroups);
        ObjectLibrary::createSharedLibrary();
        // The lines are copied out here because the capture ends with SetUp's scope.
        warnings_ = log.lines;
    }

    void TearDown() override {
        // The store tables fill these globals, so they are put back before the next test builds
        // them again: the items emptied and the free offer count set back to 5.
        gStoreItems.clear();
        gFreeOfferCount = 5;
        FoundationTest::TearDown();
        // Run after the settings reset in order, so that no later test resolves files against this
        // pack.
        engine2d::CCFileUtils::purgeFileUtils();
        engine2d::platform::PlatformSettings::shared().reset();
    }

    // As a member, it is built when the fixture is constructed, before SetUp, and destroyed only
    // after TearDown.
    ScopedLayout layout_{applyPhoneProfile};
    std::vector<std::string> warnings_;
};

}  // namespace

TEST_F(ContentPackTablesTest, EveryTableReadsWithoutAWarning) {
    EXPECT_TRUE(warnings_.empty()) << ::testing::PrintToString(warnings_);
    // The pack holds 29 store rows, and each of the first 11 must carry its text1.
    EXPECT_EQ(gStoreItems.size(), 29u);
    for (int row = 0; row < 11; ++row) EXPECT_FALSE(gStoreItems[row].text1.empty()) << row;
}

TEST_F(ContentPackTablesTest, ObjectsHavePicturesCaptionsAndFindableTags) {
    const ObjectLibrary& library = *ObjectLibrary::sharedLibrary();
    ASSERT_GT(library.objectCount(), 200);
    EXPECT_GE(library.allPacks().size(), 8u);
    ASSERT_EQ(library.themePacks().size(), 7u);
    for (int position = 0; position < library.objectCount(); ++position) {
        const ObjectInfo& record = *library.getObjectInfo(position);
        EXPECT_TRUE(record.hasPicture()) << record.imageName;
        EXPECT_NE(FrameTable::sharedFrameTable()->findImage(record.packName, record.imageName), nullptr)
            << record.imageName;
        EXPECT_GE(record.smallestSizeClass, 2);
        EXPECT_LE(record.smallestSizeClass, 6);
        int width = 0;
        int height = 0;
        // The sizes that the smallest size class fits to must find some object by size, so every
        // object can be reached through a size pick.
        record.fitToCells(record.smallestSizeClass, width, height);
        EXPECT_NE(library.pickObjectBySize(width, height), nullptr) << record.imageName;
        for (const std::string& tag : record.firstTags) {
            EXPECT_FALSE(library.findLcEntry(tag).caption2.empty()) << tag;
            // Each first tag must also resolve through a per-pack key: tag "cat" in the pack with
            // index 3 is looked up as "cat_3".
            EXPECT_NE(library.pickObjectByTagKey(formatString("%s_%d", tag, record.packIndex)), nullptr);
        }
    }
    ObjectLibrary& shared = *ObjectLibrary::sharedLibrary();
    // Eight packs are made active before the random picks, which then run 50 times under each
    // theme from 1 to 7, alternating the first argument.
    shared.chooseActivePacks(8);
    for (int theme = 1; theme <= 7; ++theme) {
        shared.currentTheme = theme;
        for (int i = 0; i < 50; ++i) {
            EXPECT_NE(shared.pickObjectAtRandom(i % 2 == 0, false, ObjectLibrary::kNoWorld), nullptr) << theme;
            EXPECT_NE(shared.pickObjectOfCurrentPack(), nullptr) << theme;
        }
    }
}

// Each story waypoint pays up to three stars when it is won, except the last waypoint's round,
// which leads to the stage clear instead; the gold crown asks for 110. The boss waits at the
// last waypoint with its talk, and the coin levels and bonus rounds lie along the way.
TEST_F(ContentPackTablesTest, EveryBigLevelPaysTheStarsOfTheGoldCrownBeforeItsBoss) {
    constexpr int kGoldStars = 110;
    const LevelTable& levels = *LevelTable::sharedTable();
    for (int id = 1; id <= 7; ++id) {
        SCOPED_TRACE(id);
        const LevelInfo* level = levels.findLevel(id);
        ASSERT_NE(level, nullptr);
        // Waypoint 0 and the last one are left out of the count. The assertion keeps the range 1
        // to last - 1 non-empty.
        const int last = static_cast<int>(level->kinds.size()) - 1;
        ASSERT_GT(last, 1);
        std::map<int, int> kinds;
        for (int i = 1; i < last; ++i) ++kinds[level->kindAt(i)];
        // Three stars a story waypoint against 110 needs at least 37 story waypoints, since 36
        // give only 108.
        EXPECT_GE(3 * kinds[kStoryMode], kGoldStars);
        EXPECT_GE(kinds[kCoinLevelMode], 2) << "coin levels";
        EXPECT_GE(kinds[kBubbleRoundMode], 2) << "bonus rounds";
        EXPECT_EQ(level->kindAt(last), kBossLevelMode) << "the boss";
        EXPECT_NE(TalkLibrary::sharedLibrary()->findStartTalk(id, last, false), nullptr);
        EXPECT_NE(TalkLibrary::sharedLibrary()->findResultTalk(id, last, true, false), nullptr);
    }
}

TEST_F(ContentPackTablesTest, BigLevelsTalksAndTutorialSteps) {
    const LevelTable& levels = *LevelTable::sharedTable();
    for (int id = 1; id <= 7; ++id) {
        const LevelInfo* level = levels.findLevel(id);
        ASSERT_NE(level, nullptr) << id;
        EXPECT_GE(level->waypoints.size(), 2u) << id;
        // Paths join neighbouring waypoints, so there is one fewer: 5 waypoints, 4 paths.
        EXPECT_EQ(level->paths.size(), level->waypoints.size() - 1) << id;
        EXPECT_NE(level->theme, 0) << id;
        EXPECT_FALSE(level->title.empty()) << id;
    }
    const TalkLibrary& talks = *TalkLibrary::sharedLibrary();
    for (int bigLevel = 1; bigLevel <= 7; ++bigLevel) {
        EXPECT_NE(talks.findStartTalk(bigLevel, 0, false), nullptr) << bigLevel;
        // Level 0 of every big level needs its start talk and a result talk for both values of the
        // third argument.
        EXPECT_NE(talks.findResultTalk(bigLevel, 0, true, false), nullptr) << bigLevel;
        EXPECT_NE(talks.findResultTalk(bigLevel, 0, false, false), nullptr) << bigLevel;
    }
    // Each of the groups 1 to 11 must yield a talk.
    for (int boss = 1; boss <= 11; ++boss) EXPECT_NE(talks.pickRandomTalkInGroup(boss), nullptr) << boss;
    EXPECT_NE(talks.findGuideTalk(1, 102, 1, false), nullptr);
    EXPECT_NE(talks.teamText.find("Brivel"), std::string::npos);

    // The tutorial round: big level 1, level 0, from step 1; every object step names a tag of
    // the first theme's pack.
    GuideStepManager& steps = *GuideStepManager::sharedGuideStepManager();
    int counter = 1;
    steps.beginSteps(1, 0, &counter);
    EXPECT_GE(steps.countSteps(), 4);
    ObjectLibrary& library = *ObjectLibrary::sharedLibrary();
    library.currentTheme = 1;
    // The theme and the active packs are set before the loop, because pickObjectWithTag runs on
    // the shared library's state.
    library.setActivePacks({});
    while (!steps.isFinished()) {
        EXPECT_NE(steps.takeStepTalk(), nullptr) << counter;
        const GuideStepGroup* group = steps.findCurrentStep();
        ASSERT_NE(group, nullptr) << counter;
        for (const GuideStep& step : group->steps) {
            if (step.kind == kTaggedObjectsStep) {
                EXPECT_NE(library.pickObjectWithTag(step.target), nullptr) << step.target;
            }
        }
        // Advancing after the checks means each group, from the first, is checked once.
        steps.nextStep();
    }
}

TEST_F(ContentPackTablesTest, SkillsTipsAndMissionsReadWithTheGameReaders) {
    PlayerRecordManager::createSharedManager();
    PlayerRecord::sharedPlayerRecord()->languageIndex = 1;  // the language start-up fixes
    // A second capture covers only the three loads below, apart from the warnings SetUp already
    // gathered.
    ScopedLogCapture log;
    SkillTable::createSharedTable();
    TipsTable::createSharedTable();
    MissionManager::createSharedManager();
    EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);

    const SkillTable& skills = *SkillTable::sharedTable();
    // There is one skill for each type from 0 to kSkillTypeCount - 1, each found by its type.
    EXPECT_EQ(skills.skills().size(), static_cast<std::size_t>(SkillTable::kSkillTypeCount));
    for (int type = 0; type < SkillTable::kSkillTypeCount; ++type) {
        const SkillInfo* skill = skills.findSkill(type);
        ASSERT_NE(skill, nullptr) << type;
        EXPECT_FALSE(skill->name.empty()) << type;
        // An underscore left in a description fails the test.
        EXPECT_EQ(skill->description.find('_'), std::string::npos) << type;
        EXPECT_GT(skill->maxLevel, 0) << type;
        EXPECT_GT(skill->upgradePrice, 0) << type;
    }

    const std::vector<std::string>& tips = TipsTable::sharedTable()->tips();
    EXPECT_EQ(tips.size(), 20u);
    // A result card asks for a tip of at most 60 bytes; every tip qualifies.
    for (const std::string& tip : tips) EXPECT_LE(tip.size(), 60u) << tip;

    const MissionManager& missions = *MissionManager::sharedManager();
    EXPECT_EQ(missions.templates().size(), static_cast<std::size_t>(kMissionKindCount));
    for (int kind = 0; kind < kMissionKindCount; ++kind) {
        // Missions are looked up by the id missionIdOf gives each kind, not by the kind itself.
        const int id = missionIdOf(static_cast<MissionKind>(kind));
        const MissionInfo* mission = missions.findMissionInfo(id);
        ASSERT_NE(mission, nullptr) << id;
        EXPECT_NE(mission->talkId, 0) << id;  // a talk kind the reader knows
        EXPECT_FALSE(mission->title.empty()) << id;
        const std::string shown = missions.formatDescription(*mission);
        // A '%' left in the shown text would mean a placeholder went unfilled.
        EXPECT_EQ(shown.find('%'), std::string::npos) << id << ": " << shown;
    }
}
