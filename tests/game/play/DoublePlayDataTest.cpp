// The two-player match data: how the players are picked and what each may use.

#include "game/foundation/CharacterInfo.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordManager.h"
#include "game/play/versus/DoublePlayData.h"
#include "tests/game/play/PlayStage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>

using Brivel::DoublePlayData;
using Brivel::PlayerRecord;

namespace {

// Swaps the global character table for eleven made-up entries and creates the profile manager,
// then restores both in TearDown. The fixed srand seed makes the random picks repeat from run to
// run.
class DoublePlayDataTest : public playtest::PlayStage {
protected:
    void SetUp() override {
        PlayStage::SetUp();
        savedTable_ = Brivel::characterInfoTable;
        std::string text;
        // Each entry is an id line, a name line "Name<id>" and four filler lines. The text is
        // closed by a final "0" line.
        for (int id = 1; id <= 11; ++id) {
            text += std::to_string(id) + "\nName" + std::to_string(id) + "\nb\nc\nd\ne\n";
        }
        Brivel::loadCharacterText(text + "0\n");
        Brivel::PlayerRecordManager::createSharedManager();
        record = PlayerRecord::sharedPlayerRecord();
        std::srand(11);
    }
    void TearDown() override {
        Brivel::PlayerRecordManager::purgeSharedManager();
        Brivel::characterInfoTable = savedTable_;
        PlayStage::TearDown();
    }

    // Opens the first count big levels by filling the progress list with 1s.
    void openBigLevels(int count) { record->bigLevelProgress.assign(static_cast<std::size_t>(count), 1); }

    PlayerRecord* record = nullptr;
    DoublePlayData data;  // a match of the test's own, not the shared one

private:
    std::map<int, Brivel::CharacterInfo> savedTable_;
};

}  // namespace

TEST_F(DoublePlayDataTest, AFreshMatchHasTwoPlayersNeverNeighboursInTheCycle) {
    for (int i = 0; i < 300; ++i) {
        const DoublePlayData fresh;
        const int first = fresh.characters[0];
        const int second = fresh.characters[1];
        ASSERT_GE(first, 1);
        ASSERT_LE(first, 11);
        EXPECT_NE(second, first);
        // first % 11 + 1 is the next id in the 1..11 cycle: 4 gives 5, and 11 wraps to 1. The
        // second player must never be that neighbour.
        EXPECT_NE(second, first % 11 + 1);
        EXPECT_EQ(fresh.names[1], "Name" + std::to_string(second));
        // All four of these counters start at zero in a fresh match, so their sum must be 0.
        EXPECT_EQ(fresh.foundCounts[0] + fresh.foundCounts[1] + fresh.eyeItems[0] + fresh.bombItems[1], 0);
    }
}

TEST_F(DoublePlayDataTest, WithOnlyTheFirstBigLevelOpenThePlayersComeFromItsCharacterAndTheFourOthers) {
    openBigLevels(1);
    // Player 0 must land on each allowed id at least once over 300 draws, so the seen set equals
    // the allowed set.
    const std::set<int> allowed{4, 8, 9, 10, 11};
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        data.repickCharacters();
        EXPECT_NE(data.characters[0], data.characters[1]);
        EXPECT_TRUE(allowed.count(data.characters[0]) && allowed.count(data.characters[1]))
            << data.characters[0] << " " << data.characters[1];
        seen.insert(data.characters[0]);
    }
    EXPECT_EQ(seen, allowed);
}

TEST_F(DoublePlayDataTest, ThePairEightAndTwoBecomesFourAgainstTwo) {
    openBigLevels(5);  // the candidates: 4, 3, 6, 1, 2, 8, 9, 10, 11
    int fourAgainstTwo = 0;
    for (int i = 0; i < 2000; ++i) {
        data.repickCharacters();
        const bool eightAndTwo = (data.characters[0] == 8 && data.characters[1] == 2) ||
                                 (data.characters[0] == 2 && data.characters[1] == 8);
        EXPECT_FALSE(eightAndTwo);
        if (data.characters[0] == 4 && data.characters[1] == 2) ++fourAgainstTwo;
    }
    // 4-2 is drawn itself and also made from 8-2 and 2-8: about three times as often as another pair.
    EXPECT_GT(fourAgainstTwo, 40);
}

TEST_F(DoublePlayDataTest, EachPlayerMayUseHalfTheProfilesItemsAndThePickResetsTheTallies) {
    struct Case {
        int eyes, brooms, bombs;
        int eachEye, eachBroom, eachBomb;
    };
    // Each player gets half of the profile's stock, rounded down: 5 eyes gives 2, 9 bombs gives 4,
    // 1 eye gives 0 and 3 bombs gives 1.
    for (const Case& c : {Case{5, 4, 9, 2, 2, 4}, Case{1, 0, 3, 0, 0, 1}}) {
        record->eyeItems = c.eyes;
        record->broomItems = c.brooms;
        record->bombItems = c.bombs;
        // Stale found counts that the pick must reset to 0.
        data.foundCounts = {3, 4};
        data.repickCharacters();
        for (int player = 0; player < 2; ++player) {
            const auto i = static_cast<std::size_t>(player);
            EXPECT_EQ(data.eyeItems[i], c.eachEye);
            EXPECT_EQ(data.broomItems[i], c.eachBroom);
            EXPECT_EQ(data.bombItems[i], c.eachBomb);
            EXPECT_EQ(data.foundCounts[i], 0);
            EXPECT_EQ(data.names[i], "Name" + std::to_string(data.characters[i]));
        }
        // The profile is not charged.
        EXPECT_EQ(record->eyeItems, c.eyes);
    }
}

TEST_F(DoublePlayDataTest, ADisabledMatchKeepsItsPlayers) {
    data.characters = {5, 7};
    data.foundCounts = {1, 2};
    // With the match disabled, the pick changes neither the characters nor the found counts.
    data.enabled = false;
    data.repickCharacters();
    EXPECT_EQ(data.characters[0], 5);
    EXPECT_EQ(data.characters[1], 7);
    EXPECT_EQ(data.foundCounts[1], 2);
}
