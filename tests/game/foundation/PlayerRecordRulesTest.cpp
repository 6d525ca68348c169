/*
 * Exercises the player profile's rules through gtest: tuning from skills and characters,
 * experience and levels, item and coin purchases, tallies with their achievements, endless and
 * big-level progress, and the save buffer round trip. Each test works on the shared PlayerRecord,
 * reached after the fixture creates the mission and record managers, with an Observer registered
 * to capture change notifications in order. What the record sends out is read back from a
 * CallRecorder's achievements, scores and events lists, and user-default counters are checked
 * directly through engine2d. Tests touching the endless counter reset it at both ends, because
 * that value lives outside the profile.
 */
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/GuideStep.h"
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
#include <utility>
#include <vector>

using namespace Brivel;
using namespace foundationtest;

namespace {

// Captures every change kind a PlayerRecord reports, in arrival order, so tests can assert both
// which notifications fired and their sequence.
class Observer : public PlayerRecordDelegate {
public:
    void onRecordChanged(int changeKind) override { kinds.push_back(changeKind); }
    std::vector<int> kinds;
};

// Fixture giving each test the shared managers, a registered observer and a recorder of outgoing
// calls.
class PlayerRecordRules : public FoundationTest {
protected:
    // The base setup runs first, then both shared managers are created, and only then is record()
    // first used, to register the observer.
    void SetUp() override {
        FoundationTest::SetUp();
        MissionManager::createSharedManager();
        PlayerRecordManager::createSharedManager();
        record().addDelegate(&observer);
    }
    // Delegates are dropped before the base teardown because observer dies with the fixture, while
    // the record it was registered on is reached through a shared accessor and may outlive it,
    // which would leave a dangling pointer.
    void TearDown() override {
        record().removeAllDelegates();
        FoundationTest::TearDown();
    }

    static PlayerRecord& record() { return *PlayerRecord::sharedPlayerRecord(); }
    static SoundManager& sounds() { return *SoundManager::sharedSoundManager(); }

    // Its achievements, scores and events lists collect what the record sends out; tests clear
    // them between cases when they need a fresh view.
    testsupport::CallRecorder services;
    Observer observer;
};

}  // namespace

// Pins the starting tuning values that the skill and character adjustments below are measured
// against.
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
    // resetTuning before each case keeps one skill's effect from leaking into the next; the member
    // pointer picks the one field each skill type is expected to set.
    for (const auto& c : cases) {
        record().resetTuning();
        record().applySkillLevel(c.type, c.level);
        EXPECT_NEAR(record().tuning.*c.value, c.expected, 1e-5f) << "type " << c.type;
    }
    // With skill type 2 at level 3 giving an itemCooldown of 21, character 2 brings it to 14.7,
    // which is 21 scaled by 0.7.
    record().skills = {{2, 3}};
    record().setCharacter(2);
    EXPECT_NEAR(record().tuning.itemCooldown, 14.7f, 1e-5f);
    record().setCharacter(99);  // no such character: nothing but the skills
    // Switching to an unknown character drops the previous character's bonus rather than keeping
    // it, leaving the skill value of 21.
    EXPECT_NEAR(record().tuning.itemCooldown, 21.0f, 1e-5f);
    record().applySkillLevel(15, 3);  // no such type
    record().setCharacter(8);
    // Character 8 sets rebornSeconds to 30 although no held skill touches it.
    EXPECT_FLOAT_EQ(record().tuning.rebornSeconds, 30.0f);
    record().setCharacter(4);
    record().upgradeSkill(4);  // applies only its own value: the bonus is gone until recomputed
    // 65 is type 4 at level 1 alone, since skills held only type 2 before; recomputeTuning then
    // adds character 4's bonus of ten on top, reaching 75.
    EXPECT_FLOAT_EQ(record().tuning.roundTime, 65.0f);
    record().recomputeTuning();
    EXPECT_FLOAT_EQ(record().tuning.roundTime, 75.0f);
}

TEST_F(PlayerRecordRules, ExperienceRaisesLevelsAndFeedsTheLevelMission) {
    // The mission is loaded and made active before any exp is added so that the level reached can
    // complete it; the observer is cleared afterwards to drop notifications from this setup.
    MissionManager::sharedManager()->loadMissionText(
        "missionID 10 paramBase 2 ParamFlag 1 title Up description Level_%d End");
    MissionManager::sharedManager()->addActiveMission(
        *MissionManager::sharedManager()->findMissionInfo(missionIdOf(kPlayerLevelMission)));
    observer.kinds.clear();
    EXPECT_EQ(PlayerRecord::expForLevel(1), 120);
    EXPECT_EQ(PlayerRecord::expForLevel(2), 280);
    EXPECT_EQ(PlayerRecord::expForLevel(5), 1000);
    // The largest int maps to itself, so the threshold does not overflow for huge levels.
    EXPECT_EQ(PlayerRecord::expForLevel(2147483647), 2147483647);

    // From level 1 with no exp, 300 minus the 120 level 1 needs leaves 180 at level 2, and addExp
    // returns the one level gained.
    EXPECT_EQ(record().addExp(300), 1);
    EXPECT_EQ(record().level, 2);
    EXPECT_EQ(record().exp, 180);
    // Progress is the exp held over the current level's threshold, 180 of 280.
    EXPECT_FLOAT_EQ(record().getExpProgress(), 180.0f / 280.0f);
    EXPECT_EQ(MissionManager::sharedManager()->popFinishedMission(), missionIdOf(kPlayerLevelMission));  // it saw 2
    // Reaching level 2 reports the level-up achievement and posts the new level to the level
    // leaderboard.
    EXPECT_EQ(services.achievements, std::vector<std::string>{"grp.lvlup"});
    EXPECT_EQ(services.scores.back(), std::make_pair(std::string("grp.lvlrank"), 2));
    // Callers notify; the mission the level finished told what it paid.
    EXPECT_EQ(observer.kinds, (std::vector<int>{kRecordCoinsChanged, kRecordExpChanged}));

    // expFactor scales the exp added, so the 1000 below counts as 1500.
    record().tuning.expFactor = 1.5f;
    EXPECT_EQ(record().addExp(1000), 3);  // 180 + 1500 = 1680: 280, 480 and 720 for levels 2-4
    EXPECT_EQ(record().level, 5);
    // After 280, 480 and 720 are taken from 1680, 200 remains at level 5; reaching level 5 also
    // reports its own achievement.
    EXPECT_EQ(record().exp, 200);
    EXPECT_EQ(services.achievements.back(), "grp.lvl5");
}

// Each call that gains levels owes one level-up screen, which its reward pays; the count is kept
// with the profile's saved sections, and a damaged entry owes what it plainly says or nothing.
TEST_F(PlayerRecordRules, ExperienceThatGainsLevelsOwesOneLevelUpPerCall) {
    // A fresh profile owes nothing, and exp that gains no level adds no debt.
    EXPECT_EQ(record().levelUpsOwed(), 0);
    record().addExp(10);
    EXPECT_EQ(record().levelUpsOwed(), 0);
    record().addExp(5000);  // several levels: one screen
    record().addExp(5000);
    EXPECT_EQ(record().levelUpsOwed(), 2);
    // payLevelUp settles one owed screen at a time.
    record().payLevelUp();
    EXPECT_EQ(record().levelUpsOwed(), 1);

    // A second record read from the first one's save buffer shows the owed count travels in the
    // saved sections; paying more times than owed stops at zero.
    PlayerRecord reread;
    ASSERT_TRUE(reread.readFromBuffer(record().buildSaveBuffer()));
    EXPECT_EQ(reread.levelUpsOwed(), 1);
    reread.payLevelUp();
    reread.payLevelUp();
    EXPECT_EQ(reread.levelUpsOwed(), 0);

    // The owed count is stored as text under the levelups owed key; only a whole non-negative
    // number counts, so a negative, a non-number, trailing junk or an empty string all read as
    // nothing owed.
    for (const auto& [text, owed] : std::vector<std::pair<std::string, int>>{
             {"3", 3}, {"-2", 0}, {"x", 0}, {"2x", 0}, {"", 0}}) {
        reread.stringMap["levelups owed"] = text;
        EXPECT_EQ(reread.levelUpsOwed(), owed) << text;
    }
}

// A mission that a level finishes pays in the call that reached the level: its coins at once,
// its experience once the climb is done, which may climb on; the call still owes one screen.
TEST_F(PlayerRecordRules, ALevelMissionPaysItsRewardWithinTheCallThatFinishedIt) {
    // This mission also carries coin and exp rewards, so reaching its level pays in the middle of
    // the climb.
    MissionManager::sharedManager()->loadMissionText(
        "missionID 10 paramBase 2 ParamFlag 1 rewardCoinBase 10 rewardExpBase 200 title Up description Level_%d End");
    MissionManager::sharedManager()->addActiveMission(
        *MissionManager::sharedManager()->findMissionInfo(missionIdOf(kPlayerLevelMission)));
    const int coins = record().coins;
    EXPECT_EQ(record().addExp(300), 2);  // level 2 with 180; then 200 more: past 280, level 3 with 100
    EXPECT_EQ(record().level, 3);
    EXPECT_EQ(record().exp, 100);
    // The only coins added are the mission's 10.
    EXPECT_EQ(record().coins, coins + 10);
    // Two levels gained in one call still owe a single screen.
    EXPECT_EQ(record().levelUpsOwed(), 1);
    // A finished mission leaves the active list.
    EXPECT_EQ(MissionManager::sharedManager()->findActiveMission(missionIdOf(kPlayerLevelMission)), nullptr);
}

TEST_F(PlayerRecordRules, RankTitlesCombinePrefixAndNoun) {
    const struct {
        int level;
        const char* title;
    } cases[] = {{1, "Tiny Soldier"}, {5, "Super Soldier"}, {6, "Tiny Crasher"},
                 {60, "Super God"},   {61, "Super God"},   {0, "Tiny Soldier"}};
    // Levels 1 and 5 share the noun Soldier and level 6 starts Crasher; 61 stays at the last title
    // and 0 falls back to the first, so out-of-range levels clamp.
    for (const auto& c : cases) EXPECT_EQ(PlayerRecord::getRankTitle(c.level), c.title);
    // getOwnRankTitle uses the record's own level, here 7.
    record().level = 7;
    EXPECT_EQ(record().getOwnRankTitle(), "Junior Crasher");
}

TEST_F(PlayerRecordRules, BuyingItems) {
    // A clock item costs 300, so two cost 600: one coin short refuses the purchase and leaves
    // coins and the starting stock of 5 untouched.
    record().coins = 599;
    EXPECT_FALSE(record().buyItem(kRecordClockItemsChanged, 2));
    EXPECT_EQ(record().coins, 599);
    EXPECT_EQ(record().clockItems, 5);

    record().coins = 600;
    // An exact balance is enough; the coin change is told before the stock change, and one
    // analytics event names the item, the source and the count.
    EXPECT_TRUE(record().buyItem(kRecordClockItemsChanged, 2));
    EXPECT_EQ(record().coins, 0);
    EXPECT_EQ(record().clockItems, 7);
    EXPECT_EQ(observer.kinds, (std::vector<int>{kRecordCoinsChanged, kRecordClockItemsChanged}));
    EXPECT_EQ(services.events, std::vector<std::string>{"Buy_item_time/fast_board/2"});
    // counter holds the purchase count in the profile itself; the user default still reads 0 until
    // save writes it.
    EXPECT_EQ(record().counter(kBuyItemKey), 1);
    // The counter reaches the user defaults with the profile's save, as the purchase does.
    EXPECT_EQ(engine2d::getUserDefaultInteger(kBuyItemKey), 0);
    ASSERT_TRUE(record().save());
    EXPECT_EQ(engine2d::getUserDefaultInteger(kBuyItemKey), 1);

    record().coins = 100;
    EXPECT_TRUE(record().fastBuyItem(kRecordBombItemsChanged, 1));  // 80 x 1.2
    // The fast price of 96 leaves 4 of 100 coins, and the buy counter rises to 2.
    EXPECT_EQ(record().coins, 4);
    EXPECT_EQ(record().bombItems, 5);
    EXPECT_EQ(record().counter(kBuyItemKey), 2);

    record().coins = -5;  // from a damaged file: no purchase on credit
    EXPECT_FALSE(record().fastBuyItem(kRecordBroomItemsChanged, 1));
    EXPECT_FALSE(record().buyItem(kRecordExpChanged, 1));      // not an item
    EXPECT_FALSE(record().buyItem(kRecordEyeItemsChanged, 0));  // nothing to buy
    // The HUD that buys picks the sound.
    for (const SoundId sound : {200, 508}) EXPECT_TRUE(sounds().playingHandles(sound).empty()) << sound;
}

TEST_F(PlayerRecordRules, UpgradingSkills) {
    SkillTable::createSharedTable();
    // The skill table is loaded before any upgrade so the record can tell when a skill reaches its
    // maximum.
    SkillTable::sharedTable()->loadSkillText("0 Sight a r 0 10 0 0 8\n9 Rich a r 0 10 0 0 3\n-1");
    // The first upgrade of an unlearnt skill gives level 1 and reports the upgrade achievement.
    record().upgradeSkill(9);
    EXPECT_EQ(record().getSkillLevel(9), 1);
    EXPECT_EQ(services.achievements, std::vector<std::string>{"grp.upgradeSkill"});
    record().upgradeSkill(9);
    record().upgradeSkill(9);
    EXPECT_EQ(record().getSkillLevel(9), 3);
    // At level 3 skill 9 counts as maxed and reports its maximum achievement; the tuning follows
    // at once, findCoins being 4 at that level.
    EXPECT_EQ(services.achievements.back(), "grp.caishenMax");
    EXPECT_FLOAT_EQ(record().tuning.findCoins, 4.0f);

    // A skill already at its top level stays there when upgraded, yet its maximum achievement is
    // still reported, and only that one.
    record().skills.push_back({0, 8});
    services.achievements.clear();
    record().upgradeSkill(0);
    EXPECT_EQ(record().getSkillLevel(0), 8);
    EXPECT_EQ(services.achievements, std::vector<std::string>{"grp.shiliMax"});
    record().upgradeSkill(3);  // not in the table: no maximum
    EXPECT_EQ(record().getSkillLevel(3), 1);
    // A skill never learnt reads as level 0.
    EXPECT_EQ(record().getSkillLevel(5), 0);
}

// Found by the random-tap soak (seed 14): skills learnt out of type order were saved in that
// order and read back sorted, so the profile read back was not the one saved.
TEST_F(PlayerRecordRules, SkillsLearntInAnyOrderAreKeptAsTheFileReadsThemBack) {
    // Types arrive out of order and 3 comes twice; the record keeps one entry per type, sorted by
    // type, with the repeat raising 3 to level 2.
    for (int type : {9, 3, 12, 0, 3}) record().upgradeSkill(type);
    EXPECT_EQ(record().skills, (std::vector<PlayerRecord::SkillEntry>{{0, 1}, {3, 2}, {9, 1}, {12, 1}}));
    const Protocol::ByteBuffer saved = record().buildSaveBuffer();
    // Reading the save back into the same record and saving again must give identical bytes, which
    // holds only if the saved order matches the order reading produces.
    ASSERT_TRUE(record().readFromBuffer(saved));
    const Protocol::ByteBuffer read = record().buildSaveBuffer();
    EXPECT_EQ(std::vector<unsigned char>(saved.data(), saved.data() + saved.length()),
              std::vector<unsigned char>(read.data(), read.data() + read.length()));
}

TEST_F(PlayerRecordRules, CharactersUnlockOnceAndCountTowardsAchievements) {
    // Repeats are ignored and the list keeps first-unlock order; achievements fire at the first
    // unlocked character and at the fifth distinct one, never on a repeat.
    for (const int id : {3, 3, 5, 6, 6, 7, 8, 9}) record().unlockCharacter(id);
    EXPECT_EQ(record().unlockedCharacters, (std::vector<int>{3, 5, 6, 7, 8, 9}));
    EXPECT_EQ(services.achievements,
              (std::vector<std::string>{"grp.unlockCharacter1", "grp.unlockCharacter5"}));
    EXPECT_TRUE(record().isCharacterUnlocked(7));
    EXPECT_FALSE(record().isCharacterUnlocked(1));
}

namespace {

// What advancing a big level changed: its entry, the next big level opened.
std::pair<bool, bool> changed(const PlayerRecord::BigLevelAdvance& advance) {
    return {advance.entryAdvanced, advance.nextOpened};
}

}  // namespace

TEST_F(PlayerRecordRules, CompletingBigLevels) {
    // With stars from a run, completing big level 1 moves its entry from 1 to 2, appends an entry
    // at 1 for the next big level and clears the run stars.
    record().runStars = 9;
    EXPECT_EQ(changed(record().advanceBigLevel(1)), std::make_pair(true, true));
    EXPECT_EQ(record().bigLevelProgress, (std::vector<int>{2, 1}));
    EXPECT_EQ(record().runStars, 0);
    EXPECT_EQ(services.achievements,
              (std::vector<std::string>{"grp.completeLvl1", "grp.completeMagic"}));
    // Advancing again moves the entry on but does not open the next big level a second time.
    EXPECT_EQ(changed(record().advanceBigLevel(1)), std::make_pair(true, false));
    EXPECT_EQ(record().bigLevelProgress, (std::vector<int>{3, 1}));

    // When every entry is already 7 nothing advances or opens, yet completing big level 7 still
    // reports its achievements.
    record().bigLevelProgress = {7, 7, 7, 7, 7, 7, 7};
    services.achievements.clear();
    EXPECT_EQ(changed(record().advanceBigLevel(7)), std::make_pair(false, false));
    EXPECT_EQ(record().bigLevelProgress, std::vector<int>(7, 7));
    EXPECT_EQ(services.achievements,
              (std::vector<std::string>{"grp.completeLvl7", "grp.completeWest"}));
    // Indices below 1 or past the entries change nothing.
    EXPECT_EQ(changed(record().advanceBigLevel(-1)), std::make_pair(false, false));
    EXPECT_EQ(changed(record().advanceBigLevel(0)), std::make_pair(false, false));  // there is no big level 0
    EXPECT_EQ(changed(record().advanceBigLevel(9)), std::make_pair(false, false));

    // With the entries 2 and 1, index 1 counts as open and index 2 does not, while two big levels
    // count as open.
    record().bigLevelProgress = {2, 1};
    EXPECT_TRUE(record().isBigLevelOpen(1));
    EXPECT_FALSE(record().isBigLevelOpen(2));
    EXPECT_EQ(record().getOpenBigLevelCount(), 2);
    // Once the last entry reaches 2 the next big level is due, and unlockNextBigLevelIfDue appends
    // it at 1.
    record().bigLevelProgress = {2, 2};
    record().unlockNextBigLevelIfDue();
    EXPECT_EQ(record().bigLevelProgress, (std::vector<int>{2, 2, 1}));
}

TEST_F(PlayerRecordRules, RoundCountAchievementsComeExactlyOnce) {
    // countRoundPlayed takes no record and works on the shared one: from 298 the first call
    // reaches 299 with no report, the second reaches 300 and reports once, and the third, at 301,
    // adds nothing.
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
    // Adding the same delegate twice registers it once, so it sees a single coins change.
    record().addDelegate(&second);
    record().addDelegate(&second);
    // addCoins accepts a negative amount and notifies: the starting 500 drops to 480.
    record().addCoins(-20);
    EXPECT_EQ(record().coins, 480);
    EXPECT_EQ(observer.kinds, std::vector<int>{kRecordCoinsChanged});
    EXPECT_EQ(second.kinds, std::vector<int>{kRecordCoinsChanged});
    // After removal the second observer hears nothing more.
    record().removeDelegate(&second);
    record().notifyDelegates(kRecordEndlessRecordChanged);
    EXPECT_EQ(second.kinds.size(), 1u);

    // A new profile has not passed the first level.
    EXPECT_FALSE(record().isPastFirstLevel());
    const struct {
        int language;
        const char* path;
    } paths[] = {{1, "localeRes/cn/tips.txt"}, {2, "localeRes/zhk/tips.txt"}, {0, "localeRes/en/tips.txt"}};
    // Language index 1 picks cn, 2 picks zhk and 0 picks en as the folder under localeRes.
    for (const auto& p : paths) {
        record().languageIndex = p.language;
        EXPECT_EQ(record().localizedResourcePath("tips.txt"), p.path);
    }
    // A name made only of printf directives checks that the result still contains them verbatim.
    record().name = "%n%s";
    const std::string text = record().formatNotificationText();
    EXPECT_NE(text.find("%n%s"), std::string::npos);  // the name is text, never a format
}

TEST_F(PlayerRecordRules, EachItemHasOnePriceAndTheFastBoardScalesIt) {
    const struct {
        int item;
        int price;
        int fastPrice;  // x 1.2
    } cases[] = {{kRecordEyeItemsChanged, 200, 240},   {kRecordClockItemsChanged, 300, 360},
                 {kRecordBroomItemsChanged, 100, 120}, {kRecordBombItemsChanged, 80, 96},
                 {kRecordRebornItemsChanged, 500, 600}, {kRecordCoinsChanged, 0, 0}};
    // Each fast price is the plain price times 1.2, so 80 gives 96; a change kind that is not an
    // item prices at 0 both ways.
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerRecord::itemPrice(c.item), c.price) << "item " << c.item;
        EXPECT_EQ(PlayerRecord::fastItemPrice(c.item), c.fastPrice) << "item " << c.item;
    }
}

TEST_F(PlayerRecordRules, ThePurchaseRuleChargesStocksTellsAndCountsButPlaysNothing) {
    MissionManager* missions = MissionManager::sharedManager();
    // Per the assertions below, this mission is finished by two purchases.
    missions->loadMissionText("missionID 7 paramBase 2 ParamFlag 1 title Shop description Buy_%d End");
    missions->addActiveMission(*missions->findMissionInfo(missionIdOf(kItemsBoughtMission)));
    observer.kinds.clear();
    services.events.clear();
    record().coins = 1000;

    // The purchase names item, count, total price and source: 700 of 1000 coins leaves 300, brooms
    // go from 5 to 8, and the event text holds the item's name, the source and the count.
    PlayerRecord::PurchaseResult result = record().buyItems({kRecordBroomItemsChanged, 3, 700, "store"});
    EXPECT_TRUE(result.bought);
    EXPECT_FALSE(result.missionFinished);  // one purchase of the two the mission asks
    EXPECT_EQ(record().coins, 300);
    EXPECT_EQ(record().broomItems, 8);
    EXPECT_EQ(observer.kinds, (std::vector<int>{kRecordCoinsChanged, kRecordBroomItemsChanged}));
    EXPECT_EQ(services.events, std::vector<std::string>{"Buy_item_clean/store/3"});
    EXPECT_EQ(record().counter(kBuyItemKey), 1);

    // Used at once and sent to no analytics: the stock stays, the second purchase ends the mission.
    result = record().buyItems({kRecordRebornItemsChanged, 1, 300, nullptr, false});
    EXPECT_TRUE(result.bought);
    EXPECT_TRUE(result.missionFinished);
    EXPECT_EQ(missions->popFinishedMission(), missionIdOf(kItemsBoughtMission));
    EXPECT_EQ(record().coins, 0);
    // With the fifth field false the stock stays at 3 while 300 coins go; the null source sends no
    // event, so only the first event remains.
    EXPECT_EQ(record().rebornItems, 3);
    EXPECT_EQ(services.events.size(), 1u);

    // Short by one coin, or not an item: nothing changes and nobody is told.
    observer.kinds.clear();
    record().coins = 99;
    // Each refusal leaves coins, stock and the buy counter as they were and sends no notification.
    for (const PlayerRecord::ItemPurchase& refused : {PlayerRecord::ItemPurchase{kRecordBombItemsChanged, 1, 100, "store"},
                                                      PlayerRecord::ItemPurchase{kRecordCoinsChanged, 1, 10, "store"}}) {
        result = record().buyItems(refused);
        EXPECT_FALSE(result.bought);
        EXPECT_FALSE(result.missionFinished);
    }
    EXPECT_EQ(record().coins, 99);
    EXPECT_EQ(record().bombItems, 5);
    EXPECT_TRUE(observer.kinds.empty());
    EXPECT_EQ(record().counter(kBuyItemKey), 2);
    // The purchase rule plays neither of these sounds.
    for (const SoundId sound : {200, 508}) EXPECT_TRUE(sounds().playingHandles(sound).empty()) << sound;
}

TEST_F(PlayerRecordRules, CoinsAreSpentOnlyWhenThereAreEnoughAndCreditedWithoutATelling) {
    record().coins = 150;
    // Spending more than is held, or a negative price, fails with no change and no notification.
    EXPECT_FALSE(record().spendCoins(151));
    EXPECT_FALSE(record().spendCoins(-1));  // a price is never a gift
    EXPECT_EQ(record().coins, 150);
    EXPECT_TRUE(observer.kinds.empty());
    // Spending exactly the balance succeeds and notifies once.
    EXPECT_TRUE(record().spendCoins(150));
    EXPECT_EQ(record().coins, 0);
    EXPECT_EQ(observer.kinds, std::vector<int>{kRecordCoinsChanged});

    // creditCoins saturates: 40 plus the int maximum stays at the maximum, and neither credit
    // notifies anyone.
    record().creditCoins(40);
    record().creditCoins(2147483647);
    EXPECT_EQ(record().coins, 2147483647);  // never past the int range
    EXPECT_EQ(observer.kinds.size(), 1u);
}

TEST_F(PlayerRecordRules, ItemsAndSpinsAreAddedAndTakenNeverBelowNothing) {
    // addItems notifies with the item's own change kind; the stock of 5 becomes 7.
    record().addItems(kRecordClockItemsChanged, 2);
    EXPECT_EQ(record().clockItems, 7);
    EXPECT_EQ(observer.kinds, std::vector<int>{kRecordClockItemsChanged});
    record().rebornItems = 1;
    // takeItem returns the stock left, stops at 0 and sends no notification; a kind that is not an
    // item returns 0 and leaves coins alone.
    EXPECT_EQ(record().takeItem(kRecordRebornItemsChanged), 0);
    EXPECT_EQ(record().takeItem(kRecordRebornItemsChanged), 0);
    EXPECT_EQ(record().rebornItems, 0);
    EXPECT_EQ(record().takeItem(kRecordCoinsChanged), 0);  // not an item
    EXPECT_EQ(record().coins, 500);
    EXPECT_EQ(observer.kinds.size(), 1u);  // a use is told by its caller

    record().addSpins(2);
    // takeSpin reports whether a spin was there to take, so the third call fails with none left.
    EXPECT_TRUE(record().takeSpin());
    EXPECT_TRUE(record().takeSpin());
    EXPECT_FALSE(record().takeSpin());
    EXPECT_EQ(record().spins, 0);
}

TEST_F(PlayerRecordRules, TalliesReportTheirAchievementsAtTheirCounts) {
    using Tally = PlayerRecord::Tally;
    const struct {
        Tally tally;
        int PlayerRecord::*field;
        int before;
        std::vector<std::string> reported;
    } cases[] = {
        {Tally::kRoundsWon, &PlayerRecord::roundsWon, 49, {"grp.Win50"}},
        {Tally::kRoundsWon, &PlayerRecord::roundsWon, 50, {}},
        {Tally::kRoundsWon, &PlayerRecord::roundsWon, 99, {"grp.lmq.Win100"}},
        {Tally::kDoubleRounds, &PlayerRecord::doubleRounds, 9, {"grp.playDouble10"}},
        {Tally::kDoubleRounds, &PlayerRecord::doubleRounds, 99, {"grp.playDouble100"}},
        {Tally::kRoundsPlayed, &PlayerRecord::roundsPlayed, 999, {"grp.playGame1000"}},
        {Tally::kCorrectFinds, &PlayerRecord::correctFinds, 9999, {}},
        {Tally::kCorrectFinds, &PlayerRecord::correctFinds, 10000, {"grp.click1Million"}},
        {Tally::kCorrectFinds, &PlayerRecord::correctFinds, 20000, {"grp.click1Million"}},  // every find past it
        {Tally::kEndlessRounds, &PlayerRecord::endlessRounds, 99, {}},
        {Tally::kObstaclesTapped, &PlayerRecord::obstaclesTapped, 49, {}},
        {Tally::kBoxesOpened, &PlayerRecord::boxesOpened, 2147483647, {}},  // stays at the top
        {Tally::kEyeItemsUsed, &PlayerRecord::eyeItemsUsed, 0, {}},
        {Tally::kClockItemsUsed, &PlayerRecord::clockItemsUsed, 9, {}},
    };
    // Each case sets the field just below, at or past a threshold, counts once and checks the new
    // value and exactly the achievements reported.
    for (const auto& c : cases) {
        services.achievements.clear();
        record().*c.field = c.before;
        // Mirrors the saturation: 2147483647 stays put, any other count rises by one.
        const int expected = c.before == 2147483647 ? c.before : c.before + 1;
        EXPECT_EQ(record().countOne(c.tally), expected) << c.before;
        EXPECT_EQ(record().*c.field, expected) << c.before;
        EXPECT_EQ(services.achievements, c.reported) << c.before;
    }
}

TEST_F(PlayerRecordRules, TheEndOfARoundCountsTheStreakTimeAndRounds) {
    record().winStreak = 4;
    record().playSeconds = 100;
    record().countRoundEnd({true, true, false, 30.75, 1});  // a story win with the lucky bean
    EXPECT_EQ(record().winStreak, 5);
    // The trailing 1 gave one spin.
    EXPECT_EQ(record().spins, 1);
    // Seconds are added whole: 30.75 adds 30, and later 10.0 and 0.5 add 10 and 0, giving 130 and
    // then 140.
    EXPECT_EQ(record().playSeconds, 130);
    EXPECT_EQ(record().roundsPlayed, 1);
    EXPECT_EQ(record().roundsWon, 1);
    EXPECT_EQ(record().endlessRounds, 0);

    record().countRoundEnd({true, false, true, 10.0, 0});  // endless rounds always win; no streak
    EXPECT_EQ(record().winStreak, 5);
    EXPECT_EQ(record().roundsWon, 2);
    EXPECT_EQ(record().endlessRounds, 1);

    record().countRoundEnd({false, true, false, 0.5, 0});  // a story loss ends the streak
    EXPECT_EQ(record().winStreak, 0);
    EXPECT_EQ(record().roundsPlayed, 3);
    // A loss still counts as played but not as won.
    EXPECT_EQ(record().roundsWon, 2);
    EXPECT_EQ(record().playSeconds, 140);
}

// An endless result's count is noted in the profile with the result, and reaches the user default
// once the profile is saved: a process ended between the two counts the result once.
TEST_F(PlayerRecordRules, AnEndlessResultsCountIsNotedWithItAndReachesTheUserDefaultOnce) {
    // The endless count is a user default outside the profile, so it is reset before and after.
    resetUserDefaultInt(kEndlessCountKey);
    // noteEndlessResult only marks the result in the profile; the saved buffer carries that mark
    // while the user default stays 0.
    record().noteEndlessResult();
    PlayerRecord ended;  // the profile as saved, the user default never written
    ASSERT_TRUE(ended.readFromBuffer(record().buildSaveBuffer()));
    EXPECT_EQ(engine2d::getUserDefaultInteger(kEndlessCountKey), 0);
    // Counting in the reread record adds both the carried note and the new one, giving 2; the next
    // note and count add one more, giving 3.
    ended.noteEndlessResult();
    ended.countEndlessResult(5);
    EXPECT_EQ(engine2d::getUserDefaultInteger(kEndlessCountKey), 2);
    ended.noteEndlessResult();
    ended.countEndlessResult(5);
    EXPECT_EQ(engine2d::getUserDefaultInteger(kEndlessCountKey), 3);
    // Once counted, the note's string map entry is removed, so it cannot be counted again.
    EXPECT_EQ(ended.stringMap.count("endless results counted"), 0u);
    resetUserDefaultInt(kEndlessCountKey);
}

TEST_F(PlayerRecordRules, AnEndlessResultIsCountedReportedAndKeptOnlyWhenItBeatsTheBest) {
    resetUserDefaultInt(kEndlessCountKey);
    const struct {
        int found;
        int bestBefore;
        bool kept;
        std::vector<std::string> reported;
    } cases[] = {
        {0, 0, false, {"grp.playEndless1"}},  // nothing found is no record, even on a new profile
        {12, 12, false, {}},                  // level with the best
        {13, 12, true, {}},
        {69, 80, false, {}},
        {70, 80, false, {"grp.get70Endless"}},
    };
    // countEndlessResult always posts the found count to the endless leaderboard and reports
    // threshold achievements; keepEndlessRecord keeps only a strictly higher result and notifies
    // only then.
    for (const auto& c : cases) {
        services.achievements.clear();
        observer.kinds.clear();
        record().endlessRecord = c.bestBefore;
        record().countEndlessResult(c.found);
        EXPECT_EQ(record().keepEndlessRecord(c.found), c.kept) << c.found;
        EXPECT_EQ(record().endlessRecord, c.kept ? c.found : c.bestBefore) << c.found;
        EXPECT_EQ(observer.kinds, c.kept ? std::vector<int>{kRecordEndlessRecordChanged} : std::vector<int>{});
        EXPECT_EQ(services.achievements, c.reported) << c.found;
        EXPECT_EQ(services.scores.back(), std::make_pair(std::string("grp.endlessrank"), c.found));
    }
    // The fiftieth result shown reports its own achievement.
    while (engine2d::getUserDefaultInteger(kEndlessCountKey) < 49) incrementUserDefaultInt(kEndlessCountKey);
    services.achievements.clear();
    // The loop brings the counter to 49, so this count is the fiftieth whatever the found value.
    record().countEndlessResult(1);
    EXPECT_EQ(services.achievements, std::vector<std::string>{"grp.playEndless50"});
    resetUserDefaultInt(kEndlessCountKey);

    // Bonus records follow the same rule: a tie with 30 is refused, while 31 replaces it.
    record().bonusRecord = 30;
    EXPECT_FALSE(record().keepBonusScore(30));
    EXPECT_TRUE(record().keepBonusScore(31));
    EXPECT_EQ(record().bonusRecord, 31);
}

TEST_F(PlayerRecordRules, ARunThroughABigLevelGoesWaypointByWaypoint) {
    record().enterBigLevel(3);
    record().restartRun();
    // Two waypoints passed after the restart leave the level index at 3 and the run stars at 3,
    // the sum of the arguments.
    record().passWaypoint(3);
    record().passWaypoint(0);
    EXPECT_EQ(record().levelIndex, 3);
    EXPECT_EQ(record().runStars, 3);
    // Crowns are indexed from big level 1, so 3 writes the third entry; big levels 0 and 8 are
    // outside the seven and change nothing.
    record().keepCrown(3, 2);
    record().keepCrown(0, 1);  // no such big level
    record().keepCrown(8, 1);
    EXPECT_EQ(record().crowns, (std::vector<int>{3, 3, 2, 3, 3, 3, 3}));
    // Moving on sets the next big level and index 1 but keeps the stars; only restartRun clears
    // them here.
    record().moveToNextBigLevel();
    EXPECT_EQ(record().bigLevel, 4);
    EXPECT_EQ(record().levelIndex, 1);
    EXPECT_EQ(record().runStars, 3);  // kept until the big level's completion clears it
    record().restartRun();
    EXPECT_EQ(record().runStars, 0);
}

TEST_F(PlayerRecordRules, OffersAndHelpAreTakenOnceAndSwitchesToggle) {
    const struct {
        const char* what;
        bool (PlayerRecord::*take)();
    } once[] = {{"tutorial offer", &PlayerRecord::takeTutorialOffer},
                {"bonus help", &PlayerRecord::takeBonusHelp},
                {"gambling guide", &PlayerRecord::takeGamblingGuide}};
    // Each once-only offer is true on its first take and false ever after.
    for (const auto& offer : once) {
        EXPECT_TRUE((record().*offer.take)()) << offer.what;
        EXPECT_FALSE((record().*offer.take)()) << offer.what;
    }
    // The reborn bonus is there only after a grant, and one take uses the grant up.
    EXPECT_FALSE(record().takeRebornBonus());
    record().grantRebornBonus();
    EXPECT_TRUE(record().takeRebornBonus());
    EXPECT_FALSE(record().takeRebornBonus());

    // Each toggle returns the new state; music and effects both start on, so effects flip off and
    // then back on.
    EXPECT_FALSE(record().toggleMusic());
    EXPECT_FALSE(record().musicOn);
    EXPECT_FALSE(record().toggleEffects());
    EXPECT_TRUE(record().toggleEffects());
    // Guide step 5 is stored as kInterfaceGuideDone.
    record().setGuideStep(5);
    EXPECT_EQ(record().guideStep, kInterfaceGuideDone);

    // Naming the player also picks, unlocks and applies the character: character 6 turns on
    // eyeTimeBonus.
    record().namePlayer("Ann", 6);
    EXPECT_EQ(record().name, "Ann");
    EXPECT_EQ(record().character, 6);
    EXPECT_TRUE(record().tuning.eyeTimeBonus);
    EXPECT_EQ(record().unlockedCharacters, std::vector<int>{6});
}
