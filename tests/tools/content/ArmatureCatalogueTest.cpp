// The armature descriptions: reading, copies and the key frames written for the engine.
#include "tests/support/LogCapture.h"
#include "tests/support/TestFiles.h"
#include "tools/content/ArmatureCatalogue.h"
#include "tools/content/ArmatureExport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using namespace Brivel::content;

namespace {

// load writes the text to a file in the fixture's own temporary folder and loads it. log holds
// every line so that failing checks can print them.
class ArmatureCatalogueTest : public ::testing::Test {
protected:
    bool load(const std::string& text) {
        const fs::path path = folder_.path() / "armatures.txt";
        // The temporary stream is destroyed at the end of this statement, which flushes the file
        // before the catalogue reads it.
        std::ofstream(path) << text;
        return catalogue.load(path.string());
    }

    ArmatureCatalogue catalogue;
    testsupport::LogCapture log;

private:
    testsupport::TempDirectory folder_{fs::path(), "brivel-armature-catalogue"};
};

// One looping armature of 30 frames. Its two bones are label and its child star, which shows skin
// star from sheet Ani32_1. star has keys at frames 0 and 30, and label has a single key at 0.
const std::string kSpinner =
    "armature animation/Spin.ExportJson Spin sheets=Ani32_1\n"
    "skin star star 40x40 pivot=0.5,0.2\n"
    "bone label\n"
    "bone star star parent=label\n"
    "move Turn frames=30 loop=1\n"
    "key star 0 r=0 a=0.5 | 30 r=360 x=12\n"
    "key label 0 x=5\n";

}  // namespace

TEST_F(ArmatureCatalogueTest, KeysKeepTheValuesBeforeThemAndWideTurnsAreSplit) {
    ASSERT_TRUE(load(kSpinner)) << log.text();
    const ArmatureDescription* spin = catalogue.find("animation/Spin.ExportJson");
    ASSERT_NE(spin, nullptr);
    // Bone 1 is star. Skin names take the armature's name as a prefix, so skin "star" in Spin
    // becomes "Spin_star.png"; its sheet takes the folder of the armature's path.
    EXPECT_EQ(spin->bones[1].skins, std::vector<std::string>{"Spin_star.png"});
    const ArmatureSkin* star = catalogue.skin("Spin_star.png");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->sheet, "animation/Ani32_1");
    EXPECT_DOUBLE_EQ(star->pivotY, 0.2);

    const ArmatureTrack& track = spin->movements[0].tracks[0];
    // The key at frame 30 gives no alpha, so it keeps 0.5 from frame 0.
    EXPECT_DOUBLE_EQ(track.keys[1].alpha, 0.5);  // kept from the key before
    const std::vector<ArmatureKey> keys = writtenKeys(track);
    // The turn from 0 to 360 degrees is split into keys at 0, 120, 240 and 360. The loop checks
    // that each step stays under 180 degrees and that frames rise.
    ASSERT_EQ(keys.size(), 4u);  // a whole turn takes three steps of 120 degrees, the shorter way each
    for (std::size_t i = 1; i < keys.size(); ++i) {
        EXPECT_LT(std::abs(keys[i].rotation - keys[i - 1].rotation), 180.0);
        EXPECT_GT(keys[i].frame, keys[i - 1].frame);
    }
    EXPECT_EQ(keys.back().frame, 30);
}

TEST_F(ArmatureCatalogueTest, TheExportNamesSkinsSheetsAndHidesBonesWithoutSkins) {
    ASSERT_TRUE(load(kSpinner));
    const std::string json = armatureExportJson(*catalogue.find("animation/Spin.ExportJson"), catalogue);
    // The sheet is exported as a picture file without its folder: Ani32_1 becomes "Ani32_1.png".
    // The size and pivot come from the skin line, and "lp" comes from loop=1.
    EXPECT_NE(json.find("\"config_file_path\":[\"Ani32_1.png\"]"), std::string::npos);
    EXPECT_NE(json.find("{\"name\":\"Spin_star.png\",\"displayType\":0"), std::string::npos);
    EXPECT_NE(json.find("{\"name\":\"Spin_star\",\"width\":40,\"height\":40,\"pX\":0.5,\"pY\":0.2}"), std::string::npos);
    EXPECT_NE(json.find("\"lp\":true"), std::string::npos);
    // The label bone shows nothing, and its single key holds through the movement.
    const std::size_t label = json.find("{\"name\":\"label\",\"dl\":0");
    ASSERT_NE(label, std::string::npos);
    // label's one key at frame 0 is written again at frame 30, and "dI":-1 marks that the bone
    // displays nothing.
    EXPECT_NE(json.find("\"fi\":30,\"x\":5", label), std::string::npos);
    EXPECT_NE(json.find("\"dI\":-1", label), std::string::npos);
}

TEST_F(ArmatureCatalogueTest, ACopyShowsItsOwnSkinsInTheModelsBones) {
    // like=Spin copies the model's bones and movements. The copy's own skin star uses the picture
    // sparkle and becomes Spin2_star.png on sheet Ani8_2.
    ASSERT_TRUE(load(kSpinner + "armature animation/Spin2.ExportJson Spin2 sheets=Ani8_2 like=Spin\n"
                                "skin star sparkle 40x40\n"));
    const ArmatureDescription* copy = catalogue.find("animation/Spin2.ExportJson");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->bones[1].skins, std::vector<std::string>{"Spin2_star.png"});
    EXPECT_EQ(catalogue.skin("Spin2_star.png")->sheet, "animation/Ani8_2");
    EXPECT_EQ(copy->movements.size(), 1u);
}

TEST_F(ArmatureCatalogueTest, BadDescriptionsFailWithALogLine) {
    const std::string cases[] = {
        "skin star star 40x40\n",                                                      // before any armature
        "armature a/A.ExportJson A sheets=S\nskin s star 40x40 sheet=T\n",            // a sheet the file omits
        "armature a/A.ExportJson A sheets=S\nbone b missing\n",                       // an unknown skin
        "armature a/A.ExportJson A sheets=S\nbone b\nmove M frames=10\nkey c 0 x=1\n",  // an unknown bone
        "armature a/A.ExportJson A sheets=S\nbone b\nmove M frames=10\nkey b 5 | 3\n",  // frames going back
        "armature a/A.ExportJson A sheets=S\nbone b\nmove M frames=10\nkey b 11\n",     // past the end
        "armature a/A.ExportJson A sheets=S\nskin s star 9x9\nbone b s\nmove M frames=10\nkey b 0 d=1\n",
        "armature a/A.ExportJson A sheets=S\nbone b\n",                                // no movement
    };
    for (const std::string& text : cases) {
        // The capture is cleared for each case, so the count covers that case alone.
        log.clear();
        EXPECT_FALSE(load(text)) << text;
        // An empty part counts every "content" line, so each bad description must fail with
        // exactly one.
        EXPECT_EQ(log.count("content"), 1) << text << log.text();
    }
}
