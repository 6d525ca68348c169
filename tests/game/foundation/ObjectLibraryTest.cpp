#include "game/foundation/ObjectLibrary.h"
#include "game/foundation/PlayModes.h"
#include "tests/game/foundation/FoundationFixtures.h"
#include "tests/game/foundation/TableFixtures.h"
#include "tests/support/CallRecorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace Brivel;
using namespace foundationtest;

namespace {

const char* const kInfo =
    "P2_cup cup kitchen | red 1\n"
    "P2_plate plate kitchen 0\n"
    "P2_teapot teapot kitchen 2\n"
    "P2_bottle bottle 3\n"
    "P3_apple apple fruit | red 0\n"
    "P3_pear pear fruit 0\n"
    "P4_unicorn unicorn 0\n"
    "P4_wand wand magic 0\n"
    "End\n"
    "P2_after after 0\n";
const char* const kSpecial = "1 2 \n3 \nEnd\n";
const char* const kLc = "cup Cup a_cup cups\nring Ring a_ring some_rings\ncup X Y Z\nEnd\nafter A B C\n";

std::set<std::string> names(const std::set<const ObjectInfo*>& records) {
    std::set<std::string> out;
    for (const ObjectInfo* record : records) out.insert(record != nullptr ? record->imageName : "none");
    return out;
}

class ObjectLibraryTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        auto* table = new FrameTable();
        addPictures(*table, 1, {{"coin", 72, 72}, {"shit", 72, 72}, {"bomb", 72, 72},
                                {"box", 72, 72}, {"time", 72, 72}, {"bean", 64, 64}});
        addPictures(*table, 2, {{"cup", 64, 48}, {"plate", 100, 60}, {"teapot", 64, 64},
                                {"bottle", 48, 96}, {"after", 64, 64}});
        addPictures(*table, 3, {{"apple", 64, 64}, {"pear", 64, 64}});
        addPictures(*table, 4, {{"unicorn", 64, 64}, {"wand", 64, 64}});
    }

    ObjectLibrary& loadLibrary(const std::string& special, const std::string& info, const std::string& lc) {
        ScopedResourceArchive archive(
            {{"data/ios/special.txt", special}, {"data/ios/info.txt", info}, {"data/ios/lc.txt", lc}});
        ObjectLibrary::createSharedLibrary();
        return *ObjectLibrary::sharedLibrary();
    }

    // The records a pick gives over many draws.
    template <typename Pick>
    static std::set<const ObjectInfo*> drawMany(Pick pick, int draws = 400) {
        std::set<const ObjectInfo*> seen;
        for (int i = 0; i < draws; ++i) seen.insert(pick());
        return seen;
    }

    ScopedLayout layout_{applyPhoneProfile};
    testsupport::CallRecorder services_;
};

}  // namespace

TEST_F(ObjectLibraryTest, CatalogueReadsWithLfAndCrLf) {
    for (const bool crlf : {false, true}) {
        ObjectLibrary& library = crlf ? loadLibrary(withCrLf(kSpecial), withCrLf(kInfo), withCrLf(kLc))
                                      : loadLibrary(kSpecial, kInfo, kLc);
        EXPECT_EQ(library.allPacks(), (std::vector<int>{1, 2}));
        EXPECT_EQ(library.themePacks(), (std::vector<int>{3}));
        ASSERT_EQ(library.objectCount(), 6 + 8);
        const char* builtins[] = {"coin", "shit", "bomb", "box", "time", "bean"};
        for (int i = 0; i < 6; ++i) {
            const ObjectInfo* record = library.getObjectInfo(i);
            EXPECT_EQ(record->imageName, builtins[i]);
            EXPECT_EQ(record->kind, i + 1);
            EXPECT_EQ(record->packIndex, 0);
            EXPECT_TRUE(record->neverTurned);
            EXPECT_EQ(record->position, i);
        }
        const ObjectInfo* cup = library.getObjectInfo(6);
        EXPECT_EQ(cup->imageName, "cup");
        EXPECT_EQ(cup->position, 6);
        EXPECT_EQ(cup->kind, ObjectInfo::kOrdinary);
        EXPECT_EQ(cup->firstTags, (std::set<std::string>{"cup", "kitchen"}));
        EXPECT_EQ(cup->secondTags, (std::set<std::string>{"red"}));
        EXPECT_TRUE(cup->neverMirrored);
        EXPECT_FALSE(cup->neverTurned);
        EXPECT_EQ(library.getObjectInfo(10)->imageName, "apple");  // four pack-2 objects first
        EXPECT_EQ(library.packCounts()[0], 4);
        EXPECT_EQ(library.packCounts()[1], 2);
        EXPECT_EQ(library.packCounts()[2], 2);
        EXPECT_EQ(library.getObjectInfo(14), nullptr);
        EXPECT_EQ(library.getObjectInfo(-1), nullptr);
        EXPECT_EQ(library.getObjectInfoChecked(1)->imageName, "coin");
        EXPECT_EQ(library.getObjectInfoChecked(6)->imageName, "bean");
        EXPECT_EQ(library.getObjectInfoChecked(13)->imageName, "unicorn");
        EXPECT_EQ(library.getObjectInfoChecked(14), nullptr);
        EXPECT_EQ(library.getObjectInfoChecked(0), nullptr);
        EXPECT_EQ(library.lcEntryCount(), 2u);
        // cup, plate, teapot, bottle, apple, pear, unicorn, wand, kitchen x3, fruit x2, magic;
        // no built-ins, no second tags.
        EXPECT_EQ(library.tagIndexSize(), 14u);
        EXPECT_EQ(library.sizeIndexSize(), 14u);  // built-ins too
        ObjectLibrary::purgeSharedLibrary();
        EXPECT_EQ(ObjectLibrary::sharedLibrary(), nullptr);
    }
}

TEST_F(ObjectLibraryTest, CaptionsByKey) {
    ObjectLibrary& library = loadLibrary(kSpecial, kInfo, kLc);
    const LcEntry& ring = library.findLcEntry("ring");
    EXPECT_EQ(ring.caption1, "Ring");
    EXPECT_EQ(ring.caption2, "a ring");
    EXPECT_EQ(ring.caption3, "some rings");
    EXPECT_EQ(library.findLcEntry("cup").caption1, "Cup");  // the first entry of a key stays
    EXPECT_EQ(&library.findLcEntry("after"), &LcEntry::empty());
    EXPECT_EQ(library.findLcEntry("none").caption2, "");
    library.loadLcEntriesText("under_score Under_score x_y y_z");
    EXPECT_EQ(library.findLcEntry("under_score").caption1, "Under_score");
    EXPECT_EQ(library.findLcEntry("under_score").caption3, "y z");
}

TEST_F(ObjectLibraryTest, PackListLinesTakeNumbersFollowedByABlank) {
    ObjectLibrary& library = loadLibrary("", "", "");
    library.loadSpecialPacksText("2 3 4 5\n6 7\n");
    EXPECT_EQ(library.allPacks(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(library.themePacks(), (std::vector<int>{6}));
    library.loadSpecialPacksText("2 3 4 5 \r\n6  7 \r\n8 \r\n");
    EXPECT_EQ(library.allPacks(), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(library.themePacks(), (std::vector<int>{6, 7}));
    library.loadSpecialPacksText("End\n1 \n");
    EXPECT_TRUE(library.allPacks().empty());
}

TEST_F(ObjectLibraryTest, MalformedLinesAreSkippedWithOneLogLineEach) {
    ScopedLogCapture log;
    ObjectLibrary& library = loadLibrary(
        "1 x 99 -3 0 2 \n3 \n",
        "P1_coin 2\nP18_far 0\ncup 0\nP2_ghost 0\n\nP2_ 0\nP2_cup cup 0\n",
        "cup Cup a_cup cups\ntorn Torn a_torn");
    EXPECT_EQ(library.allPacks(), (std::vector<int>{1, 2}));
    ASSERT_EQ(library.objectCount(), 7);
    EXPECT_EQ(library.getObjectInfo(6)->imageName, "cup");
    EXPECT_EQ(library.findLcEntry("torn").caption1, "");
    EXPECT_EQ(library.findLcEntry("cup").caption1, "Cup");
    EXPECT_EQ(log.lines.size(), 1u + 5u + 1u) << ::testing::PrintToString(log.lines);
}

TEST_F(ObjectLibraryTest, PairsAfterThePackListsAreKeptApartBothWays) {
    ScopedLogCapture log;
    ObjectLibrary& library = loadLibrary(
        "1 2 \n3 \nP2_cup P4_wand\nP2_plate\nP2_cup P3_pear P3_apple\n\nP2_ghost P2_plate\r\n"
        "P3_apple P3_pear\nEnd\nP2_teapot P2_bottle\n",
        kInfo, kLc);
    EXPECT_EQ(library.allPacks(), (std::vector<int>{1, 2}));
    EXPECT_EQ(library.themePacks(), (std::vector<int>{3}));
    EXPECT_EQ(log.lines.size(), 2u) << ::testing::PrintToString(log.lines);  // one name, three names
    const auto apartFrom = [&library](int position) {
        const auto& records = library.keptApartFrom(*library.getObjectInfo(position));
        return names(std::set<const ObjectInfo*>(records.begin(), records.end()));
    };
    const struct {
        int position;
        std::set<std::string> apart;
    } cases[] = {
        {6, {"wand"}},  {13, {"cup"}}, {10, {"pear"}}, {11, {"apple"}},
        {7, {}},        // beside a name the table lacks
        {8, {}},        // after the end
        {0, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(apartFrom(c.position), c.apart) << c.position;
    // The pairs follow the records when the table is read again.
    library.loadObjectInfosText(kInfo);
    EXPECT_EQ(apartFrom(6), (std::set<std::string>{"wand"}));
    library.loadSpecialPacksText(kSpecial);
    EXPECT_EQ(apartFrom(6), std::set<std::string>());
}

TEST_F(ObjectLibraryTest, MissingFilesLeaveTheBuiltInsAndPicksEndWithNone) {
    ScopedResourceArchive archive({});
    ObjectLibrary::createSharedLibrary();
    ObjectLibrary& library = *ObjectLibrary::sharedLibrary();
    EXPECT_EQ(library.objectCount(), 6);
    EXPECT_TRUE(library.allPacks().empty());
    EXPECT_TRUE(library.themePacks().empty());
    EXPECT_EQ(library.lcEntryCount(), 0u);
    library.chooseActivePacks(8);
    EXPECT_TRUE(library.activePacks().empty());
    std::srand(3);
    for (int i = 0; i < 300; ++i) {
        const ObjectInfo* record = library.pickObjectAtRandom(i % 2 == 0, false, ObjectLibrary::kNoWorld);
        if (record != nullptr) {
            EXPECT_NE(record->kind, ObjectInfo::kOrdinary);  // only specials
        }
        EXPECT_EQ(library.pickObjectWithTag("cup"), nullptr);
        EXPECT_EQ(library.pickObjectOfCurrentPack(), nullptr);
    }
    for (const int pack : {-1, 0, 1, 16, 17, 1000}) EXPECT_EQ(library.pickObjectOfPack(pack), nullptr);
    EXPECT_EQ(library.pickObjectBySize(5, 1), nullptr);
    EXPECT_EQ(library.pickObjectBySize(0, 0), nullptr);
    EXPECT_EQ(library.pickObjectByTagKey("cup_1"), nullptr);
    library.currentTheme = 99;
    EXPECT_FALSE(library.isObjectAllowed(*library.getObjectInfo(4)));
}

TEST_F(ObjectLibraryTest, SizeKeys) {
    const struct {
        int width, height, sizeClass, key;
    } cases[] = {{2, 2, 2, 211}, {3, 2, 3, 323}, {2, 3, 3, 323}, {6, 4, 6, 623}, {4, 2, 4, 412},
                 {8, 4, 8, 812},  // longer than the phone's 6 cells: 6 x 3
                 {3, 0, 3, 311}, {0, 0, 2, 210}};
    for (const auto& c : cases) {
        EXPECT_EQ(ObjectLibrary::sizeKey(c.width, c.height, c.sizeClass), c.key)
            << c.width << "x" << c.height << " class " << c.sizeClass;
    }
}

TEST_F(ObjectLibraryTest, PicksOfAPackAndTheCurrentTheme) {
    ObjectLibrary& library = loadLibrary(kSpecial, kInfo, kLc);
    std::srand(5);
    EXPECT_EQ(names(drawMany([&] { return library.pickObjectOfPack(2); })),
              (std::set<std::string>{"apple", "pear"}));
    EXPECT_EQ(names(drawMany([&] { return library.pickObjectOfPack(1); })),
              (std::set<std::string>{"cup", "plate", "teapot", "bottle"}));
    EXPECT_EQ(names(drawMany([&] { return library.pickObjectOfCurrentPack(); })),
              (std::set<std::string>{"unicorn", "wand"}));
    library.currentTheme = 2;  // no theme pack for theme 2
    EXPECT_EQ(library.pickObjectOfCurrentPack(), nullptr);
    EXPECT_TRUE(library.isThemePack(3));
    EXPECT_FALSE(library.isThemePack(1));
    EXPECT_TRUE(containsValue(library.themePacks(), 3));
}

TEST_F(ObjectLibraryTest, AllowedObjectsOfTheRound) {
    ObjectLibrary& library = loadLibrary(kSpecial, kInfo, kLc);
    library.setActivePacks({1});
    for (int position = 0; position < 6; ++position) {
        EXPECT_EQ(library.isObjectAllowed(*library.getObjectInfo(position)), position != 4) << position;
    }
    EXPECT_TRUE(library.isObjectAllowed(*library.getObjectInfo(6)));    // active pack
    EXPECT_FALSE(library.isObjectAllowed(*library.getObjectInfo(10)));  // pack of no use
    EXPECT_TRUE(library.isObjectAllowed(*library.getObjectInfo(12)));   // the theme's pack
    library.currentTheme = 2;
    EXPECT_FALSE(library.isObjectAllowed(*library.getObjectInfo(12)));
}

TEST_F(ObjectLibraryTest, PickBySizePrefersAllowedObjectsAndEnds) {
    ObjectLibrary& library = loadLibrary(kSpecial, kInfo, kLc);
    std::srand(9);
    library.setActivePacks({1});
    // Plate (3 x 2) and bottle (2 x 3) share the key 323.
    EXPECT_EQ(names(drawMany([&] { return library.pickObjectBySize(3, 2); })),
              (std::set<std::string>{"plate", "bottle"}));
    EXPECT_EQ(names(drawMany([&] { return library.pickObjectBySize(2, 2); })),
              (std::set<std::string>{"coin", "shit", "bomb", "box", "bean", "cup", "teapot", "unicorn", "wand"}));
    // Neither is allowed: the walk goes past its key, round to the first entry of the index.
    library.setActivePacks({2});
    EXPECT_EQ(names(drawMany([&] { return library.pickObjectBySize(3, 2); })), (std::set<std::string>{"coin"}));
    EXPECT_EQ(library.pickObjectBySize(5, 1), nullptr);
}

TEST_F(ObjectLibraryTest, PickAtRandomFollowsItsOdds) {
    ObjectLibrary& library = loadLibrary(kSpecial, kInfo, kLc);
    library.setActivePacks({1});
    std::srand(11);
    std::map<std::string, int> counts;
    const int outside = ObjectLibrary::kNoWorld;
    for (int i = 0; i < 20000; ++i) counts[library.pickObjectAtRandom(false, false, outside)->imageName]++;
    const int active = counts["cup"] + counts["plate"] + counts["teapot"] + counts["bottle"];
    const int theme = counts["unicorn"] + counts["wand"];
    EXPECT_NEAR(active / 20000.0, 70.0 / 101, 0.02);
    EXPECT_NEAR(theme / 20000.0, 20.0 / 101, 0.02);
    EXPECT_EQ(counts.count("time") + counts.count("bean"), 0u);  // no world, no gambling
    EXPECT_GT(counts["shit"], 0);
    EXPECT_GT(counts["bomb"], 0);
    EXPECT_GT(counts["box"], 0);

    counts.clear();
    for (int i = 0; i < 20000; ++i) counts[library.pickObjectAtRandom(true, false, outside)->imageName]++;
    EXPECT_NEAR((counts["unicorn"] + counts["wand"]) / 20000.0, 40.0 / 101, 0.02);

    const struct {
        int worldMode;
        int gambling;
        bool time;
        bool bean;
    } specials[] = {{kStoryMode, 0, true, false}, {kVersusMode, 0, false, true}, {outside, 1, false, true}};
    for (const auto& c : specials) {
        services_.onlineValues["Gambling"] = c.gambling;
        counts.clear();
        for (int i = 0; i < 60000; ++i) counts[library.pickObjectAtRandom(false, false, c.worldMode)->imageName]++;
        EXPECT_EQ(counts.count("time") > 0, c.time) << c.worldMode;
        EXPECT_EQ(counts.count("bean") > 0, c.bean) << c.worldMode;
    }

    // Active packs only: a special only when the first draw is exactly 100.
    int specialsSeen = 0;
    for (int i = 0; i < 20000; ++i) {
        if (library.pickObjectAtRandom(false, true, outside)->kind != ObjectInfo::kOrdinary) ++specialsSeen;
    }
    EXPECT_NEAR(specialsSeen / 20000.0, 1.0 / 101, 0.005);

    library.setActivePacks({});
    for (int i = 0; i < 200; ++i) {
        const ObjectInfo* record = library.pickObjectAtRandom(false, true, outside);
        if (record != nullptr) {
            EXPECT_NE(record->kind, ObjectInfo::kOrdinary);
        }
    }
}

TEST_F(ObjectLibraryTest, PickByTagEndsForEveryTag) {
    ObjectLibrary& library = loadLibrary(kSpecial, kInfo, kLc);
    std::srand(13);
    library.setActivePacks({2, 1});
    EXPECT_EQ(names(drawMany([&] { return library.pickObjectByTagKey("kitchen_1"); })),
              (std::set<std::string>{"cup", "plate", "teapot"}));
    EXPECT_EQ(library.pickObjectByTagKey("kitchen_2"), nullptr);
    EXPECT_EQ(library.pickObjectByTagKey("red_1"), nullptr);  // second tags are not indexed
    // Only one of the two active packs carries the tag, and not the theme's pack.
    EXPECT_EQ(names(drawMany([&] { return library.pickObjectWithTag("kitchen"); })),
              (std::set<std::string>{"cup", "plate", "teapot"}));
    EXPECT_EQ(names(drawMany([&] { return library.pickObjectWithTag("fruit"); })),
              (std::set<std::string>{"apple", "pear"}));
    EXPECT_EQ(names(drawMany([&] { return library.pickObjectWithTag("magic"); })),
              (std::set<std::string>{"wand"}));
    library.setActivePacks({});
    EXPECT_EQ(names(drawMany([&] { return library.pickObjectWithTag("unicorn"); })),
              (std::set<std::string>{"unicorn"}));
    for (const char* tag : {"nothing", "red", "", "%s%n"}) {
        EXPECT_EQ(library.pickObjectWithTag(tag), nullptr) << tag;
    }
    library.setActivePacks({1, 2});
    library.currentTheme = 0;
    EXPECT_EQ(library.pickObjectWithTag("nothing"), nullptr);
}

TEST_F(ObjectLibraryTest, RandomSpecialsAndActivePacks) {
    ObjectLibrary& library = loadLibrary("1 2 3 4 5 6 7 8 \n9 \n", "", "");
    std::srand(17);
    EXPECT_EQ(names(drawMany([&] { return library.pickRandomSpecial(); })),
              (std::set<std::string>{"coin", "shit", "bomb", "box"}));

    library.chooseActivePacks(8);
    EXPECT_EQ(library.activePacks(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    for (int trial = 0; trial < 50; ++trial) {
        library.chooseActivePacks(4);
        ASSERT_EQ(library.activePacks().size(), 4u);
        const std::set<int> distinct(library.activePacks().begin(), library.activePacks().end());
        EXPECT_EQ(distinct.size(), 4u);
        for (const int pack : distinct) EXPECT_TRUE(pack >= 1 && pack <= 8);
    }
    library.chooseActivePacks(0);
    EXPECT_TRUE(library.activePacks().empty());
    library.chooseActivePacks(-2);
    EXPECT_TRUE(library.activePacks().empty());
    library.setActivePacks({5, 3});
    EXPECT_EQ(library.activePacks(), (std::vector<int>{5, 3}));
}
