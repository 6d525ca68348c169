/*
 * Tests TipsTable, which keeps the lines of a tips text up to the first "End" line and hands them
 * out as a list or at random, optionally filtered for the bubble round. Tips come either from the
 * localized tips file when the table is created, or from loadTipsText, which replaces the list.
 */
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordManager.h"
#include "game/foundation/TipsTable.h"
#include "tests/game/foundation/FoundationFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

using namespace Brivel;
using namespace foundationtest;

TEST_F(FoundationTest, TipsAreTheLinesBeforeTheFirstStopLine) {
    PlayerRecordManager::createSharedManager();
    // With language index 1 the table reads the cn tips file from the archive.
    PlayerRecord::sharedPlayerRecord()->languageIndex = 1;
    // CR LF ends are dropped from the tips, and the text after "End" is never a tip.
    ScopedResourceArchive archive({{"localeRes/cn/tips.txt", "Look closely\r\n长一点的提示\r\nEnd\r\nnot a tip\n"}});
    TipsTable::createSharedTable();
    TipsTable& tips = *TipsTable::sharedTable();
    EXPECT_EQ(tips.tips(), (std::vector<std::string>{"Look closely", "长一点的提示"}));

    std::srand(4);
    std::set<std::string> drawn;
    int shortOnes = 0;
    for (int i = 0; i < 100; ++i) {
        drawn.insert(tips.randomTip());
        // Two draws at most: only when both give the long tip does it come back.
        if (tips.randomTipShorterThan(12) == "Look closely") ++shortOnes;
    }
    EXPECT_EQ(drawn.size(), 2u);
    // With two draws the long tip comes back about one time in four, so about 75 of 100 are
    // expected.
    EXPECT_GT(shortOnes, 60);
}

// A tip marked for the playfield shows without its mark, and never on the bubble round's result.
TEST_F(FoundationTest, PlayfieldTipsLoseTheirMarkAndStayOffTheBubbleRound) {
    TipsTable::createSharedTable();
    TipsTable& tips = *TipsTable::sharedTable();
    // Only a leading "[playfield] " counts as the mark; the same word inside a line stays as text.
    tips.loadTipsText("Look closely\n[playfield] Drag the field\nPop them all\nMind the [playfield] word\nEnd\n");
    EXPECT_EQ(tips.tips(), (std::vector<std::string>{"Look closely", "Drag the field", "Pop them all",
                                                     "Mind the [playfield] word"}));
    EXPECT_EQ(tips.tips(TipsFor::kBubbleRound),
              (std::vector<std::string>{"Look closely", "Pop them all", "Mind the [playfield] word"}));

    std::srand(4);
    std::set<std::string> onTheField;
    std::set<std::string> onTheBubbles;
    for (int i = 0; i < 100; ++i) {
        onTheField.insert(tips.randomTip());
        onTheBubbles.insert(tips.randomTip(TipsFor::kBubbleRound));
        onTheBubbles.insert(tips.randomTipShorterThan(12, TipsFor::kBubbleRound));
    }
    EXPECT_EQ(onTheField.size(), 4u);
    EXPECT_EQ(onTheBubbles, (std::set<std::string>{"Look closely", "Pop them all", "Mind the [playfield] word"}));

    tips.loadTipsText("[playfield] Drag the field\n");
    // When every tip is marked, both pickers give the bubble round empty text.
    EXPECT_EQ(tips.randomTip(TipsFor::kBubbleRound), "");
    EXPECT_EQ(tips.randomTipShorterThan(60, TipsFor::kBubbleRound), "");
}

TEST_F(FoundationTest, TipsEdgeCases) {
    TipsTable::createSharedTable();  // no profile, no archive: no tips
    TipsTable& tips = *TipsTable::sharedTable();
    EXPECT_EQ(tips.randomTip(), "");
    EXPECT_EQ(tips.randomTipShorterThan(10), "");
    tips.loadTipsText("only one rather long tip");
    EXPECT_EQ(tips.randomTip(), "only one rather long tip");
    // A single tip is returned even when it is longer than the limit.
    EXPECT_EQ(tips.randomTipShorterThan(3), "only one rather long tip");
    tips.loadTipsText("End\nfirst");
    EXPECT_TRUE(tips.tips().empty());
    tips.loadTipsText("a\n\nb");
    // The empty line ends the list as "End" does, so one tip remains.
    EXPECT_EQ(tips.tips().size(), 1u);
}
