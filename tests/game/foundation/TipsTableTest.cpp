#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordManager.h"
#include "game/foundation/TipsTable.h"
#include "tests/game/foundation/FoundationFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

using namespace Brivel;
using namespace foundationtest;

TEST_F(FoundationTest, TipsAreTheLinesBeforeTheFirstStopLine) {
    PlayerRecordManager::createSharedManager();
    PlayerRecord::sharedPlayerRecord()->languageIndex = 1;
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
    EXPECT_GT(shortOnes, 60);
}

TEST_F(FoundationTest, TipsEdgeCases) {
    TipsTable::createSharedTable();  // no profile, no archive: no tips
    TipsTable& tips = *TipsTable::sharedTable();
    EXPECT_EQ(tips.randomTip(), "");
    EXPECT_EQ(tips.randomTipShorterThan(10), "");
    tips.loadTipsText("only one rather long tip");
    EXPECT_EQ(tips.randomTip(), "only one rather long tip");
    EXPECT_EQ(tips.randomTipShorterThan(3), "only one rather long tip");
    tips.loadTipsText("End\nfirst");
    EXPECT_TRUE(tips.tips().empty());
    tips.loadTipsText("a\n\nb");
    EXPECT_EQ(tips.tips().size(), 1u);
}
