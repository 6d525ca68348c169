#include "game/foundation/ObjectInfo.h"
#include "tests/game/foundation/FoundationFixtures.h"
#include "tests/game/foundation/TableFixtures.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Brivel;
using namespace foundationtest;

namespace {

class ObjectInfoTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        auto* table = new FrameTable();
        addPictures(*table, 1, {{"coin", 72, 72}});
        addPictures(*table, 2, {{"card", 64, 48},
                                {"tall", 48, 64},
                                {"plate", 100, 60},
                                {"giant", 900, 300},
                                {"tiny", 10, 10}});
    }
};

}  // namespace

TEST_F(ObjectInfoTest, ObjectLinesGiveNamePackTagsAndFlags) {
    const struct {
        const char* line;
        int packIndex;
        const char* image;
        std::set<std::string> first;
        std::set<std::string> second;
        bool neverMirrored;
        bool neverTurned;
        bool wellFormed;
    } cases[] = {
        {"P3_cup", 2, "cup", {}, {}, false, false, true},
        {"P3_cup cup kitchen | red 1", 2, "cup", {"cup", "kitchen"}, {"red"}, true, false, true},
        {"P3_cup 2", 2, "cup", {}, {}, false, true, true},
        {"P3_cup 3", 2, "cup", {}, {}, true, true, true},
        {"P3_cup a  b 0", 2, "cup", {"a", "", "b"}, {}, false, false, true},
        {"P3_cup a a | b | c b 0", 2, "cup", {"a"}, {"b", "c"}, false, false, true},
        {"P3_cup  1", 2, "cup", {}, {}, true, false, true},
        {"P12_big_teapot teapot x", 11, "big_teapot", {"teapot"}, {}, false, false, true},
        {"P1_coin 2", 0, "coin", {}, {}, false, true, true},
        {"cup kitchen 0", -1, "", {"kitchen"}, {}, false, false, false},
        {"P_cup 0", -1, "cup", {}, {}, false, false, false},
        {"P3cup 0", 2, "", {}, {}, false, false, false},
        {"P3_ 0", 2, "", {}, {}, false, false, false},
        {"P99999999999999_x 0", 999999, "x", {}, {}, false, false, true},
        {"", -1, "", {}, {}, false, false, false},
    };
    for (const auto& c : cases) {
        const ObjectInfo record(c.line, ObjectInfo::kOrdinary);
        EXPECT_EQ(record.packIndex, c.packIndex) << c.line;
        EXPECT_EQ(record.imageName, c.image) << c.line;
        EXPECT_EQ(record.firstTags, c.first) << c.line;
        EXPECT_EQ(record.secondTags, c.second) << c.line;
        EXPECT_EQ(record.neverMirrored, c.neverMirrored) << c.line;
        EXPECT_EQ(record.neverTurned, c.neverTurned) << c.line;
        EXPECT_EQ(record.isWellFormed(), c.wellFormed) << c.line;
        EXPECT_EQ(record.kind, ObjectInfo::kOrdinary);
        EXPECT_FLOAT_EQ(record.sizeFactor, 1.0f);
        EXPECT_EQ(record.position, 0);
    }
}

TEST_F(ObjectInfoTest, NaturalSizeAndSizeClassComeFromThePackPicture) {
    const struct {
        void (*profile)();
        const char* line;
        float width;
        float height;
        int sizeClass;
    } cases[] = {
        {applyPhoneProfile, "P2_card 0", 64, 48, 2},    // 64 / 32 = 2.0
        {applyPadProfile, "P2_card 0", 64, 48, 2},      // 64 / 26 = 2.46
        {applyPhoneProfile, "P2_plate 0", 100, 60, 3},  // 3.125
        {applyPadProfile, "P2_plate 0", 100, 60, 4},    // 3.85
        {applyPhoneProfile, "P2_giant 0", 900, 300, 6},
        {applyPadProfile, "P2_giant 0", 900, 300, 10},
        {applyPhoneProfile, "P2_tiny 0", 10, 10, 2},
        {applyPhoneProfile, "P1_coin 2", 72, 72, 2},  // pack 1 lies on 256-pixel sheets
        {applyPhoneProfile, "P2_missing 0", 0, 0, 2},
    };
    for (const auto& c : cases) {
        ScopedLayout layout(c.profile);
        const ObjectInfo record(c.line, ObjectInfo::kOrdinary);
        EXPECT_FLOAT_EQ(record.naturalWidth, c.width) << c.line;
        EXPECT_FLOAT_EQ(record.naturalHeight, c.height) << c.line;
        EXPECT_EQ(record.smallestSizeClass, c.sizeClass) << c.line;
        EXPECT_EQ(record.largestSizeClass, c.sizeClass) << c.line;
        EXPECT_EQ(record.hasPicture(), c.width > 0) << c.line;
    }
}

TEST_F(ObjectInfoTest, CellBoxesAndFittedSizes) {
    ScopedLayout layout(applyPhoneProfile);
    const ObjectInfo card("P2_card 0", 0);
    const ObjectInfo tall("P2_tall 0", 0);
    const ObjectInfo plate("P2_plate 0", 0);
    const ObjectInfo missing("P2_missing 0", 0);
    const struct {
        const ObjectInfo* record;
        int sizeClass;
        int width;
        int height;
    } boxes[] = {{&card, 2, 2, 2}, {&plate, 3, 3, 2}, {&plate, 4, 4, 3},
                 {&tall, 4, 3, 4}, {&missing, 3, 3, 3}};
    for (const auto& box : boxes) {
        int width = 0;
        int height = 0;
        box.record->fitToCells(box.sizeClass, width, height);
        EXPECT_EQ(width, box.width) << box.record->imageName << " " << box.sizeClass;
        EXPECT_EQ(height, box.height) << box.record->imageName << " " << box.sizeClass;
    }
    const engine2d::CCSize box(40, 60);
    EXPECT_FLOAT_EQ(card.fitSize(box).width, 60);
    EXPECT_FLOAT_EQ(card.fitSize(box).height, 45);
    EXPECT_FLOAT_EQ(tall.fitSize(box).width, 45);
    EXPECT_FLOAT_EQ(tall.fitSize(box).height, 60);
    EXPECT_FLOAT_EQ(missing.fitSize(box).width, 60);
    EXPECT_TRUE(card.isWide());
    EXPECT_FALSE(tall.isWide());
}
