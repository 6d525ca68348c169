/*
 * Tests LevelTable, the shared table of level records read from map/levelInfo.txt or from text
 * given to loadLevelText, along with its static title and theme lookups. In the test data, a
 * record is an id, a boss index, a theme word and x y kind triples ending with -1 -1, and a 0 id
 * closes the text. The tests check which points become waypoints, how points are grouped into
 * paths, and what is kept or logged when the text is broken. The table is created once and then
 * reused, so text loaded through one call is read back through the next.
 */
#include "game/foundation/LevelTable.h"
#include "game/foundation/PlayModes.h"
#include "tests/game/foundation/FoundationFixtures.h"
#include "tests/game/foundation/TableFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Brivel;
using namespace foundationtest;
using engine2d::CCPoint;

namespace {

// Compares two point lists one element at a time within float tolerance. The size assertion
// returns from this helper before any index can pass the end of the shorter list, and each failure
// names its index.
void expectPoints(const std::vector<CCPoint>& points, const std::vector<CCPoint>& expected) {
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_FLOAT_EQ(points[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(points[i].y, expected[i].y) << i;
    }
}

// Calls createSharedTable on every use. The test below relies on a later call keeping the existing
// table, because records loaded through one call are read back through the next.
LevelTable& table() {
    LevelTable::createSharedTable();
    return *LevelTable::sharedTable();
}

}  // namespace

TEST_F(FoundationTest, LevelRecordsGiveWaypointsPathsAndKinds) {
    {
        // The archive exists only inside this block. The table is created inside it so that it
        // reads map/levelInfo.txt, and the records are still there after the archive is gone.
        ScopedResourceArchive archive(
            {{"map/levelInfo.txt", "1 5 Egypt 10 20 0 30 40 4 50 60 2 -1 -1\r\n"
                                   "101\t2 Ocean\r\n 5 5 4 1 1 1 2 2 4 3 3 6 4 4 3 9 9 4 -1 -1\r\n"
                                   "1 7 West 0 0 0 -1 -1\r\n"
                                   "3 1 Moon -1 -1\n"
                                   "0\n"
                                   "4 1 City 1 1 0 -1 -1\n"}});
        LevelTable::createSharedTable();
    }
    const LevelTable& levels = *LevelTable::sharedTable();
    // Three records are kept: id 1, the one written as 101, and 3. The repeated id 1 is dropped,
    // the 0 line closes the text, and the id 4 record after it is never read.
    ASSERT_EQ(levels.levels().size(), 3u);

    const LevelInfo* first = levels.findLevel(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 1);
    EXPECT_EQ(first->bossIndex, 5);  // the second record of id 1 is ignored
    // The theme comes from the word Egypt through themeNumber. The title comes from titleFor(1),
    // not from the file.
    EXPECT_EQ(first->theme, 1);
    EXPECT_EQ(first->title, "Endless Mode");
    // The triples here are (10,20,0), (30,40,4) and (50,60,2). The kind-4 point is left out of the
    // waypoints but stays in the path between its neighbours, and kinds lists the kinds of the
    // waypoints in order.
    expectPoints(first->waypoints, {{10, 20}, {50, 60}});
    ASSERT_EQ(first->paths.size(), 1u);
    expectPoints(first->paths[0], {{10, 20}, {30, 40}, {50, 60}});
    EXPECT_EQ(first->kinds, (std::vector<int>{kStoryMode, kBossLevelMode}));
    EXPECT_EQ(first->kindAt(1), kBossLevelMode);
    // kindAt returns -1 for any index outside kinds, on either side.
    EXPECT_EQ(first->kindAt(2), -1);
    EXPECT_EQ(first->kindAt(-1), -1);

    // The record written with id 101 is expected to be found under -1, with the title from
    // titleFor(-1).
    const LevelInfo* young = levels.findLevel(-1);
    ASSERT_NE(young, nullptr);
    EXPECT_EQ(young->title, "So Young");
    EXPECT_EQ(young->theme, 2);
    // A bend before the first waypoint starts the first path; one after the last belongs to none.
    expectPoints(young->waypoints, {{1, 1}, {3, 3}, {4, 4}});
    EXPECT_EQ(young->kinds, (std::vector<int>{kCoinLevelMode, kStoryMode, kBubbleRoundMode}));  // 6 is read as 0
    // The kind-4 points (5,5), (2,2) and (9,9) are bends, and each path runs from one waypoint to
    // the next, so (3,3) ends the first path and starts the second.
    ASSERT_EQ(young->paths.size(), 2u);
    expectPoints(young->paths[0], {{5, 5}, {1, 1}, {2, 2}, {3, 3}});
    expectPoints(young->paths[1], {{3, 3}, {4, 4}});

    // Moon is not a theme word, so the theme is 0. A record that goes straight to -1 -1 has no
    // waypoints and no paths.
    const LevelInfo* moon = levels.findLevel(3);
    ASSERT_NE(moon, nullptr);
    EXPECT_EQ(moon->theme, 0);
    EXPECT_EQ(moon->title, "Fantasy Drift");
    EXPECT_TRUE(moon->waypoints.empty());
    EXPECT_TRUE(moon->paths.empty());
    EXPECT_EQ(levels.findLevel(4), nullptr);  // after the closing id
}

TEST_F(FoundationTest, LevelTitlesAndThemeWords) {
    const char* titles[] = {"Endless Mode",      "Fairy Tale",  "Fantasy Drift",    "Space Odyssey",
                            "Enthusiasm desert", "City Desire", "Enchanted Forest", "Wild West"};
    // Titles are fixed for ids 1 to 8 and -1; any other id, such as 9 or -2, gives an empty
    // string.
    for (int id = 1; id <= 8; ++id) EXPECT_EQ(LevelTable::titleFor(id), titles[id - 1]);
    EXPECT_EQ(LevelTable::titleFor(-1), "So Young");
    EXPECT_EQ(LevelTable::titleFor(9), "");
    EXPECT_EQ(LevelTable::titleFor(-2), "");
    const char* words[] = {"Egypt", "Ocean", "Universe", "Fairy", "City", "Forest", "West"};
    // themeNumber matches the seven words exactly, case included; any other text, empty text too,
    // gives 0.
    for (int theme = 1; theme <= 7; ++theme) EXPECT_EQ(LevelTable::themeNumber(words[theme - 1]), theme);
    EXPECT_EQ(LevelTable::themeNumber("egypt"), 0);
    EXPECT_EQ(LevelTable::themeNumber(""), 0);
}

TEST_F(FoundationTest, BrokenLevelFilesKeepWhatWasWhole) {
    // Each case gives the text, the number of records expected to be kept and the number of log
    // lines expected. Empty text, an immediate 0 or a lone negative id gives nothing and logs
    // nothing, and a missing closing id is silent. A break after whole records keeps those records
    // and logs once, while junk or an overflowing id in the first record keeps none.
    const struct {
        const char* text;
        std::size_t levels;
        std::size_t logLines;
    } cases[] = {
        {"", 0, 0},
        {"0 1 Egypt 1 1 0 -1 -1", 0, 0},
        {"-4", 0, 0},
        {"1 5 Egypt 10 20 0 -1 -1", 1, 0},                       // no closing id
        {"1 5 Egypt 10 20 0 -1 -1 2 3 City 10 20", 1, 1},        // cut inside a record
        {"1 5 Egypt 10 20 0 -1 -1 2 3", 1, 1},                   // cut after the id
        {"1 5 Egypt 10 20 0 -1 -1 x", 1, 1},                     // junk for an id
        {"1 5 Egypt 10 abc 0 -1 -1 2 3 City -1 -1 0", 0, 1},     // junk in a record
        {"1 5 Egypt 1 1 0 2 2 9 3 3 -2 4 4 1 -1 -1 0", 1, 1},    // unknown kinds
        {"1e3 5 Egypt -1 -1 0", 0, 1},
        {"99999999999 1 Egypt -1 -1 0", 0, 1},
    };
    table();  // made, with its missing file logged, before lines are counted
    // Each load replaces the previous records: a case expecting 0 that follows a case which kept
    // one shows that nothing carries over.
    for (const auto& c : cases) {
        ScopedLogCapture log;
        table().loadLevelText(c.text);
        EXPECT_EQ(table().levels().size(), c.levels) << c.text;
        EXPECT_EQ(log.lines.size(), c.logLines) << c.text;
    }
    // Kinds 9 and -2 drop their points, so only (1,1) and (4,4) become waypoints, joined by a
    // single path.
    table().loadLevelText("1 5 Egypt 1 1 0 2 2 9 3 3 -2 4 4 1 -1 -1 0");
    expectPoints(table().findLevel(1)->waypoints, {{1, 1}, {4, 4}});
    EXPECT_EQ(table().findLevel(1)->paths.size(), 1u);

    // Once the shared instance is purged, the next create reads the archive again, and with none
    // installed the table starts empty.
    LevelTable::purgeSharedTable();
    EXPECT_EQ(LevelTable::sharedTable(), nullptr);
    LevelTable::createSharedTable();  // no archive: empty
    EXPECT_TRUE(LevelTable::sharedTable()->levels().empty());
}
