/*
 * Checks SkillTable and the character loader on in-memory text: a skill record's fields come from
 * one line, with underscores turned into spaces in name and description, and unlocked levels come
 * from counters of the shared PlayerRecord, capped by each skill's maximum and by kMaxSkillLevel.
 * refreshUnlockedLevels reports whether unlockedLevels changed, and a file cut short is logged,
 * the skill loader keeping the records read before the cut.
 */
#include "game/foundation/CharacterInfo.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordManager.h"
#include "game/foundation/SkillTable.h"
#include "tests/game/foundation/FoundationFixtures.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Brivel;
using namespace foundationtest;

namespace {

// Every type up to its list's length, with prices; "_" stands for blanks.
constexpr const char* kSkills =
    "0 Sharp_Eye See_more Need_level_%d_(%d/%d) 1 100 2 3 8\r\n"
    "1 Stage_Time a r 0 50 0 0 5\n"
    "2 Cool a r 0 50 0 0 5\n"
    "3 Box_Coins a r 0 50 0 0 6\n"
    "4 Time a r 0 50 0 0 8\n"
    "8 Lucky a r 0 50 0 0 6\n"
    "9 Rich a r 0 50 0 0 3\n"
    "0 Duplicate a r 0 1 0 0 1\n"
    "-1\n";

class SkillTableTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        PlayerRecordManager::createSharedManager();
        // Index 1 picks the cn folder, as the first test's archive path shows.
        record().languageIndex = 1;
    }

    static PlayerRecord& record() { return *PlayerRecord::sharedPlayerRecord(); }
};

}  // namespace

TEST_F(SkillTableTest, ReadsTheSkillFileOfTheLanguageFolder) {
    ScopedResourceArchive archive({{"localeRes/cn/skillInfo.txt", kSkills}});
    SkillTable::createSharedTable();
    const SkillTable& table = *SkillTable::sharedTable();
    // Seven: the second type-0 row is dropped and, as findSkill(0) shows, the first one is kept.
    ASSERT_EQ(table.skills().size(), 7u);
    const SkillInfo* eye = table.findSkill(0);
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->name, "Sharp Eye");
    EXPECT_EQ(eye->description, "See more");
    // Unlike name and description, the requirement format keeps its underscores.
    EXPECT_EQ(eye->requirementFormat, "Need_level_%d_(%d/%d)");
    EXPECT_EQ(eye->value1, 1);
    EXPECT_EQ(eye->upgradePrice, 100);
    EXPECT_EQ(eye->value3, 2);
    EXPECT_EQ(eye->value4, 3);
    EXPECT_EQ(eye->maxLevel, 8);
}

TEST_F(SkillTableTest, RequirementsGateTheLevels) {
    SkillTable::createSharedTable();
    SkillTable& table = *SkillTable::sharedTable();
    table.loadSkillText(kSkills);
    record().level = 5;
    EXPECT_EQ(table.computeUnlockedLevel(0), 2);   // levels 1 and 2 need 2 and 4; 3 needs 6
    EXPECT_EQ(table.computeUnlockedLevel(2), 1);   // 4, then 6
    EXPECT_EQ(table.computeUnlockedLevel(8), 1);   // level 1 at once
    record().boxesOpened = 10;
    EXPECT_EQ(table.computeUnlockedLevel(8), 2);
    EXPECT_EQ(table.computeUnlockedLevel(9), 0);   // 10 eye items used for level 1
    record().eyeItemsUsed = 1000;
    EXPECT_EQ(table.computeUnlockedLevel(9), 3);   // its maximum, never more
    EXPECT_EQ(table.computeUnlockedLevel(1), 5);   // always passes
    table.loadSkillText("1 Stage_Time a r 0 50 0 0 2147483647\n-1\n");
    // A maximum of INT_MAX is cut to kMaxSkillLevel.
    EXPECT_EQ(table.computeUnlockedLevel(1), SkillTable::kMaxSkillLevel);  // no skill goes higher
    table.loadSkillText(kSkills);
    EXPECT_EQ(table.computeUnlockedLevel(6), 0);   // no record
    EXPECT_FALSE(table.isLevelReachable(15, 1));
    EXPECT_FALSE(table.isLevelReachable(0, 100));  // beyond every list

    // The first refresh fills unlockedLevels and reports a change; the second, with the record
    // unchanged, returns false.
    EXPECT_TRUE(table.refreshUnlockedLevels());
    EXPECT_FALSE(table.refreshUnlockedLevels());
    EXPECT_EQ(table.unlockedLevels[0], 2);
    record().level = 6;
    // Level 6 meets skill 0's need for level 3, so this refresh changes it.
    EXPECT_TRUE(table.refreshUnlockedLevels());
    EXPECT_EQ(table.unlockedLevels[0], 3);
}

TEST_F(SkillTableTest, NextRequirementsAndProgress) {
    SkillTable::createSharedTable();
    const SkillTable& table = *SkillTable::sharedTable();
    // Current levels by type; an unlisted type counts as level 0, so type 2 asks for its level-1
    // need of 4.
    record().skills = {{0, 2}, {3, 1}, {14, 1}};
    record().roundsPlayed = 33;
    const struct {
        int type;
        int requirement;
        int progress;
    } cases[] = {
        {0, 6, 1},    {1, -1, 0},  {2, 4, 1},   {3, 10, 0},  {4, 20, 33}, {5, -1, 0},
        {8, -1, 0},   {9, 10, 0},  {12, 300, 0}, {14, -1, 0}, {15, -1, -1}, {-1, -1, -1},
    };
    // A requirement of -1 means no next level; progress -1 appears only for types 15 and -1 here,
    // while types 1, 5, 8 and 14 report 0.
    for (const auto& c : cases) {
        EXPECT_EQ(table.getNextLevelRequirement(c.type), c.requirement) << "type " << c.type;
        EXPECT_EQ(table.getRequirementProgress(c.type), c.progress) << "type " << c.type;
    }
}

TEST_F(SkillTableTest, EmptyMissingAndCutFiles) {
    SkillTable::createSharedTable();
    SkillTable& table = *SkillTable::sharedTable();
    // The leading -1 ends the text before any record, so nothing is read.
    table.loadSkillText("-1 0 Sight a r 0 1 0 0 8");
    EXPECT_TRUE(table.skills().empty());
    EXPECT_EQ(table.computeUnlockedLevel(0), 0);
    testsupport::LogCapture log;
    table.loadSkillText("0 Sight a r 0 1 0 0 8\n4 Time a r 0");  // no end mark, cut record
    EXPECT_EQ(table.skills().size(), 1u);
    EXPECT_EQ(log.text(), "skills: skill 4 is cut short; it and the rest are not read\n");
    // Without an archive entry the table is emptied rather than kept.
    table.loadSkillInfo();  // no archive entry
    EXPECT_TRUE(table.skills().empty());
}

TEST_F(SkillTableTest, CharacterFileIsReadLineByLine) {
    ScopedResourceArchive archive(
        {{"localeRes/cn/charInfo.txt",
          "1 the rest is ignored\r\nAnna\r\nrow one\r\nrow two\r\nrow three\r\nscreen\r\n"
          "2\nBen\na\nb\nc\nd\n"
          "1\nAgain\na\nb\nc\nd\n"
          "0\nNever\na\nb\nc\nd\n"}});
    // A record is an id line, with words after the number ignored, then five lines with the name
    // first; the repeated id 1 keeps Anna and the id-0 record is not kept.
    loadCharacterInfos();
    ASSERT_EQ(characterInfoTable.size(), 2u);
    EXPECT_EQ(characterInfoTable.at(1).displayName(), "Anna");
    EXPECT_EQ(characterInfoTable.at(1).lines[4], "screen");
    EXPECT_EQ(characterInfoTable.at(2).lines[1], "a");

    testsupport::LogCapture log;
    loadCharacterText("3\nCut\nshort");  // no end mark, a record cut short
    // The two earlier entries are gone as well, so each load replaces the table.
    EXPECT_TRUE(characterInfoTable.empty());
    EXPECT_EQ(log.text(), "characters: character 3 is cut short; not read\n");
    loadCharacterText("");
    EXPECT_TRUE(characterInfoTable.empty());
}
