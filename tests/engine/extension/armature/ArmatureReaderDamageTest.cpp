// Damaged export texts of both forms: cut at every length, bytes overwritten, hostile numbers.
// Each is read whole or refused; none may crash or reach undefined behaviour (run under the
// sanitizers).

#include "engine/extension/CCJsonDictionary.h"
#include "engine/extension/armature/ArmatureReadState.h"
#include "engine/extension/armature/CCDataReaderHelper.h"
#include "engine/extension/armature/CCFrameData.h"
#include "engine/extension/armature/CCMovementBoneData.h"
#include "tests/engine/extension/armature/ArmatureFileStage.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Picks the JSON or XML reader by the fixture's form and passes the length apart from the text, so
// a cut can stop short of the string's end while still reading from the same buffer; whatever is
// read lands in the state.
bool read(const std::string& text, std::size_t length, bool json, ArmatureReadState& state) {
    return json ? CCDataReaderHelper::addDataFromJson(text.data(), length, state)
                : CCDataReaderHelper::addDataFromXml(text.data(), length, state);
}

// One stored export file, by its name in the fixture stage, and whether the JSON reader (true) or
// the XML reader (false) takes it.
struct Fixture {
    const char* name;
    bool json;
};
const Fixture kFixtures[] = {{"hero.ExportJson", true}, {"legacy.json", true}, {"knight.xml", false},
                             {"squire.xml", false}};

}  // namespace

TEST(ArmatureReaderDamage, EveryCutOfAFileIsRefusedWholeOrRead) {
    for (const Fixture& fixture : kFixtures) {
        SCOPED_TRACE(fixture.name);
        const std::string text = armaturetest::fixtureText(fixture.name);
        // Lengths run from 0 to one byte short of the whole, so every proper prefix is tried, the
        // empty one included, but never the full file.
        for (std::size_t length = 0; length < text.size(); ++length) {
            ArmatureReadState state;
            state.autoLoadSpriteFile = true;
            // A cut that still reads is accepted as it is; a refusal must leave the batch empty
            // and record an error, so no part of the cut text is kept.
            if (!read(text, length, fixture.json, state)) {
                EXPECT_TRUE(state.batch.empty()) << length;
                EXPECT_FALSE(state.error.empty()) << length;
            }
        }
    }
}

TEST(ArmatureReaderDamage, OverwrittenBytesNeverCrash) {
    // A fixed seed gives the same damaged texts on every run, so a failing trial can be repeated.
    std::mt19937 random(15);
    for (const Fixture& fixture : kFixtures) {
        SCOPED_TRACE(fixture.name);
        const std::string original = armaturetest::fixtureText(fixture.name);
        for (int trial = 0; trial < 300; ++trial) {
            std::string text = original;
            // From 1 to 8 bytes change in each trial, and the same position may be hit more than
            // once.
            const int changes = 1 + static_cast<int>(random() % 8);
            for (int change = 0; change < changes; ++change) {
                // Any byte value can land, zero and high bytes included; the size never changes,
                // so the full size is passed to the reader.
                text[random() % text.size()] = static_cast<char>(random() % 256);
            }
            ArmatureReadState state;
            if (!read(text, text.size(), fixture.json, state)) {
                EXPECT_TRUE(state.batch.empty());
            }
        }
    }
}

TEST(ArmatureReaderDamage, HostileNumbersAreClampedNotOverflowed) {
    CCJsonDictionary json;
    ASSERT_TRUE(json.parse(R"({"name": "b", "dl": 1e300, "frame_data": [{"dr": 2147483647}, {"dr": 2147483647},
        {"dr": 2147483647, "fi": 1e300, "color": [{"a": 1e30}]}]})"));
    ArmatureReadState old;
    old.dataVersion = 0.1f;  // keys carry durations that add up
    CCMovementBoneData* summed = CCDataReaderHelper::decodeMovementBoneJson(json, old);
    // Ids are running sums: 0, then 0 + INT_MAX, then INT_MAX + INT_MAX held at INT_MAX rather
    // than wrapped; three keys give four ids, the last a closing key.
    EXPECT_EQ(armaturetest::frameIds(summed), (std::vector<int>{0, INT_MAX, INT_MAX, INT_MAX}));
    EXPECT_EQ(summed->getFrameData(2)->a, 255);  // out of the int range: the default
    summed->release();

    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse(R"(<b dl="1e39"><f dr="2147483647" kX="1e39" engine2d_x="nan"/><f dr="2147483647"/>
        <f dr="-2147483648"/><f dr="5"><colorTransform aM="2147483647" a="2147483647" rM="-2147483648" r="-2147483648"/></f></b>)"),
              tinyxml2::XML_SUCCESS);
    CCMovementBoneData* track =
        CCDataReaderHelper::decodeMovementBoneXml(*document.FirstChildElement(), nullptr, ArmatureReadState());
    // Four keys give five ids: 0, INT_MAX, INT_MAX held, INT_MAX + INT_MIN = -1, then -1 + 5 = 4;
    // the huge "dl", the huge "kX" and the "nan" position must not break the read.
    EXPECT_EQ(armaturetest::frameIds(track), (std::vector<int>{0, INT_MAX, INT_MAX, -1, 4}));
    const CCFrameData* tinted = track->getFrameData(3);
    // Offsets and multipliers at the int limits leave the parts at INT_MAX and INT_MIN rather than
    // wrapping.
    EXPECT_EQ(tinted->a, INT_MAX);
    EXPECT_EQ(tinted->r, INT_MIN);
    track->release();
}
