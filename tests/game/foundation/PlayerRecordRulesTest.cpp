#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordManager.h"
#include "game/foundation/SkillTable.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/UserDefaultCounters.h"
#include "game/foundation/UserDefaultKeys.h"
#include "tests/game/foundation/FoundationFixtures.h"
#include "tests/support/CallRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Brivel;
using namespace foundationtest;

namespace {

class Observer : public PlayerRecordDelegate {
public:
    void onRecordChanged(int changeKind) override { kinds.push_back(changeKind); }
    std::vector<int> kinds;
};

class PlayerRecordRules : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        MissionManager::createSharedManager();
        PlayerRecordManager::createSharedManager();
        record().addDelegate(&observer);
    }
    void TearDown() override {
        record().removeAllDelegates();
        FoundationTest::TearDown();
    }

    static PlayerRecord& record() { return *PlayerRecord::sharedPlayerRecord(); }
    static SoundManager& sounds() { return *SoundManager::sharedSoundManager(); }

    testsupport::CallRecorder services;
    Observer observer;
};

}  // namespace

TEST_F(PlayerRecordRules, ANewProfileHasTheDefaultTuning) {
    const PlayerTuning& t = record().tuning;
    EXPECT_FLOAT_EQ(t.roundTime, 60.0f);
    EXPECT_FLOAT_EQ(t.itemCooldown, 30.0f);
    EXPECT_FLOAT_EQ(t.timeObjectSeconds, 20.0f);
    EXPECT_FLOAT_EQ(t.expFactor, 1.0f);
    EXPECT_EQ(t.bonusCoins, 5);
    EXPECT_EQ(t.stageCoins, 2);
}

TEST_F(PlayerRecordRules, SkillsSetOneValueEachAndCharactersAddTheirBonus) {
    const struct {
        int type;
        int level;
        float PlayerTuning::*value;
        float expected;
    } cases[] = {
        {1, 3, &PlayerTuning::stageSeconds, 5.0f},
        {2, 3, &PlayerTuning::itemCooldown, 21.0f},
        {4, 2, &PlayerTuning::roundTime, 70.0f},
        {5, 2, &PlayerTuning::wrongTapPenalty, 5.0f},
        {6, 5, &PlayerTuning::obstacleFactor, 0.5f},
        {8, 4, &PlayerTuning::boxOdds, 0.35f},
        {9, 1, &PlayerTuning::findCoins, 2.0f},
        {10, 2, &PlayerTuning::expPerStar, 9.0f},
        {11, 8, &PlayerTuning::endlessCap, 220.0f},
        {12, 4, &PlayerTuning::findSeconds, 5.0f},
        {13, 2, &PlayerTuning::timeObjectSeconds, 28.0f},
        {14, 5, &PlayerTuning::expFactor, 1.5f},
    };
    for (const auto& c : cases) {
        record().resetTuning();
        record().applySkillLevel(c.type, c.level);
        EXPECT_NEAR(record().tuning.*c.value, c.expected, 1e-5f) << "type " << c.type;
    }
    record().skills = {{2, 3}};
    record().setCharacter(2);
    EXPECT_NEAR(record().tuning.itemCooldown, 14.7f, 1e-5f);
    record().setCharacter(99);  // no such character: nothing but the skills
    EXPECT_NEAR(record().tuning.itemCooldown, 21.0f, 1e-5f);
    record().applySkillLevel(15, 3);  // no such type
    record().setCharacter(8);
    EXPECT_FLOAT_EQ(record().tuning.rebornSeconds, 30.0f);
    record().setCharacter(4);
    record().upgradeSkill(4);  // applies only its own value: the bonus is gone until recomputed
    EXPECT_FLOAT_EQ(record().tuning.roundTime, 65.0f);
    record().recomputeTuning();
    EXPECT_FLOAT_EQ(record().tuning.roundTime, 75.0f);
}

TEST_F(PlayerRecordRules, ExperienceRaisesLevelsAndFeedsTheLevelMission) {
    MissionManager::sharedManager()->loadMissionText(
        "missionID 10 paramBase 2 ParamFlag 1 title Up description Level_%d End");
    MissionManager::sharedManager()->addActiveMission(*MissionManager::sharedManager()->findMissionInfo(10));
    observer.kinds.clear();
    EXPECT_EQ(PlayerRecord::expForLevel(1), 120);
    EXPECT_EQ(PlayerRecord::expForLevel(2), 280);
    EXPECT_EQ(PlayerRecord::expForLevel(5), 1000);
    EXPECT_EQ(PlayerRecord::expForLevel(2147483647), 2147483647);

    EXPECT_EQ(record().addExp(300), 1);
    EXPECT_EQ(record().level, 2);
    EXPECT_EQ(record().exp, 180);
    EXPECT_FLOAT_EQ(record().getExpProgress(), 180.0f / 280.0f);
    EXPECT_EQ(MissionManager::sharedManager()->popFinishedMission(), 10);  // it saw 2
    EXPECT_EQ(services.achievements, std::vector<std::string>{"grp.lvlup"});
    EXPECT_EQ(services.scores.back(), std::make_pair(std::string("grp.lvlrank"), 2));
    EXPECT_TRUE(observer.kinds.empty());  // callers notify

    record().tuning.expFactor = 1.5f;
    EXPECT_EQ(record().addExp(1000), 3);  // 180 + 1500 = 1680: 280, 480 and 720 for levels 2-4
    EXPECT_EQ(record().level, 5);
    EXPECT_EQ(record().exp, 200);
    EXPECT_EQ(services.achievements.back(), "grp.lvl5");
}

TEST_F(PlayerRecordRules, RankTitlesCombinePrefixAndNoun) {
    const struct {
        int level;
        const char* title;
    } cases[] = {{1, "Tiny Soldier"}, {5, "Super Soldier"}, {6, "Tiny Crasher"},
                 {60, "Super God"},   {61, "Super God"},   {0, "Tiny Soldier"}};
    for (const auto& c : cases) EXPECT_EQ(PlayerRecord::getRankTitle(c.level), c.title);
    record().level = 7;
    EXPECT_EQ(record().getOwnRankTitle(), "Junior Crasher");
}

TEST_F(PlayerRecordRules, BuyingItems) {
    record().coins = 599;
    EXPECT_FALSE(record().buyItem(6, 2));
    EXPECT_EQ(sounds().playingHandles(508).size(), 1u);
    EXPECT_TRUE(sounds().playingHandles(200).empty());
    EXPECT_EQ(record().coins, 599);
    EXPECT_EQ(record().clockItems, 5);

    record().coins = 600;
    EXPECT_TRUE(record().buyItem(6, 2));
    EXPECT_EQ(record().coins, 0);
    EXPECT_EQ(record().clockItems, 7);
    EXPECT_EQ(observer.kinds, (std::vector<int>{3, 6}));
    EXPECT_EQ(services.events, std::vector<std::string>{"Buy_item_time/fast_board/2"});
    EXPECT_EQ(sounds().playingHandles(200).size(), 1u);
    EXPECT_EQ(engine2d::getUserDefaultInteger(kBuyItemKey), 1);

    record().coins = 100;
    EXPECT_TRUE(record().fastBuyItem(8, 1));  // 80 x 1.2
    EXPECT_EQ(record().coins, 4);
    EXPECT_EQ(record().bombItems, 5);
    EXPECT_EQ(engine2d::getUserDefaultInteger(kBuyItemKey), 2);

    record().coins = -5;  // from a damaged file: no purchase on credit
    EXPECT_FALSE(record().fastBuyItem(7, 1));
    EXPECT_FALSE(record().buyItem(4, 1));   // not an item kind
    EXPECT_FALSE(record().buyItem(5, 0));   // nothing to buy
}

TEST_F(PlayerRecordRules, UpgradingSkills) {
    SkillTable::createSharedTable();
    SkillTable::sharedTable()->loadSkillText("0 Sight a r 0 10 0 0 8\n9 Rich a r 0 10 0 0 3\n-1");
    record().upgradeSkill(9);
    EXPECT_EQ(record().getSkillLevel(9), 1);
    EXPECT_EQ(services.achievements, std::vector<std::string>{"grp.upgradeSkill"});
    record().upgradeSkill(9);
    record().upgradeSkill(9);
    EXPECT_EQ(record().getSkillLevel(9), 3);
    EXPECT_EQ(services.achievements.back(), "grp.caishenMax");
    EXPECT_FLOAT_EQ(record().tuning.findCoins, 4.0f);

    record().skills.push_back({0, 8});
    services.achievements.clear();
    record().upgradeSkill(0);
    EXPECT_EQ(record().getSkillLevel(0), 8);
    EXPECT_EQ(services.achievements, std::vector<std::string>{"grp.shiliMax"});
    record().upgradeSkill(3);  // not in the table: no maximum
    EXPECT_EQ(record().getSkillLevel(3), 1);
    EXPECT_EQ(record().getSkillLevel(5), 0);
}

// Found by the random-tap soak (seed 14): skills learnt out of type order were saved in that
// order and read back sorted, so the profile read back was not the one saved.
TEST_F(PlayerRecordRules, SkillsLearntInAnyOrderAreKeptAsTheFileReadsThemBack) {
    for (int type : {9, 3, 12, 0, 3}) record().upgradeSkill(type);
    EXPECT_EQ(record().skills, (std::vector<PlayerRecord::SkillEntry>{{0, 1}, {3, 2}, {9, 1}, {12, 1}}));
    const Protocol::ByteBuffer saved = record().buildSaveBuffer();
    ASSERT_TRUE(record().readFromBuffer(saved));
    const Protocol::ByteBuffer read = record().buildSaveBuffer();
    EXPECT_EQ(std::vector<unsigned char>(saved.data(), saved.data() + saved.length()),
              std::vector<unsigned char>(read.data(), read.data() + read.length()));
}

TEST_F(PlayerRecordRules, CharactersUnlockOnceAndCountTowardsAchievements) {
    for (const int id : {3, 3, 5, 6, 6, 7, 8, 9}) record().unlockCharacter(id);
    EXPECT_EQ(record().unlockedCharacters, (std::vector<int>{3, 5, 6, 7, 8, 9}));
    EXPECT_EQ(services.achievements,
              (std::vector<std::string>{"grp.unlockCharacter1", "grp.unlockCharacter5"}));
    EXPECT_TRUE(record().isCharacterUnlocked(7));
    EXPECT_FALSE(record().isCharacterUnlocked(1));
}

TEST_F(PlayerRecordRules, CompletingBigLevels) {
    record().runStars = 9;
    EXPECT_EQ(record().advanceBigLevel(1), 3);
    EXPECT_EQ(record().bigLevelProgress, (std::vector<int>{2, 1}));
    EXPECT_EQ(record().runStars, 0);
    EXPECT_EQ(services.achievements,
              (std::vector<std::string>{"grp.completeLvl1", "grp.completeMagic"}));
    EXPECT_EQ(record().advanceBigLevel(1), 1);
    EXPECT_EQ(record().bigLevelProgress, (std::vector<int>{3, 1}));

    record().bigLevelProgress = {7, 7, 7, 7, 7, 7, 7};
    services.achievements.clear();
    EXPECT_EQ(record().advanceBigLevel(7), 0);
    EXPECT_EQ(record().bigLevelProgress, std::vector<int>(7, 7));
    EXPECT_EQ(services.achievements,
              (std::vector<std::string>{"grp.completeLvl7", "grp.completeWest"}));
    EXPECT_EQ(record().advanceBigLevel(-1), 0);
    EXPECT_EQ(record().advanceBigLevel(0), 0);  // there is no big level 0
    EXPECT_EQ(record().advanceBigLevel(9), 0);

    record().bigLevelProgress = {2, 1};
    EXPECT_TRUE(record().isBigLevelOpen(1));
    EXPECT_FALSE(record().isBigLevelOpen(2));
    EXPECT_EQ(record().getOpenBigLevelCount(), 2);
    record().bigLevelProgress = {2, 2};
    record().unlockNextBigLevelIfDue();
    EXPECT_EQ(record().bigLevelProgress, (std::vector<int>{2, 2, 1}));
}

TEST_F(PlayerRecordRules, RoundCountAchievementsComeExactlyOnce) {
    record().roundsPlayed = 298;
    countRoundPlayed();
    EXPECT_TRUE(services.achievements.empty());
    countRoundPlayed();
    EXPECT_EQ(services.achievements, std::vector<std::string>{"grp.playGame300"});
    countRoundPlayed();
    EXPECT_EQ(services.achievements.size(), 1u);
    EXPECT_EQ(record().roundsPlayed, 301);
}

TEST_F(PlayerRecordRules, CoinsDelegatesAndTexts) {
    Observer second;
    record().addDelegate(&second);
    record().addDelegate(&second);
    record().addCoins(-20);
    EXPECT_EQ(record().coins, 480);
    EXPECT_EQ(observer.kinds, std::vector<int>{3});
    EXPECT_EQ(second.kinds, std::vector<int>{3});
    record().removeDelegate(&second);
    record().notifyDelegates(12);
    EXPECT_EQ(second.kinds.size(), 1u);

    EXPECT_FALSE(record().isPastFirstLevel());
    const struct {
        int language;
        const char* path;
    } paths[] = {{1, "localeRes/cn/tips.txt"}, {2, "localeRes/zhk/tips.txt"}, {0, "localeRes/en/tips.txt"}};
    for (const auto& p : paths) {
        record().languageIndex = p.language;
        EXPECT_EQ(record().localizedResourcePath("tips.txt"), p.path);
    }
    record().name = "%n%s";
    const std::string text = record().formatNotificationText();
    EXPECT_NE(text.find("%n%s"), std::string::npos);  // the name is text, never a format
}
